/*
 * Shared helpers for the metafile writers. Colours become COLORREF values, and images become
 * bottom-up 24-bit pixel rows with a header built by libUEMF. Text gets per-unit advances that add
 * up to its rounded width, and Qt pen styles become pen-record styles. RecordBuffer collects the
 * records libUEMF builds, taking ownership of each one, and writeWholeFile stores the result on
 * disk.
 */
#include "airmonitor/MetafileBitsQt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSaveFile>
#include <cmath>
#include <cstdlib>

namespace zq2 {

U_COLORREF colourRef(const QColor& c) {
    return colorref3_set(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                         static_cast<uint8_t>(c.blue()));
}

namespace {

// The image as bottom-up 24-bit rows, each padded to 4 bytes.
std::string dibPixels(const QImage& image) {
    // Converting to Format_RGB32 gives exactly one QRgb per pixel, so each row can be read as a
    // plain QRgb array whatever the source format was.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Each row takes 3 bytes per pixel, rounded up to a multiple of 4: width 5 needs 15 bytes and
    // is stored as 16. The padding bytes keep the zeros the string was filled with.
    const std::size_t stride = (static_cast<std::size_t>(rgb.width()) * 3 + 3) & ~std::size_t(3);
    std::string px(stride * static_cast<std::size_t>(rgb.height()), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        // Output row y is read from image row height-1-y, so the first stored row is the image's
        // bottom row, as a bottom-up bitmap with positive height expects.
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(rgb.height() - 1 - y));
        char* out = px.data() + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < rgb.width(); ++x) {
            *out++ = static_cast<char>(qBlue(row[x]));
            *out++ = static_cast<char>(qGreen(row[x]));
            *out++ = static_cast<char>(qRed(row[x]));
        }
    }
    return px;
}

}  // namespace

// pixels is declared before info, so it is filled before the body runs and size() already gives
// the pixel byte count for the header.
Dib::Dib(const QImage& image) : pixels(dibPixels(image)) {
    // 3780 pixels per metre: 96 dpi.
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(image.width(), image.height(), 1, 24,
                                                           U_BI_RGB, size(), 3780, 3780, 0, 0);
    // Passes no colour table, since 24-bit pixels need none. Dib owns the returned block and frees
    // it in the destructor; copying is deleted, so it is freed once.
    info = bitmapinfo_set(header, nullptr);
}

Dib::~Dib() {
    std::free(info);
}

std::vector<int> textAdvances(const MetaText& text) {
    QFont font(text.family);
    font.setPixelSize(text.pixelSize);
    // Converts a metafile weight to Qt's 0..99 scale: 400 gives 50 and 700 gives 75.
    font.setWeight(std::clamp((text.weight + 200) / 12, 0, 99));
    font.setItalic(text.italic);
    const QFontMetricsF metrics(font);
    std::vector<int> dx;
    qreal at = 0;
    int placed = 0;  // rounded positions, so the advances add up to the run's width
    for (int i = 0; i < text.text.size(); ++i) {
        // A surrogate pair is measured as one character. Its advance goes to the first unit and 0
        // to the second, so dx keeps one entry per UTF-16 unit.
        const bool pair = text.text[i].isHighSurrogate() && i + 1 < text.text.size();
        at += metrics.horizontalAdvance(text.text.mid(i, pair ? 2 : 1));
        // Rounding the running position instead of each advance keeps the sum exact. For example,
        // three advances of 6.4 give positions 6, 13 and 19, so the advances are 6, 7 and 6,
        // totalling 19.
        const int next = static_cast<int>(std::lround(at));
        dx.push_back(next - placed);
        placed = next;
        if (pair) {
            dx.push_back(0);
            ++i;
        }
    }
    return dx;
}

std::uint16_t penStyle(Qt::PenStyle style) {
    switch (style) {
        case Qt::DashLine:
            return 1;
        case Qt::DotLine:
            return 2;
        case Qt::DashDotLine:
            return 3;
        case Qt::DashDotDotLine:
            return 4;
        default:
            // Solid, NoPen and any other style all map to 0.
            return 0;
    }
}

bool RecordBuffer::take(char* record, std::size_t size) {
    // A null record counts as a failure and leaves the buffer unchanged.
    if (!record) return false;
    bytes_.append(record, size);
    std::free(record);
    ++records_;
    largest_ = std::max(largest_, size);
    return true;
}

bool writeWholeFile(const QString& path, const std::string& bytes, std::string& error) {
    // QSaveFile writes to a temporary file and replaces path only on commit(). On any failure, the
    // file at path keeps its old contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        error = (file.errorString() + QStringLiteral(": ") + path).toStdString();
        return false;
    }
    return true;
}

}  // namespace zq2
