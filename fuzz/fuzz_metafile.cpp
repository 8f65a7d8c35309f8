// Metafile reader: any bytes, read as EMF and as WMF, are refused or drawn; never a read
// outside the file or a crash.

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "airmonitor/MetafileDrawingQt.h"

// The font library keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_metafile";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (auto kind : {zq2::MetafileDrawing::Kind::Emf, zq2::MetafileDrawing::Kind::Wmf}) {
        QString error;
        if (auto picture = zq2::MetafileDrawing::read(bytes, kind, error))
            (void)picture->toImage(QSize(64, 32));
        else if (error.isEmpty())
            std::abort();  // a refusal always says why
    }
    return 0;
}
