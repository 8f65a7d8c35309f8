// Metafiles written by libUEMF drawn back: shapes, clip and saved state, text in UTF-16
// (EMF) and CP932 (WMF), a stretched bitmap and the mapping onto a larger target; damaged
// files refused with a reason.

#include "airmonitor/MetafileDrawingQt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <cstring>

#include "gui/GuiApp.h"
#include "gui/MetafileFixtures.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

using Kind = MetafileDrawing::Kind;

// The writer chosen by `kind` fills a file inside a fresh TempDir, and the whole file is read back
// into memory. The bytes are returned as a copy that callers can edit freely.
QByteArray fixture(Kind kind) {
    TempDir dir;
    const std::string path = dir.file("fixture");
    kind == Kind::Emf ? writeFixtureEmf(path) : writeFixtureWmf(path);
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A failed read is recorded as a test failure carrying the reader's reason, and a null QImage
// comes back in place of a drawing.
QImage rendered(Kind kind, QSize size = QSize(240, 120)) {
    QString error;
    const auto picture = MetafileDrawing::read(fixture(kind), kind, error);
    EXPECT_TRUE(picture) << error.toStdString();
    return picture ? picture->toImage(size) : QImage();
}

// Pixels in the rectangle that are clearly not white.
int inked(const QImage& image, const QRect& area) {
    // QRect's right and bottom edges are inclusive, so both loops include them. For example,
    // QRect(80, 30, 150, 25) scans x from 80 to 229 and y from 30 to 54.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// Parameterised on Kind, so each TEST_P below runs once for EMF and once for WMF. The constructor
// makes sure the GUI application exists before any reading or painting.
class MetafileReaderTest : public ::testing::TestWithParam<Kind> {
protected:
    MetafileReaderTest() { guiApplication(); }
};

TEST_P(MetafileReaderTest, DrawsEveryRecordOfTheFixture) {
    QString error;
    const auto picture = MetafileDrawing::read(fixture(GetParam()), GetParam(), error);
    ASSERT_TRUE(picture) << error.toStdString();
    // The picture is drawn at its own 240x120 size, so the sample points below use the fixture's
    // coordinates unchanged.
    EXPECT_EQ(picture->size(), QSize(240, 120));
    // Sniffing the bytes the picture keeps must give back the same kind it was read as.
    EXPECT_EQ(MetafileDrawing::sniff(picture->bytes()), GetParam());

    const QImage image = picture->toImage(QSize(240, 120));
    struct Sample {
        QPoint at;
        QColor colour;
        const char* what;
    };
    const Sample samples[] = {
        {{25, 30}, Qt::red, "rectangle inside the clip"},
        {{55, 30}, Qt::white, "rectangle outside the clip"},
        {{60, 70}, Qt::red, "rectangle after the saved state is restored"},
        {{150, 15}, Qt::blue, "polyline"},
        {{150, 19}, Qt::white, "below the 3-pixel line"},
        {{110, 78}, Qt::green, "bitmap's upper row"},
        {{110, 102}, Qt::magenta, "bitmap's lower row"},
        {{160, 80}, Qt::blue, "first square"},
        {{200, 80}, Qt::blue, "second square"},
        {{180, 80}, Qt::white, "between the squares"},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(image.pixelColor(s.at), s.colour) << s.what;
    // More than 60 dark pixels in the text band show that glyphs were drawn. The empty 5x5 square
    // just under it shows that the text is not placed lower.
    EXPECT_GT(inked(image, QRect(80, 30, 150, 25)), 60) << "the text is drawn";
    EXPECT_EQ(inked(image, QRect(80, 56, 5, 5)), 0) << "nothing below the text";
}

TEST_P(MetafileReaderTest, ScalesOntoTheTarget) {
    const QImage image = rendered(GetParam(), QSize(480, 240));
    // At 480x240 every fixture point doubles: red (25,30) moves to (50,60), the clipped point
    // (55,30) to (110,60), the polyline point (150,15) to (300,30), and the bitmap row (110,78) to
    // (220,156).
    EXPECT_EQ(image.pixelColor(50, 60), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(110, 60), QColor(Qt::white)) << "the clip scales too";
    EXPECT_EQ(image.pixelColor(300, 30), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(220, 156), QColor(Qt::green));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MetafileReaderTest, ::testing::Values(Kind::Emf, Kind::Wmf),
                         [](const auto& info) {
                             // Gives the instantiated tests the suffixes "Emf" and "Wmf" in place
                             // of numeric indices.
                             return info.param == Kind::Emf ? std::string("Emf")
                                                            : std::string("Wmf");
                         });

TEST(MetafileText, CP932TextOfTheWmfDrawsAsTheUtf16TextOfTheEmf) {
    guiApplication();
    // Covers x from 80 to 239 and y from 28 to 57, the band holding the text in both renderings.
    const QRect area(80, 28, 160, 30);
    const QImage emf = rendered(Kind::Emf).copy(area);
    const QImage wmf = rendered(Kind::Wmf).copy(area);
    int differing = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            differing += std::abs(qGray(emf.pixel(x, y)) - qGray(wmf.pixel(x, y))) > 64;
    EXPECT_LT(differing, 10) << "the same glyphs in the same place";
}

// Writes the value's in-memory bytes at offset `at` with no bounds check, so `at` plus the width
// must lie inside the buffer.
void put32(QByteArray& b, int at, std::uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}
void put16(QByteArray& b, int at, std::uint16_t v) {
    std::memcpy(b.data() + at, &v, 2);
}

TEST(MetafileDamage, DamagedFilesAreRefusedWithAReason) {
    guiApplication();
    const QByteArray emf = fixture(Kind::Emf);
    const QByteArray wmf = fixture(Kind::Wmf);
    std::uint32_t emfHeader;
    // Bytes 4 to 7 of the EMF header record hold that record's size. Its value is therefore the
    // offset of the second record.
    std::memcpy(&emfHeader, emf.constData() + 4, 4);
    const int e2 = static_cast<int>(emfHeader);  // the record after the EMF header
    const int w2 = 40;                           // after the placeable and standard headers
    struct Case {
        const char* name;
        Kind kind;
        QByteArray bytes;
        const char* reason;
    };
    // Takes the bytes by value and edits the copy, so `emf` and `wmf` stay intact for the cases
    // that follow.
    auto edit = [](QByteArray b, auto change) {
        change(b);
        return b;
    };
    // Each case must make read fail with an error containing `reason`. The two EMF cuts differ
    // only in length: 40 bytes is expected to give a byte-count reason, while 20 bytes is expected
    // to report the missing end record.
    const Case cases[] = {
        {"empty EMF", Kind::Emf, QByteArray(), "not an enhanced metafile"},
        {"EMF truncated", Kind::Emf, emf.left(emf.size() - 40), "byte"},
        {"EMF cut before its end record", Kind::Emf, emf.left(emf.size() - 20), "end record"},
        {"EMF bad signature", Kind::Emf, edit(emf, [](QByteArray& b) { put32(b, 40, 0x12345678); }),
         "not an enhanced metafile"},
        {"EMF record size past the end", Kind::Emf,
         edit(emf, [&](QByteArray& b) { put32(b, e2 + 4, 0x7FFFFFF0); }), "has a size of"},
        {"EMF record of zero size", Kind::Emf,
         edit(emf, [&](QByteArray& b) { put32(b, e2 + 4, 0); }), "has a size of"},
        {"EMF header size past the end", Kind::Emf,
         edit(emf, [](QByteArray& b) { put32(b, 4, 0x10000); }), "has a size of"},
        {"WMF as EMF", Kind::Emf, wmf, "not an enhanced metafile"},
        {"empty WMF", Kind::Wmf, QByteArray(), "not a Windows metafile"},
        {"WMF truncated", Kind::Wmf, wmf.left(wmf.size() - 30), "byte"},
        {"WMF bad placeable key and header", Kind::Wmf,
         edit(wmf, [](QByteArray& b) { b.replace(0, 28, QByteArray(28, 'x')); }),
         "not a Windows metafile"},
        {"WMF record size past the end", Kind::Wmf,
         edit(wmf, [](QByteArray& b) { put32(b, w2, 0x7FFFFFF0); }), "has a size of"},
        {"WMF record of zero size", Kind::Wmf, edit(wmf, [](QByteArray& b) { put32(b, w2, 0); }),
         "has a size of"},
        {"EMF as WMF", Kind::Wmf, emf, "not a Windows metafile"},
    };
    for (const Case& c : cases) {
        QString error;
        // Every damaged input must be refused. The case name is printed so that a failure
        // identifies the edit responsible.
        EXPECT_FALSE(MetafileDrawing::read(c.bytes, c.kind, error)) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason)))
            << c.name << ": " << error.toStdString();
    }
}

