// Bitmaps inside metafiles: the info header, colour table and pixels are wrapped in a
// bitmap file header and read by the toolkit's bitmap reader.

#include <QBuffer>
#include <QImageReader>
#include <cstdint>
#include <cstring>

#include "airmonitor/MetaDcQt.h"

namespace zq2 {

namespace {

// Reads the field with memcpy, so the metafile bytes need no particular alignment for T.
template <typename T>
T readAt(const char* p, std::size_t offset) {
    T v;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

// Appends v least significant byte first, the byte order of the bitmap file header's fields.
void put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

constexpr long long kMaxPixels = 64LL * 1024 * 1024;

}  // namespace

// Returns the length of the info header plus colour table and masks, or 0 when the fields are
// missing or run past size. For example, an 8-bit bitmap with used 0 gets 256 entries: 40 + 256 *
// 4 = 1064.
std::size_t dibInfoSize(const char* dib, std::size_t size) {
    if (!dib || size < 40) return 0;
    const auto headerSize = readAt<std::uint32_t>(dib, 0);
    const auto bitCount = readAt<std::uint16_t>(dib, 14);
    const auto compression = readAt<std::uint32_t>(dib, 16);
    const auto used = readAt<std::uint32_t>(dib, 32);
    if (headerSize < 40 || headerSize > size || used > 65536) return 0;
    std::size_t colours = used;
    if (bitCount <= 8 && used == 0) colours = std::size_t{1} << bitCount;
    std::size_t total = headerSize + colours * 4;
    if (compression == 3 && headerSize == 40) total += 12;  // the three colour masks
    return total <= size ? total : 0;
}

// Builds a bitmap file in memory, as the letters, file size, a reserved word and the pixel offset,
// followed by info and bits, and decodes it with the toolkit's BMP reader. A failed check gives a
// null image.
QImage decodeDib(const char* info, std::size_t infoSize, const char* bits, std::size_t bitsSize) {
    if (!info || infoSize < 40 || !bits) return {};
    const auto headerSize = readAt<std::uint32_t>(info, 0);
    const long long width = readAt<std::int32_t>(info, 4);
    // A negative height marks top-down rows; only the row count matters for the checks.
    const long long height = std::llabs(readAt<std::int32_t>(info, 8));
    const auto bitCount = readAt<std::uint16_t>(info, 14);
    const auto compression = readAt<std::uint32_t>(info, 16);
    if (headerSize < 40 || headerSize > infoSize || width <= 0 || height == 0 || bitCount > 32)
        return {};
    // Images above kMaxPixels (64 × 1024 × 1024 pixels) are refused before anything is allocated.
    if (width * height > kMaxPixels) return {};
    // Uncompressed pixels must all be there; compressed ones are checked by the reader.
    const bool plain = compression == 0 || compression == 3;
    // Rows are padded to 32 bits: width 10 at 24 bits is 30 bytes, and (240 + 31) / 32 * 4 gives
    // 32.
    const long long stride = (width * bitCount + 31) / 32 * 4;
    if (plain && (bitCount == 0 || stride * height > static_cast<long long>(bitsSize))) return {};

    QByteArray file("BM");
    // The pixels start after the 14-byte file header and the whole info block, colour table
    // included.
    const std::size_t offset = 14 + infoSize;
    put32(file, static_cast<std::uint32_t>(offset + bitsSize));
    put32(file, 0);
    put32(file, static_cast<std::uint32_t>(offset));
    file.append(info, static_cast<int>(infoSize));
    file.append(bits, static_cast<int>(bitsSize));
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    return reader.read();
}

}  // namespace zq2
