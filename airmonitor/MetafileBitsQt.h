#pragma once
// Pieces both metafile writers share: colours, bitmaps in the device-independent
// layout, text advances, and the byte buffer the records collect in.

#include <uemf.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "airmonitor/MetafilePicture.h"

namespace zq2 {

// 0x00BBGGRR, the metafile colour layout.
U_COLORREF colourRef(const QColor& colour);

// An image in the device-independent layout both metafiles store: 24-bit pixels and
// the header that describes them.
struct Dib {
    explicit Dib(const QImage& image);
    ~Dib();
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;
    uint32_t size() const { return static_cast<uint32_t>(pixels.size()); }

    std::string pixels;
    PU_BITMAPINFO info = nullptr;
};

// The advance of each UTF-16 unit of the text in pixels (0 for the second half of a pair).
std::vector<int> textAdvances(const MetaText& text);

// The pen styles of the pen records (solid, dash, dot, dash-dot, dash-dot-dot).
std::uint16_t penStyle(Qt::PenStyle style);

// Records collected in memory; a record from the library is copied in and released.
class RecordBuffer {
public:
    // Copies `size` bytes of `record` and frees it; false when the record is missing.
    bool take(char* record, std::size_t size);
    std::string& bytes() { return bytes_; }
    std::uint32_t records() const { return records_; }
    std::size_t largest() const { return largest_; }

private:
    std::string bytes_;
    std::uint32_t records_ = 0;
    std::size_t largest_ = 0;
};

// Writes the bytes to `path` in one go; false with the reason when that fails.
bool writeWholeFile(const QString& path, const std::string& bytes, std::string& error);

}  // namespace zq2
