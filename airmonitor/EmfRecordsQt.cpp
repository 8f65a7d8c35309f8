// The enhanced-metafile records that carry more than a field or two.

#include "airmonitor/EmfRecordsQt.h"

#include "airmonitor/MetaDcQt.h"

namespace zq2::emf {

bool header(const Rec& rec, MetaDc& dc, QString& error) {
    // The type, the minimum header size and the EMF signature must all match.
    if (rec.get<U_EMR>().iType != U_EMR_HEADER || rec.size < U_SIZE_EMRHEADER_MIN ||
        rec.get<U_EMRHEADER>().dSignature != U_ENHMETA_SIGNATURE) {
        error = QStringLiteral("not an enhanced metafile (no EMF header)");
        return false;
    }
    const auto h = rec.get<U_EMRHEADER>();
    // The frame is in 0.01 mm; the reference device's size gives pixels per mm.
    const double dpmmX = h.szlMillimeters.cx > 0 && h.szlDevice.cx > 0
                             ? double(h.szlDevice.cx) / h.szlMillimeters.cx
                             : 96 / 25.4;
    // Example: a device of 1920 px across 508 mm gives 3.78 px/mm. A frame 10000 wide, in 0.01 mm,
    // is 100 mm, or 378 px. With no usable device size, 96 dpi (about 3.78 px/mm) is assumed.
    const double dpmmY = h.szlMillimeters.cy > 0 && h.szlDevice.cy > 0
                             ? double(h.szlDevice.cy) / h.szlMillimeters.cy
                             : 96 / 25.4;
    const QRectF frame = rect(h.rclFrame);
    if (frame.width() > 0 && frame.height() > 0)
        dc.setFrame(QRectF(frame.left() * dpmmX / 100, frame.top() * dpmmY / 100,
                           frame.width() * dpmmX / 100, frame.height() * dpmmY / 100));
    else
        dc.setFrame(rect(h.rclBounds).adjusted(0, 0, 1, 1));
    dc.setTableSize(h.nHandles);
    return true;
}

bool text(const Rec& rec, MetaDc& dc) {
    const auto r = rec.get<U_EMREXTTEXTOUTW>();
    const U_EMRTEXT& t = r.emrtext;
    // The string is UTF-16, 2 bytes per character, at offString from the record's start; it must
    // lie inside the record.
    if (!fits(rec.size, t.offString, t.nChars, 2)) return false;
    QString str(static_cast<int>(t.nChars), Qt::Uninitialized);
    std::memcpy(str.data(), rec.p + t.offString, std::size_t{t.nChars} * 2);
    std::optional<QRectF> box;
    const std::size_t rectAt = offsetof(U_EMREXTTEXTOUTW, emrtext) + sizeof(U_EMRTEXT);
    // The optional rectangle follows the fixed text struct unless U_ETO_NO_RECT is set; a
    // rectangle with zero width or height is treated as none.
    if (!(t.fOptions & U_ETO_NO_RECT) && fits(rec.size, rectAt, 1, sizeof(U_RECTL))) {
        const QRectF r2 = rect(rec.get<U_RECTL>(rectAt));
        if (r2.width() != 0 && r2.height() != 0) box = r2;
    }
    dc.text(QPointF(t.ptlReference.x, t.ptlReference.y), str, box, (t.fOptions & U_ETO_OPAQUE) != 0,
            (t.fOptions & U_ETO_CLIPPED) != 0);
    return true;
}

bool stretchDib(const Rec& rec, MetaDc& dc) {
    const auto r = rec.get<U_EMRSTRETCHDIBITS>();
    // Both the bitmap header and the pixels are counted in bytes, so each is checked with an item
    // size of 1.
    if (!fits(rec.size, r.offBmiSrc, r.cbBmiSrc, 1) ||
        !fits(rec.size, r.offBitsSrc, r.cbBitsSrc, 1))
        return false;
    const QImage image =
        decodeDib(rec.p + r.offBmiSrc, r.cbBmiSrc, rec.p + r.offBitsSrc, r.cbBitsSrc);
    dc.image(QRectF(r.Dest.x, r.Dest.y, r.cDest.x, r.cDest.y), image,
             QRectF(r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y));
    return true;
}

bool font(const Rec& rec, MetaDc& dc) {
    // Without this check a short record would yield a zeroed LOGFONT, and the font would be
    // created from nothing.
    if (rec.size < offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw) + sizeof(U_LOGFONT)) return false;
    const auto r = rec.get<U_EMREXTCREATEFONTINDIRECTW>();
    const U_LOGFONT& lf = r.elfw.elfLogFont;
    int n = 0;
    // The face name need not be null-terminated; it ends at the first zero or after U_LF_FACESIZE
    // units.
    while (n < U_LF_FACESIZE && lf.lfFaceName[n])
        ++n;
    FontSpec spec{lf.lfHeight,         lf.lfWeight,
                  lf.lfItalic != 0,    lf.lfUnderline != 0,
                  lf.lfStrikeOut != 0, lf.lfEscapement,
                  lf.lfCharSet,        QString::fromUtf16(lf.lfFaceName, n)};
    dc.createObject(r.ihFont, makeFont(spec));
    return true;
}

}  // namespace zq2::emf
