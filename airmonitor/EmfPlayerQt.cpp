// Enhanced metafiles: the header gives the frame and the object table's size; drawing
// records use 32- or 16-bit points in logical units.

#include <uemf.h>
#include <uemf_safe.h>

#include <cstring>

#include "airmonitor/EmfRecordsQt.h"
#include "airmonitor/MetaDcQt.h"
#include "airmonitor/MetaPlayersQt.h"

namespace zq2 {

namespace {

using namespace emf;

// Plays one record that passed the size checks; false when its contents are damaged.
bool play(const Rec& rec, std::uint32_t type, MetaDc& dc) {
    // Every case reads its fixed struct through Rec::get, so a field past the record's end reads
    // as zero, never beyond it.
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
            // A pen whose brush style is null draws nothing, so it becomes a null-style pen with
            // the same width and colour.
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
            // font rejects a record too short to hold its LOGFONT.
            return font(rec, dc);
        case U_EMR_SELECTOBJECT: {
            const std::uint32_t id = rec.get<U_EMRSELECTOBJECT>().ihObject;
            // Stock object IDs carry the U_STOCK_OBJECT bit; any other ID is an index into the
            // object table sized by the header's nHandles.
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
        // 16-bit polylines and polygons share one record layout; the type chooses between an open
        // and a closed shape.
        case U_EMR_POLYGON16: {
            const std::uint32_t n = rec.get<U_EMRPOLYLINE16>().cpts;
            const std::size_t at = offsetof(U_EMRPOLYLINE16, apts);
            // fits divides instead of multiplying, so a huge point count cannot overflow: with 8
            // bytes after `at` and n = 3 points of 4 bytes, 8 / 4 = 2 < 3 fails.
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
            // polyPolygons checks that the count array and every polygon's points stay inside the
            // record, and that the counts add up to no more than the total points.
            const bool ok = type == U_EMR_POLYPOLYGON16 ? polyPolygons<U_POINT16>(rec, polys)
                                                        : polyPolygons<U_POINTL>(rec, polys);
            if (!ok) return false;
            dc.polyPolygon(polys);
            break;
        }
        case U_EMR_RECTANGLE:
            // Rectangles and ellipses take their box corners as given, in logical units.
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
    // Setters and shape cases report success; only cases that return early can fail.
    return true;
}

}  // namespace

// Walks the records in order from byte 0, taking each one's length from its own size field. The
// first record must be a valid header, and playing stops successfully at the end record.
bool playEmf(const QByteArray& bytes, MetaDc& dc, QString& error) {
    const char* data = bytes.constData();
    const std::size_t total = static_cast<std::size_t>(bytes.size());
    std::size_t offset = 0;
    for (int index = 0;; ++index) {
        // This cannot wrap: offset only advances by sizes already checked against what is left.
        const std::size_t left = total - offset;
        // Too few bytes even for a record's type and size fields.
        if (left < sizeof(U_EMR)) {
            error = index == 0 ? QStringLiteral("not an enhanced metafile (file too short)")
                               : QStringLiteral("the file ends before its end record");
            return false;
        }
        const auto emr = Rec{data + offset, sizeof(U_EMR)}.get<U_EMR>();
        // A size must cover the type and size fields, be a multiple of 4 and fit in what is left.
        // A zero size would otherwise never advance the offset.
        if (emr.nSize < sizeof(U_EMR) || emr.nSize % 4 != 0 || emr.nSize > left) {
            // A bad first record that is not a header is reported as a non-metafile rather than as
            // a bad size.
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
        // Only the first record is checked as the header; it sets the frame and the object table's
        // size before any object is created.
        if (index == 0 && !header(rec, dc, error)) return false;
        // Types outside libUEMF's range are skipped unchecked; known types must pass
        // U_emf_record_safe before play reads them.
        const bool known = emr.iType >= U_EMR_MIN && emr.iType <= U_EMR_MAX;
        if (known && (!U_emf_record_safe(rec.p) || !play(rec, emr.iType, dc))) {
            error = QStringLiteral("record %1 (type %2) at byte %3 is damaged")
                        .arg(index)
                        .arg(emr.iType)
                        .arg(offset);
            return false;
        }
        // Any bytes after the end record are ignored.
        if (emr.iType == U_EMR_EOF) return true;
        offset += emr.nSize;
    }
}

}  // namespace zq2
