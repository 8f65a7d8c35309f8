// The Windows-metafile records that carry more than a field or two.

#include "airmonitor/WmfRecordsQt.h"

#include "airmonitor/MetaDcQt.h"
#include "base/Cp932.h"
#include "base/QtText.h"

namespace zq2::wmf {

namespace {

constexpr int kShiftJisCharset = 128;

// Charset 128 text goes through the CP932 decoder; every other charset is taken as Latin-1, one
// character per byte.
QString decode(const char* bytes, std::size_t length, int charset) {
    const std::string_view raw(bytes, length);
    if (charset == kShiftJisCharset) return qs(fromCp932(raw));
    return QString::fromLatin1(bytes, static_cast<int>(length));
}

}  // namespace

bool text(const char* rec, std::uint32_t size, MetaDc& dc) {
    // The string length sits at byte 10 and the options at 12; the 8-byte rectangle is present
    // only when the opaque or clipped flag is set.
    const auto length = at<std::int16_t>(rec + 10);
    const auto opts = at<std::uint16_t>(rec + 12);
    const std::uint32_t boxBytes = (opts & (U_ETO_OPAQUE | U_ETO_CLIPPED)) ? 8 : 0;
    // Checked before the library getter: 5 characters with the clipped flag need 14 + 8 + 5 = 27
    // bytes; a negative length counts as damage.
    if (length < 0 || 14u + boxBytes + static_cast<std::uint32_t>(length) > size) return false;
    U_POINT16 dst{};
    int16_t n = 0;
    uint16_t options = 0;
    const char* str = nullptr;
    const int16_t* dx = nullptr;
    U_RECT16 box{};
    if (!U_WMREXTTEXTOUT_get(rec, &dst, &n, &options, &str, &dx, &box)) return false;
    std::optional<QRectF> area;
    if (boxBytes) area = rect(box);
    // Decoded with the charset of the font selected at the time of drawing.
    dc.text(point(dst), decode(str, static_cast<std::size_t>(n), dc.fontCharset()), area,
            (options & U_ETO_OPAQUE) != 0, (options & U_ETO_CLIPPED) != 0);
    return true;
}

bool textOut(const char* rec, std::uint32_t size, MetaDc& dc) {
    const auto length = at<std::int16_t>(rec + 6);
    // The string is padded to an even length before the point, so 5 characters need 12 + 6 = 18
    // bytes.
    if (length < 0 || 12u + ((static_cast<std::uint32_t>(length) + 1) & ~1u) > size) return false;
    U_POINT16 dst{};
    int16_t n = 0;
    const char* str = nullptr;
    if (!U_WMRTEXTOUT_get(rec, &dst, &n, &str)) return false;
    dc.text(point(dst), decode(str, static_cast<std::size_t>(n), dc.fontCharset()), std::nullopt,
            false, false);
    return true;
}

bool font(const char* rec, std::uint32_t size, MetaDc& dc) {
    const char* f = nullptr;
    if (!U_WMRCREATEFONTINDIRECT_get(rec, &f)) return false;
    // The face name follows the fixed font fields at byte 24; the scan stops at a NUL, at 32 bytes
    // or at the record end, so a size of 28 allows at most 4 bytes.
    const char* face = rec + 24;
    std::size_t n = 0;
    while (24 + n < size && n < 32 && face[n])
        ++n;
    // The charset byte both goes into the font spec and chooses how the face name is decoded.
    const int charset = static_cast<std::uint8_t>(f[offsetof(U_FONT, CharSet)]);
    FontSpec spec{at<std::int16_t>(f + offsetof(U_FONT, Height)),
                  at<std::int16_t>(f + offsetof(U_FONT, Weight)),
                  f[offsetof(U_FONT, Italic)] != 0,
                  f[offsetof(U_FONT, Underline)] != 0,
                  f[offsetof(U_FONT, StrikeOut)] != 0,
                  at<std::int16_t>(f + offsetof(U_FONT, Escapement)),
                  charset,
                  decode(face, n, charset)};
    dc.createInFreeSlot(makeFont(spec));
    return true;
}

bool polyPolygon(const char* rec, std::uint32_t size, MetaDc& dc) {
    const auto count = at<std::uint16_t>(rec + 6);
    // Counts take 2 bytes each from byte 8 and the points follow them: polygons of 3 and 4 points
    // give pointsAt 12 and need 12 + 28 = 40 bytes.
    if (8u + 2u * count > size) return false;
    std::uint64_t total = 0;
    for (std::uint16_t i = 0; i < count; ++i)
        total += at<std::uint16_t>(rec + 8 + 2 * i);
    const std::size_t pointsAt = 8u + 2u * count;
    // The total is compared in points against the bytes left, so every per-polygon read below
    // stays inside the record.
    if (total > (size - pointsAt) / 4) return false;
    std::vector<QPolygonF> polys;
    std::size_t offset = pointsAt;
    for (std::uint16_t i = 0; i < count; ++i) {
        const auto n = at<std::uint16_t>(rec + 8 + 2 * i);
        polys.push_back(points(rec + offset, n));
        offset += 4u * n;
    }
    dc.polyPolygon(polys);
    return true;
}

bool stretchDib(const char* rec, std::uint32_t size, MetaDc& dc) {
    U_POINT16 dest{}, cDest{}, src{}, cSrc{};
    uint16_t usage = 0;
    uint32_t rop = 0;
    const char* dib = nullptr;
    if (!U_WMRSTRETCHDIB_get(rec, &dest, &cDest, &src, &cSrc, &usage, &rop, &dib) || !dib)
        return false;
    // The DIB pointer must fall within the record, so dibSize below cannot underflow.
    if (dib < rec || dib > rec + size) return false;
    const std::size_t dibSize = static_cast<std::size_t>(rec + size - dib);
    const std::size_t info = dibInfoSize(dib, dibSize);
    // Palette-indexed images and DIBs whose header size comes back as zero are skipped without
    // failing playback.
    if (usage == 0 && info > 0)  // colours as RGB values, not palette indices
        dc.image(QRectF(point(dest), QSizeF(cDest.x, cDest.y)),
                 decodeDib(dib, info, dib + info, dibSize - info),
                 QRectF(point(src), QSizeF(cSrc.x, cSrc.y)));
    return true;
}

}  // namespace zq2::wmf
