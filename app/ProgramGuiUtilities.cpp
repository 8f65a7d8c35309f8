// The utility windows wired into the program: binary send window, hex-decimal
// converter and version box.

#include <QApplication>
#include <QFileInfo>

#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "base/QtText.h"
#include "console/BinarySendDialog.h"
#include "console/TerminalWidget.h"
#include "utils/ConversionDialog.h"
#include "utils/VersionBoxDialog.h"

namespace zq2 {

void Program::wireUtilities() {
    // Send failures show the application error message with a single Ok button.
    binarySender = std::make_unique<BinarySender>(engine.queue, [this] {
        platform.messageBox(kApplicationErrorMessage, Text(), MessageButtons::Ok,
                            MessageIcon::Error);
    });
    binaryWindow = std::make_unique<BinarySendDialog>(*binarySender, window.get());
    // The terminal's binary-send request opens this window, and the terminal is then told the
    // feature is available.
    QObject::connect(window->terminal(), &TerminalWidget::binarySendRequested, binaryWindow.get(),
                     [this] { binaryWindow->open(); });
    window->terminal()->setBinarySendAvailable(true);
    converter = std::make_unique<ConversionDialog>(window.get());
    desktop = std::make_unique<DesktopOpener>();
}

void Program::startVersionBox(const std::string& executablePath) {
    // The version box gets the settings path, the Linux "/proc/self/exe" link to the running
    // executable, and the opener. The dialog gets the executable's folder.
    versionBox = std::make_unique<VersionBox>(state.IniPath, "/proc/self/exe", *desktop);
    const QString folder = QFileInfo(QString::fromStdString(executablePath)).absolutePath();
    versionWindow = std::make_unique<VersionBoxDialog>(*versionBox, folder, window.get());
}

void Program::showVersionBox() {
    // Does nothing until startVersionBox has made the window. The frame geometry's centre includes
    // the main window's decorations.
    if (!versionWindow) return;
    // Centred on the main window.
    versionWindow->move(window->frameGeometry().center() - versionWindow->rect().center());
    versionWindow->show();
    versionWindow->raise();
    versionWindow->activateWindow();
}

}  // namespace zq2