TEST(MetafileDamage, PointCountsPastTheRecordAreRefused) {
    guiApplication();
    // The poly-polygon's point count and a polyline's count overstated in place.
    for (Kind kind : {Kind::Emf, Kind::Wmf}) {
        QByteArray bytes = fixture(kind);
        const QByteArray needle = kind == Kind::Emf ? QByteArray("\x5b\x00\x00\x00", 4)  // type 91
                                                    : QByteArray("\x38\x05", 2);         // 0x0538
        // Searching starts past the headers, at 100 for EMF and 40 for WMF, and `at` lands on the
        // record's type field.
        const int at = bytes.indexOf(needle, kind == Kind::Emf ? 100 : 40);
        ASSERT_GT(at, 0);
        // In the EMF record, offset 28 follows the type, size, 16-byte bounds and polygon count.
        // In the WMF record, offset 4 skips the function word and the polygon count.
        if (kind == Kind::Emf)
            put32(bytes, at + 28, 0x40000000);  // cpts
        else
            put16(bytes, at + 4, 0xFFFF);  // the first polygon's count
        QString error;
        EXPECT_FALSE(MetafileDrawing::read(bytes, kind, error));
        // An overstated count must be refused as damaged instead of being read past its record.
        EXPECT_TRUE(error.contains(QLatin1String("damaged"))) << error.toStdString();
    }
}

}  // namespace
}  // namespace zq2::test
