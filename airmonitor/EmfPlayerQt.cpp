// Enhanced metafiles: the header gives the frame and the object table's size; drawing
// records use 32- or 16-bit points in logical units.

#include <uemf.h>
#include <uemf_safe.h>

#include <cstring>

#include "airmonitor/MetaDcQt.h"
#include "airmonitor/MetaPlayersQt.h"

namespace zq2 {

namespace {

// One record; a field read past its end reads as zero, never beyond the record.
struct Rec {
    const char* p;
    std::uint32_t size;
    template <typename T>
    T get(std::size_t at = 0) const {
        T v{};
        if (at < size) std::memcpy(&v, p + at, std::min<std::size_t>(sizeof v, size - at));
        return v;
    }
};

QColor colour(U_COLORREF c) {
    return QColor(c.Red, c.Green, c.Blue);
}
QRectF rect(const U_RECTL& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// Whether `count` items of `each` bytes fit between `offset` and the record's end.
bool fits(std::uint32_t size, std::size_t offset, std::uint64_t count, std::size_t each) {
    return offset <= size && count <= (size - offset) / each;
}

template <typename Point>
QPolygonF points(const Rec& record, std::size_t offset, std::uint32_t count) {
    QPolygonF poly;
    poly.reserve(static_cast<int>(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto p = record.get<Point>(offset + i * sizeof(Point));
        poly << QPointF(p.x, p.y);
    }
    return poly;
}

// Polygons of a poly-polygon record: counts after the fixed part, then the points.
template <typename Point>
bool polyPolygons(const Rec& rec, std::vector<QPolygonF>& out) {
    const auto r = rec.get<U_EMRPOLYPOLYGON16>();  // same layout for 32-bit points
    const std::size_t countsAt = offsetof(U_EMRPOLYPOLYGON16, aPolyCounts);
    if (!fits(rec.size, countsAt, r.nPolys, 4)) return false;
    std::size_t at = countsAt + std::size_t{r.nPolys} * 4;
    if (!fits(rec.size, at, r.cpts, sizeof(Point))) return false;
    std::uint64_t used = 0;
    for (std::uint32_t i = 0; i < r.nPolys; ++i) {
        const auto n = rec.get<std::uint32_t>(countsAt + i * 4);
        used += n;
        if (used > r.cpts) return false;
        out.push_back(points<Point>(rec, at, n));
        at += std::size_t{n} * sizeof(Point);
    }
    return true;
}

bool header(const Rec& rec, MetaDc& dc, QString& error) {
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
    if (!fits(rec.size, t.offString, t.nChars, 2)) return false;
    QString str(static_cast<int>(t.nChars), Qt::Uninitialized);
    std::memcpy(str.data(), rec.p + t.offString, std::size_t{t.nChars} * 2);
    std::optional<QRectF> box;
    const std::size_t rectAt = offsetof(U_EMREXTTEXTOUTW, emrtext) + sizeof(U_EMRTEXT);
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
    if (rec.size < offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw) + sizeof(U_LOGFONT)) return false;
    const auto r = rec.get<U_EMREXTCREATEFONTINDIRECTW>();
    const U_LOGFONT& lf = r.elfw.elfLogFont;
    int n = 0;
    while (n < U_LF_FACESIZE && lf.lfFaceName[n])
        ++n;
    FontSpec spec{lf.lfHeight,         lf.lfWeight,
                  lf.lfItalic != 0,    lf.lfUnderline != 0,
                  lf.lfStrikeOut != 0, lf.lfEscapement,
                  lf.lfCharSet,        QString::fromUtf16(lf.lfFaceName, n)};
    dc.createObject(r.ihFont, makeFont(spec));
    return true;
}

// Plays one record that passed the size checks; false when its contents are damaged.
bool play(const Rec& rec, std::uint32_t type, MetaDc& dc) {
    switch (type) {
        case U_EMR_SETMAPMODE:
            dc.setMapMode(rec.get<U_EMRSETMAPMODE>().iMode);
            break;
        case U_EMR_SETWINDOWORGEX: {
            const auto p = rec.get<U_EMRSETWINDOWORGEX>().ptlOrigin;
            dc.setWindowOrg(QPointF(p.x, p.y));
            break;
        }
        case U_EMR_SETWINDOWEXTEX: {
            const auto s = rec.get<U_EMRSETWINDOWEXTEX>().szlExtent;
            dc.setWindowExt(QSizeF(s.cx, s.cy));
            break;
        }
        case U_EMR_SETVIEWPORTORGEX: {
            const auto p = rec.get<U_EMRSETVIEWPORTORGEX>().ptlOrigin;
            dc.setViewportOrg(QPointF(p.x, p.y));
            break;
        }
        case U_EMR_SETVIEWPORTEXTEX: {
            const auto s = rec.get<U_EMRSETVIEWPORTEXTEX>().szlExtent;
            dc.setViewportExt(QSizeF(s.cx, s.cy));
            break;
        }
        case U_EMR_SETBKMODE:
            dc.setBkMode(rec.get<U_EMRSETBKMODE>().iMode);
            break;
        case U_EMR_SETBKCOLOR:
            dc.setBkColor(colour(rec.get<U_EMRSETBKCOLOR>().crColor));
            break;
        case U_EMR_SETTEXTCOLOR:
            dc.setTextColor(colour(rec.get<U_EMRSETTEXTCOLOR>().crColor));
            break;
        case U_EMR_SETTEXTALIGN:
            dc.setTextAlign(rec.get<U_EMRSETTEXTALIGN>().iMode);
            break;
        case U_EMR_SETPOLYFILLMODE:
            dc.setPolyFillMode(static_cast<int>(rec.get<U_EMRSETPOLYFILLMODE>().iMode));
            break;
        case U_EMR_CREATEPEN: {
            const auto r = rec.get<U_EMRCREATEPEN>();
            dc.createObject(
                r.ihPen, makePen(r.lopn.lopnStyle, r.lopn.lopnWidth.x, colour(r.lopn.lopnColor)));
            break;
        }
        case U_EMR_EXTCREATEPEN: {
            const auto r = rec.get<U_EMREXTCREATEPEN>();
            const bool hidden = r.elp.elpBrushStyle == U_BS_NULL;
            dc.createObject(r.ihPen, makePen(hidden ? U_PS_NULL : r.elp.elpPenStyle, r.elp.elpWidth,
                                             colour(r.elp.elpColor)));
            break;
        }
        case U_EMR_CREATEBRUSHINDIRECT: {
            const auto r = rec.get<U_EMRCREATEBRUSHINDIRECT>();
            dc.createObject(r.ihBrush, makeBrush(r.lb.lbStyle, colour(r.lb.lbColor), r.lb.lbHatch));
            break;
        }
        case U_EMR_EXTCREATEFONTINDIRECTW:
            return font(rec, dc);
        case U_EMR_SELECTOBJECT: {
            const std::uint32_t id = rec.get<U_EMRSELECTOBJECT>().ihObject;
            if (id & U_STOCK_OBJECT)
                dc.selectStock(id);
            else
                dc.selectObject(id);
            break;
        }
        case U_EMR_DELETEOBJECT:
            dc.deleteObject(rec.get<U_EMRDELETEOBJECT>().ihObject);
            break;
        case U_EMR_MOVETOEX: {
            const auto p = rec.get<U_EMRMOVETOEX>().ptl;
            dc.moveTo(QPointF(p.x, p.y));
            break;
        }
        case U_EMR_LINETO: {
            const auto p = rec.get<U_EMRLINETO>().ptl;
            dc.lineTo(QPointF(p.x, p.y));
            break;
        }
        case U_EMR_POLYLINE16:
        case U_EMR_POLYGON16: {
            const std::uint32_t n = rec.get<U_EMRPOLYLINE16>().cpts;
            const std::size_t at = offsetof(U_EMRPOLYLINE16, apts);
            if (!fits(rec.size, at, n, sizeof(U_POINT16))) return false;
            const QPolygonF poly = points<U_POINT16>(rec, at, n);
            type == U_EMR_POLYGON16 ? dc.polygon(poly) : dc.polyline(poly);
            break;
        }
        case U_EMR_POLYLINE:
        case U_EMR_POLYGON: {
            const std::uint32_t n = rec.get<U_EMRPOLYLINE>().cptl;
            const std::size_t at = offsetof(U_EMRPOLYLINE, aptl);
            if (!fits(rec.size, at, n, sizeof(U_POINTL))) return false;
            const QPolygonF poly = points<U_POINTL>(rec, at, n);
            type == U_EMR_POLYGON ? dc.polygon(poly) : dc.polyline(poly);
            break;
        }
        case U_EMR_POLYPOLYGON16:
        case U_EMR_POLYPOLYGON: {
            std::vector<QPolygonF> polys;
            const bool ok = type == U_EMR_POLYPOLYGON16 ? polyPolygons<U_POINT16>(rec, polys)
                                                        : polyPolygons<U_POINTL>(rec, polys);
            if (!ok) return false;
            dc.polyPolygon(polys);
            break;
        }
        case U_EMR_RECTANGLE:
            dc.rectangle(rect(rec.get<U_EMRRECTANGLE>().rclBox));
            break;
        case U_EMR_ELLIPSE:
            dc.ellipse(rect(rec.get<U_EMRELLIPSE>().rclBox));
            break;
        case U_EMR_EXTTEXTOUTW:
            return text(rec, dc);
        case U_EMR_STRETCHDIBITS:
            return stretchDib(rec, dc);
        case U_EMR_SAVEDC:
            dc.saveDc();
            break;
        case U_EMR_RESTOREDC:
            dc.restoreDc(rec.get<U_EMRRESTOREDC>().iRelative);
            break;
        case U_EMR_INTERSECTCLIPRECT:
            dc.intersectClip(rect(rec.get<U_EMRINTERSECTCLIPRECT>().rclClip));
            break;
        default:
            break;  // records this picture does not need are skipped
    }
    return true;
}

}  // namespace

bool playEmf(const QByteArray& bytes, MetaDc& dc, QString& error) {
    const char* data = bytes.constData();
    const std::size_t total = static_cast<std::size_t>(bytes.size());
    std::size_t offset = 0;
    for (int index = 0;; ++index) {
        const std::size_t left = total - offset;
        if (left < sizeof(U_EMR)) {
            error = index == 0 ? QStringLiteral("not an enhanced metafile (file too short)")
                               : QStringLiteral("the file ends before its end record");
            return false;
        }
        const auto emr = Rec{data + offset, sizeof(U_EMR)}.get<U_EMR>();
        if (emr.nSize < sizeof(U_EMR) || emr.nSize % 4 != 0 || emr.nSize > left) {
            error = index == 0 && emr.iType != U_EMR_HEADER
                        ? QStringLiteral("not an enhanced metafile (no EMF header)")
                        : QStringLiteral("record %1 at byte %2 has a size of %3 bytes, %4 left")
                              .arg(index)
                              .arg(offset)
                              .arg(emr.nSize)
                              .arg(left);
            return false;
        }
        const Rec rec{data + offset, emr.nSize};
        if (index == 0 && !header(rec, dc, error)) return false;
        const bool known = emr.iType >= U_EMR_MIN && emr.iType <= U_EMR_MAX;
        if (known && (!U_emf_record_safe(rec.p) || !play(rec, emr.iType, dc))) {
            error = QStringLiteral("record %1 (type %2) at byte %3 is damaged")
                        .arg(index)
                        .arg(emr.iType)
                        .arg(offset);
            return false;
        }
        if (emr.iType == U_EMR_EOF) return true;
        offset += emr.nSize;
    }
}

}  // namespace zq2
