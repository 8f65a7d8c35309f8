// Charts saved as metafiles: every record well-formed and counted in the header, every
// object made is selected while alive and deleted by the end (also across saved states),
// and independent readers turn the files into SVG with the chart's shapes and text.

#include <gtest/gtest.h>
#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "airmonitor/AirMonitorState.h"
#include "airmonitor/EmfWriterQt.h"
#include "airmonitor/MetafileBitsQt.h"
#include "airmonitor/MetafileDeviceQt.h"
#include "airmonitor/MetafileDrawingQt.h"
#include "airmonitor/MetafileFillQt.h"
#include "airmonitor/SpectrumChartWidget.h"
#include "airmonitor/TimeChartWidget.h"
#include "airmonitor/WmfWriterQt.h"
#include "base/Cp932.h"
#include "gui/GuiApp.h"

namespace zq2::test {
namespace {

// Mixes kanji with half-width katakana, including voiced marks, so the title exercises both the
// UTF-16 text of EMF and the CP932 text of WMF.
const Text kMemo = u"User Memo: 測定ﾃｽﾄ ｸﾞﾗﾌ";

std::unique_ptr<AirChartWidget> spectrum() {
    guiApplication();
    auto chart = std::make_unique<SpectrumChartWidget>();
    chart->setBottomAxis(0, 40);
    for (int ch = 0; ch <= 40; ++ch) {
        // Channels 0 to 40 give 41 bars, each peak 5 above its level. For example, ch = 10 gives
        // 70 % 60 = 10, so the level is -120 and the peak is -115.
        chart->setLevelBar(ch, -130 + (ch * 7) % 60, 0x0000FF);
        chart->setPeakBar(ch, -125 + (ch * 7) % 60);
    }
    return chart;
}

std::unique_ptr<AirChartWidget> timeTrace() {
    guiApplication();
    auto chart = std::make_unique<TimeChartWidget>();
    chart->setBottomAxis(1, 100);
    for (int k = 1; k <= 100; ++k)
        chart->setTracePoint(k, -120 + (k * 13) % 50, 0x00FF00);
    return chart;
}

struct ChartCase {
    const char* name;
    std::function<std::unique_ptr<AirChartWidget>()> make;
};

const ChartCase kCharts[] = {{"spectrum", spectrum}, {"time", timeTrace}};

MetafilePicture record(AirChartWidget& chart) {
    guiApplication();
    // The chart is sized, titled with the memo and flushed before recordChart, so the recording
    // follows these settings.
    chart.resize(640, 400);
    chart.setTitleLine(1, kMemo);
    chart.flush();
    return recordChart(&chart);
}

// What a reader's object table sees: slots made, selected per kind, deleted.
class ObjectTable {
public:
    explicit ObjectTable(unsigned size) : size_(size) {}
    // Fails for a slot outside the header's table size or for a slot that is already live. An
    // empty string means the record is acceptable.
    std::string create(unsigned slot, int kind) {
        if (slot >= size_) return "object " + std::to_string(slot) + " beyond the table";
        if (live_.count(slot)) return "object " + std::to_string(slot) + " made twice";
        live_[slot] = kind;
        return {};
    }
    std::string select(unsigned slot) {
        if (!live_.count(slot)) return "selects missing object " + std::to_string(slot);
        // Selecting a slot makes it the current object of its kind and replaces the previous one
        // of that kind.
        selected_[live_[slot]] = slot;
        return {};
    }
    // A stock object takes over its kind, so the previously selected object of that kind no longer
    // counts as selected.
    void selectStock(int kind) { selected_.erase(kind); }
    std::string remove(unsigned slot) {
        if (!live_.count(slot)) return "deletes missing object " + std::to_string(slot);
        // Deleting an object while it is still selected for any kind is reported as an error.
        for (auto [kind, s] : selected_)
            if (s == slot) return "deletes selected object " + std::to_string(slot);
        live_.erase(slot);
        return {};
    }
    void save() { saved_.push_back(selected_); }
    std::string restore() {
        if (saved_.empty()) return "restores an unsaved state";
        selected_ = saved_.back();
        saved_.pop_back();
        // For example, select pen 3, save, select pen 4, delete pen 3, then restore: the restored
        // selection names 3, which is gone, so the error is reported.
        for (auto [kind, s] : selected_)
            if (!live_.count(s)) return "restore brings back deleted object " + std::to_string(s);
        return {};
    }
    // Objects still selected at the end may stay when `selectedMayStay` (the player
    // releases its table then); any other is a leak.
    std::string atEnd(bool selectedMayStay) const {
        // Starts from all live objects and, when allowed, subtracts those still selected. Whatever
        // remains is counted as leaked.
        std::size_t left = live_.size();
        if (selectedMayStay)
            for (auto [kind, s] : selected_)
                left -= live_.count(s);
        return left == 0 ? std::string() : std::to_string(left) + " objects left";
    }

private:
    unsigned size_;
    std::map<unsigned, int> live_;  // slot -> kind
    std::map<int, unsigned> selected_;
    // A stack of selection snapshots, one per save, popped by restore.
    std::vector<std::map<int, unsigned>> saved_;
};

uint32_t at32(const std::string& b, std::size_t at) {
    uint32_t v;
    // memcpy reads without alignment demands; the caller must keep `at` plus 4 within `b`.
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Empty when the EMF is sound; `types` gets the record types in order.
std::string checkEmf(const std::string& b, std::vector<uint32_t>& types) {
    // The buffer must be at least as large as the header struct and must begin with a header
    // record.
    if (b.size() < sizeof(U_EMRHEADER) || at32(b, 0) != U_EMR_HEADER) return "no header";
    U_EMRHEADER h;
    std::memcpy(&h, b.data(), sizeof h);
    if (h.nBytes != b.size()) return "header byte count " + std::to_string(h.nBytes);
    // The table is sized by the header's nHandles, so an index at or above that count fails in
    // create.
    ObjectTable objects(h.nHandles);
    std::size_t at = 0;
    while (at < b.size()) {
        if (at + 8 > b.size()) return "record cut off";
        const uint32_t type = at32(b, at), size = at32(b, at + 4);
        // A record must be at least 8 bytes, a multiple of 4 and inside the file. Without this
        // check a zero size would loop forever, and an oversized one would read past the end.
        if (size < 8 || size % 4 || at + size > b.size())
            return "bad size at " + std::to_string(at);
        if (!U_emf_record_safe(b.data() + at)) return "unsafe record " + std::to_string(type);
        types.push_back(type);
        // For pen, brush and font creation and for select and delete records, the word at offset 8
        // is the object index.
        const uint32_t ih = size >= 12 ? at32(b, at + 8) : 0;
        std::string e;
        if (type == U_EMR_CREATEPEN) e = objects.create(ih, 0);
        if (type == U_EMR_CREATEBRUSHINDIRECT) e = objects.create(ih, 1);
        if (type == U_EMR_EXTCREATEFONTINDIRECTW) e = objects.create(ih, 2);
        if (type == U_EMR_SELECTOBJECT && !(ih & U_STOCK_OBJECT)) e = objects.select(ih);
        if (type == U_EMR_SELECTOBJECT && (ih & U_STOCK_OBJECT))
            objects.selectStock(ih == U_NULL_PEN ? 0 : ih == U_NULL_BRUSH ? 1 : 2);
        if (type == U_EMR_DELETEOBJECT) e = objects.remove(ih);
        if (type == U_EMR_SAVEDC) objects.save();
        if (type == U_EMR_RESTOREDC) e = objects.restore();
        if (!e.empty()) return e;
        at += size;
    }
    // The header's nRecords must equal the number of records walked, and the walk must end on EOF.
    if (types.size() != h.nRecords) return "header counts " + std::to_string(h.nRecords);
    if (types.back() != U_EMR_EOF) return "EOF is not last";
    // Passing false makes any live object at the end a leak, even a selected one.
    return objects.atEnd(false);
}

uint16_t at16(const std::string& b, std::size_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

std::string checkWmf(const std::string& b, std::vector<uint32_t>& types) {
    U_WMRPLACEABLE placeable;
    U_WMRHEADER h;
    const int head = wmfheader_get(b.data(), b.data() + b.size(), &placeable, &h);
    // A return of 40 means the 22-byte placeable header plus the 18-byte standard header were
    // read.
    if (head != 40 || placeable.Key != 0x9AC6CDD7) return "no placeable header";
    uint16_t check = 0;
    // The placeable checksum is the XOR of its first ten 16-bit words.
    for (int i = 0; i < 10; ++i)
        check ^= at16(b, std::size_t(i) * 2);
    if (check != placeable.Checksum) return "placeable checksum";
    uint32_t words;
    std::memcpy(&words, h.Sizew, 4);
    // Sizew counts 16-bit words after the 22-byte placeable header, so twice that count plus 22
    // must equal the file size.
    if (std::size_t(words) * 2 + 22 != b.size()) return "header size " + std::to_string(words);
    ObjectTable objects(h.nObjects);
    std::set<unsigned> free;
    for (unsigned i = 0; i < h.nObjects; ++i)
        free.insert(i);
    std::size_t at = std::size_t(head), largest = 0;
    while (at < b.size()) {
        const auto* rec = reinterpret_cast<const U_METARECORD*>(b.data() + at);
        // U_wmr_size is consulted only when the 6-byte record prefix is present. Otherwise the
        // size is 0, which fails the check below.
        const uint32_t size = at + 6 <= b.size() ? U_wmr_size(rec) : 0;
        if (size < 6 || at + size > b.size()) return "bad size at " + std::to_string(at);
        // The record type is the low byte of the function word at offset 4.
        const uint8_t type = static_cast<uint8_t>(b[at + 4]);
        types.push_back(type);
        // The largest record is measured in 16-bit words, which is the unit of the header's
        // maxSize.
        largest = std::max<std::size_t>(largest, size / 2);
        std::string e;
        uint16_t object = 0;
        if (type == U_WMR_CREATEPENINDIRECT || type == U_WMR_CREATEBRUSHINDIRECT ||
            type == U_WMR_CREATEFONTINDIRECT) {  // a reader takes the lowest free slot
            if (free.empty()) return "object table full";
            e = objects.create(*free.begin(), type);
            free.erase(free.begin());
        }
        if (type == U_WMR_SELECTOBJECT && U_WMRSELECTOBJECT_get(b.data() + at, &object))
            e = objects.select(object);
        if (type == U_WMR_DELETEOBJECT && U_WMRDELETEOBJECT_get(b.data() + at, &object)) {
            e = objects.remove(object);
            // A deleted slot returns to the pool, so the next created object can reuse it as the
            // lowest free slot.
            free.insert(object);
        }
        if (type == U_WMR_SAVEDC) objects.save();
        if (type == U_WMR_RESTOREDC) e = objects.restore();
        if (!e.empty()) return e;
        at += size;
    }
    if (h.maxSize != largest) return "largest record " + std::to_string(h.maxSize);
    if (types.back() != U_WMR_EOF) return "EOF is not last";
    // Passing true lets objects that are still selected at EOF remain.
    return objects.atEnd(true);
}

// Runs a reader program; empty when it is not installed.
std::optional<QString> convert(const QString& program, const QStringList& args,
                               const QString& svg) {
    // std::nullopt means the tool is missing. An empty string means it failed or wrote no SVG. The
    // call waits at most 60 s.
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    QFile f(svg);
    if (p.exitCode() != 0 || !f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

bool has(const std::vector<uint32_t>& types, uint32_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

TEST(Metafile, ChartsAsEmfAreSoundAndReadBack) {
    QTemporaryDir dir;
    for (const ChartCase& c : kCharts) {
        auto chart = c.make();
        const std::string bytes = emfBytes(record(*chart));
        std::vector<uint32_t> types;
        EXPECT_EQ(checkEmf(bytes, types), "") << c.name;
        for (uint32_t t : {U_EMR_EXTTEXTOUTW, U_EMR_POLYLINE16, U_EMR_RECTANGLE, U_EMR_SAVEDC,
                           U_EMR_INTERSECTCLIPRECT, U_EMR_EXTCREATEFONTINDIRECTW})
            EXPECT_TRUE(has(types, t)) << c.name << " lacks record " << t;
        // With no STRETCHDIBITS record present, every part of the chart was written as vector
        // records.
        EXPECT_FALSE(has(types, U_EMR_STRETCHDIBITS)) << c.name << ": all drawn as vectors";

        const QString emf = dir.filePath(QString(c.name) + ".emf");
        const QString svg = dir.filePath(QString(c.name) + "-emf.svg");
        QFile f(emf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        f.close();
        // The file is converted by an external EMF reader, and its SVG must hold the chart's text
        // and a filled shape.
        const auto out = convert("emf2svg-conv", {"-i", emf, "-o", svg}, svg);
        if (!out) GTEST_SKIP() << "emf2svg-conv is not installed";
        EXPECT_TRUE(out->contains("Air monitor")) << c.name;
        for (const char16_t* piece : {u"測定", u"ﾃｽﾄ", u"ｸﾞﾗﾌ"})  // runs split by font
            EXPECT_TRUE(out->contains(QString::fromStdU16String(piece))) << c.name;
        EXPECT_TRUE(out->contains("<path") || out->contains("<polygon")) << c.name;
    }
}

TEST(Metafile, ChartsAsWmfAreSoundAndReadBack) {
    QTemporaryDir dir;
    for (const ChartCase& c : kCharts) {
        auto chart = c.make();
        const std::string bytes = wmfBytes(record(*chart));
        std::vector<uint32_t> types;
        EXPECT_EQ(checkWmf(bytes, types), "") << c.name;
        for (uint32_t t : {U_WMR_EXTTEXTOUT, U_WMR_POLYLINE, U_WMR_RECTANGLE, U_WMR_SAVEDC,
                           U_WMR_INTERSECTCLIPRECT, U_WMR_CREATEFONTINDIRECT})
            EXPECT_TRUE(has(types, t)) << c.name << " lacks record " << t;
        // The reader below leaves CP932 undecoded, so the Japanese text is looked for here.
        for (const char16_t* piece : {u"測定", u"ﾃｽﾄ"})
            EXPECT_NE(bytes.find(*toCp932(piece)), std::string::npos) << c.name;

        const QString wmf = dir.filePath(QString(c.name) + ".wmf");
        const QString svg = dir.filePath(QString(c.name) + "-wmf.svg");
        QFile f(wmf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        f.close();
        const auto out = convert("wmf2svg", {"-o", svg, wmf}, svg);
        if (!out) GTEST_SKIP() << "wmf2svg is not installed";
        EXPECT_TRUE(out->contains("Air monitor")) << c.name;
        EXPECT_TRUE(out->contains("<polygon") || out->contains("<path")) << c.name;
    }
}

// What has no vector form (a picture drawn onto the graph) goes in as a bitmap: written
// by each writer and read back by the viewer's reader, its rows keep their order and colours.
TEST(Metafile, PictureWithoutVectorFormRoundTripsAsABitmap) {
    guiApplication();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int x = 0; x < 40; ++x)
        for (int y = 10; y < 20; ++y)
            picture.setPixel(x, y, qRgb(0, 0, 255));  // lower half blue
    // The 40x20 picture is drawn into the rectangle (20,10)-(59,29) of an 80x40 device. Its red
    // rows 0 to 9 land on y 10 to 19 and its blue rows 10 to 19 land on y 20 to 29.
    MetafileDevice device(QSize(80, 40));
    {
        QPainter painter(&device);
        painter.drawImage(QRect(20, 10, 40, 20), picture);
    }
    struct Case {
        const char* name;
        std::string bytes;
        MetafileDrawing::Kind kind;
    } cases[] = {{"EMF", emfBytes(device.picture()), MetafileDrawing::Kind::Emf},
                 {"WMF", wmfBytes(device.picture()), MetafileDrawing::Kind::Wmf}};
    for (const Case& c : cases) {
        QString error;
        const auto drawing = MetafileDrawing::read(
            QByteArray(c.bytes.data(), static_cast<int>(c.bytes.size())), c.kind, error);
        ASSERT_TRUE(drawing) << c.name << ": " << error.toStdString();
        const QImage shown = drawing->toImage(QSize(80, 40));
        // y = 14 falls in the red upper half, y = 25 in the blue lower half, and (5,5) outside the
        // drawn rectangle.
        EXPECT_EQ(shown.pixelColor(40, 14), QColor(Qt::red)) << c.name << ": upper half";
        EXPECT_EQ(shown.pixelColor(40, 25), QColor(Qt::blue)) << c.name << ": lower half";
        EXPECT_NE(shown.pixelColor(5, 5), QColor(Qt::red)) << c.name << ": only where drawn";
    }
}

TEST(Metafile, GradientBecomesStripsThatTileTheArea) {
    const QGradientStops stops = {
        {0, QColor(0, 0, 0)}, {0.5, QColor(200, 100, 0)}, {1, QColor(200, 100, 200)}};
    const struct {
        qreal t;
        QColor expected;
    } colours[] = {
        {-1, {0, 0, 0}}, {0.25, {100, 50, 0}}, {0.75, {200, 100, 100}}, {2, {200, 100, 200}}};
    for (const auto& c : colours)
        EXPECT_EQ(gradientColour(stops, c.t), c.expected) << "t = " << c.t;

    QPainterPath area;
    area.addRect(10, 20, 30, 100);
    // The gradient runs vertically from y = 20 to y = 120, matching the top and bottom of the
    // 30x100 area.
    const auto strips = gradientStrips(area, QPointF(0, 20), QPointF(0, 120), stops);
    ASSERT_GE(strips.size(), 2u);
    qreal covered = 0;
    for (const ColourPiece& piece : strips) {
        const QRectF r = piece.polygon.boundingRect();
        EXPECT_TRUE(QRectF(10, 20, 30, 100).contains(r)) << "strip outside the area";
        covered += r.width() * r.height();
    }
    // Every strip lies inside the area, and their summed bounding areas must come to 3000 within
    // 1.
    EXPECT_NEAR(covered, 30 * 100, 1) << "strips leave gaps or overlap";
    // The first strip must be less red than the last, matching the black first stop and the red
    // 200 of the last.
    EXPECT_EQ(strips.front().colour.red() < strips.back().colour.red(), true) << "dark at the top";
}

TEST(Metafile, AFileThatCannotBeWrittenGivesTheReason) {
    std::string error;
    EXPECT_FALSE(writeWholeFile("/no-such-folder/g.emf", "bytes", error));
    // The reason must name the path that could not be written.
    EXPECT_NE(error.find("/no-such-folder/g.emf"), std::string::npos) << error;
}

}  // namespace
}  // namespace zq2::test
