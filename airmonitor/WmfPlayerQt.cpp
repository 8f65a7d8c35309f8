// Windows metafiles: 16-bit records; objects take the lowest free slot of the table the
// header sizes; text is in the code page of the selected font (CP932 for Japanese).

#include <uwmf.h>

#include <cstring>
#include <map>

#include "airmonitor/MetaDcQt.h"
#include "airmonitor/MetaPlayersQt.h"
#include "airmonitor/WmfRecordsQt.h"

namespace zq2 {

namespace {

using namespace wmf;

// Compared with the Key field that wmfheader_get fills; only when it matches are the placeable
// frame and units per inch passed to the context.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// The smallest size in bytes of each record this reader decodes (6 of them the header).
const std::map<std::uint8_t, std::uint32_t> kMinimumSize = {
    {0x01, 10}, {0x02, 8},  {0x03, 8},  {0x06, 8},  {0x09, 10}, {0x0B, 10}, {0x0C, 10},
    {0x13, 10}, {0x14, 10}, {0x16, 14}, {0x18, 14}, {0x1B, 14}, {0x1E, 6},  {0x21, 12},
    {0x24, 8},  {0x25, 8},  {0x27, 8},  {0x2D, 8},  {0x2E, 8},  {0x32, 14}, {0x38, 8},
    {0x43, 28}, {0xF0, 8},  {0xFA, 16}, {0xFB, 24}, {0xFC, 14}};

// Plays one record that passed the size checks; false when its contents are damaged.
bool play(const char* rec, std::uint8_t type, std::uint32_t size, MetaDc& dc) {
    // Scratch outputs for the library getters; each case fills only the one it needs.
    U_POINT16 p{};
    U_RECT16 r{};
    U_COLORREF c{};
    uint16_t mode = 0;
    // The type is the low byte of the function word; the caller has already checked the record
    // against its minimum size, so the fixed-size getters read inside it.
    switch (type) {
        case 0x01:
            U_WMRSETBKCOLOR_get(rec, &c), dc.setBkColor(colour(c));
            break;
        case 0x02:
            U_WMRSETBKMODE_get(rec, &mode), dc.setBkMode(mode);
            break;
        case 0x06:
            U_WMRSETPOLYFILLMODE_get(rec, &mode), dc.setPolyFillMode(mode);
            break;
        case 0x09:
            U_WMRSETTEXTCOLOR_get(rec, &c), dc.setTextColor(colour(c));
            break;
        case 0x0B:
            U_WMRSETWINDOWORG_get(rec, &p), dc.setWindowOrg(point(p));
            break;
        case 0x0C:
            U_WMRSETWINDOWEXT_get(rec, &p), dc.setWindowExt(QSizeF(p.x, p.y));
            break;
        case 0x13:
            U_WMRLINETO_get(rec, &p), dc.lineTo(point(p));
            break;
        case 0x14:
            U_WMRMOVETO_get(rec, &p), dc.moveTo(point(p));
            break;
        case 0x16:
            U_WMRINTERSECTCLIPRECT_get(rec, &r), dc.intersectClip(rect(r));
            break;
        case 0x18:
            U_WMRELLIPSE_get(rec, &r), dc.ellipse(rect(r));
            break;
        case 0x1B:
            U_WMRRECTANGLE_get(rec, &r), dc.rectangle(rect(r));
            break;
        case 0x1E:
            dc.saveDc();
            break;
        case 0x21:
            return textOut(rec, size, dc);
        case 0x24:
        case 0x25: {
            // Point count at byte 6, then 4-byte points from byte 8: three points need 8 + 12 = 20
            // bytes, so a count larger than the record holds is rejected.
            const auto n = at<std::uint16_t>(rec + 6);
            if (8u + 4u * n > size) return false;
            type == 0x24 ? dc.polygon(points(rec + 8, n)) : dc.polyline(points(rec + 8, n));
            break;
        }
        case 0x27:
            dc.restoreDc(at<std::int16_t>(rec + 6));
            break;
        case 0x2D:
            dc.selectObject(at<std::uint16_t>(rec + 6));
            break;
        case 0x2E:
            U_WMRSETTEXTALIGN_get(rec, &mode), dc.setTextAlign(mode);
            break;
        case 0x32:
            return text(rec, size, dc);
        case 0x38:
            return polyPolygon(rec, size, dc);
        case 0x43:
            return stretchDib(rec, size, dc);
        case 0xF0:
            dc.deleteObject(at<std::uint16_t>(rec + 6));
            break;
        case 0xFA: {
            U_PEN pen{};
            U_WMRCREATEPENINDIRECT_get(rec, &pen);
            // Only the first width word of the pen is used.
            dc.createInFreeSlot(makePen(pen.Style, pen.Widthw[0], colour(pen.Color)));
            break;
        }
        case 0xFB:
            return font(rec, size, dc);
        case 0xFC: {
            const char* b = nullptr;
            // The getter hands back a pointer into the record; the brush is copied out with at
            // because that spot need not be aligned.
            U_WMRCREATEBRUSHINDIRECT_get(rec, &b);
            const auto brush = at<U_WLOGBRUSH>(b);
            dc.createInFreeSlot(makeBrush(brush.Style, colour(brush.Color), brush.Hatch));
            break;
        }
        // Objects drawn as nothing still take their slot, so later indices stay right.
        case 0x42:
        case 0xF7:
        case 0xF8:
        case 0xF9:
        case 0xFD:
        case 0xFE:
        case 0xFF:
            dc.createInFreeSlot(MetaObject{MetaObject::Other, {}, {}, {}, 0, 0});
            break;
        default:
            break;  // records this picture does not need are skipped
    }
    return true;
}

}  // namespace

bool playWmf(const QByteArray& bytes, MetaDc& dc, QString& error) {
    const char* data = bytes.constData();
    const char* end = data + bytes.size();
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    // Fewer than 18 bytes cannot hold the standard header, so the parser is not called; a result
    // of zero or less is reported as no header.
    const int headerSize = bytes.size() >= 18 ? wmfheader_get(data, end, &placeable, &header) : 0;
    if (headerSize <= 0) {
        error = QStringLiteral("not a Windows metafile (no WMF header)");
        return false;
    }
    if (placeable.Key == kPlaceableKey) {
        dc.setFrame(rect(placeable.Dst).normalized());
        dc.setUnitsPerInch(placeable.Inch);
    }
    // The header's object count sets the object table size before any record creates an object.
    dc.setTableSize(header.nObjects);
    // Records start headerSize bytes in; index counts records from 1 for the error messages.
    std::size_t offset = static_cast<std::size_t>(headerSize);
    for (int index = 1;; ++index) {
        const char* rec = data + offset;
        // Fewer than 6 bytes left cannot hold a record's size and function fields, so running out
        // of data before the end record is an error.
        if (end - rec < 6) {
            error = QStringLiteral("the file ends before its end record");
            return false;
        }
        const std::size_t size = U_WMRRECSAFE_get(rec, end);
        // A size below 6 would let offset stall, a size of 0 looping forever; the message reports
        // the stored size as twice its 32-bit word count.
        if (size < 6) {
            error = QStringLiteral("record %1 at byte %2 has a size of %3 bytes, %4 left")
                        .arg(index)
                        .arg(offset)
                        .arg(2ull * at<std::uint32_t>(rec))
                        .arg(end - rec);
            return false;
        }
        const auto type = static_cast<std::uint8_t>(rec[4]);
        const auto minimum = kMinimumSize.find(type);
        // Types missing from the table have no minimum and go straight to play, which skips those
        // it does not handle.
        const bool shortRecord = minimum != kMinimumSize.end() && size < minimum->second;
        if (shortRecord || !play(rec, type, static_cast<std::uint32_t>(size), dc)) {
            error =
                QStringLiteral("record %1 (function 0x%2) at byte %3 is damaged")
                    .arg(index)
                    .arg(static_cast<unsigned>(at<std::uint16_t>(rec + 4)), 4, 16, QLatin1Char('0'))
                    .arg(offset);
            return false;
        }
        // Type 0 ends playback with success; it is checked after play, whose default case returns
        // true for it.
        if (type == 0x00) return true;
        // Every accepted size is at least 6, so each pass moves forward and the loop ends only at
        // the end record or an error.
        offset += size;
    }
}

}  // namespace zq2
