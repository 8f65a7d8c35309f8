/*
 * Turns fills that a vector metafile cannot express directly into plain solid pieces.
 * gradientColour interpolates between gradient stops. gradientStrips projects the area's bounding
 * box onto the gradient axis, slices it into bands across that axis and clips each band to the
 * area. Each band is coloured with gradientColour at its middle. opaqueRuns scans a bitmap row by
 * row into runs of identical pixels, and isUprightRectangle tests a polygon for an axis-aligned
 * box.
 */
#include "airmonitor/MetafileFillQt.h"

#include <QImage>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace zq2 {

namespace {

qreal dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

QColor mix(const QColor& a, const QColor& b, qreal f) {
    // Each channel is rounded to the nearest integer; for example, f = 0.25 between red 0 and red
    // 200 gives 50.
    auto lerp = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

}  // namespace

QColor gradientColour(const QGradientStops& stops, qreal t) {
    // An empty stop list yields black instead of reading first().
    if (stops.isEmpty()) return Qt::black;
    if (t <= stops.first().first) return stops.first().second;
    for (int i = 1; i < stops.size(); ++i) {
        // Stops are scanned in order, so they must be sorted by position; the first stop at or
        // past t closes the segment.
        if (t > stops[i].first) continue;
        const qreal span = stops[i].first - stops[i - 1].first;
        // Two stops at the same position give a zero span, and f = 1 then takes the later colour
        // as a hard edge. With stops at 0 and 0.5, t = 0.25 gives f = 0.5.
        const qreal f = span > 0 ? (t - stops[i - 1].first) / span : 1;
        return mix(stops[i - 1].second, stops[i].second, f);
    }
    return stops.last().second;
}

std::vector<ColourPiece> gradientStrips(const QPainterPath& area, QPointF start, QPointF stop,
                                        const QGradientStops& stops) {
    const QPointF d = stop - start;
    const qreal len2 = dot(d, d);
    const QRectF box = area.boundingRect();
    std::vector<ColourPiece> pieces;
    if (len2 < 1e-9) {  // no direction: one colour, the gradient's last
        for (const QPolygonF& p : area.toFillPolygons())
            pieces.push_back({p, stops.last().second});
        return pieces;
    }
    // Each corner is projected onto the axis in units of the start-stop length, so the strips
    // cover the whole box, even beyond t = 0 and t = 1.
    qreal tMin = 1e300, tMax = -1e300;
    for (QPointF c : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const qreal t = dot(c - start, d) / len2;
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
    }
    // About one strip per 4 pixels across, at most 32: smooth enough, few records.
    const qreal across = (tMax - tMin) * std::sqrt(len2);
    const int n = std::clamp(static_cast<int>(std::ceil(across / 4)), 1, 32);
    // Each band reaches farther than the box diagonal on both sides of the axis, so it crosses the
    // whole area wherever the axis lies.
    const qreal reach = std::hypot(box.width(), box.height()) + 2;
    const QPointF normal = QPointF(-d.y(), d.x()) / std::sqrt(len2) * reach;
    for (int i = 0; i < n; ++i) {
        // Neighbouring strips share their boundary t, so they meet without gaps.
        const qreal t0 = tMin + (tMax - tMin) * i / n;
        const qreal t1 = tMin + (tMax - tMin) * (i + 1) / n;
        const QPointF p0 = start + d * t0, p1 = start + d * t1;
        QPainterPath band;
        band.addPolygon(QPolygonF({p0 - normal, p1 - normal, p1 + normal, p0 + normal}));
        band.closeSubpath();
        const QColor colour = gradientColour(stops, (t0 + t1) / 2);
        // Intersecting can split a band into several polygons, and each becomes its own piece with
        // the band's colour.
        for (const QPolygonF& p : area.intersected(band).toFillPolygons())
            pieces.push_back({p, colour});
    }
    return pieces;
}

std::vector<PixelRun> opaqueRuns(const QImage& image) {
    // Converting to ARGB32 lets every row be read as QRgb words, whatever the source format.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<PixelRun> runs;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width();) {
            // A pixel under alpha 128 is skipped and also ends any run.
            if (qAlpha(row[x]) < 128) {
                ++x;
                continue;
            }
            int end = x + 1;
            // A run grows only while pixels match exactly, alpha included.
            while (end < argb.width() && row[end] == row[x])
                ++end;
            runs.push_back({QRect(x, y, end - x, 1), QColor::fromRgba(row[x])});
            x = end;
        }
    }
    return runs;
}

bool isUprightRectangle(const QPolygon& p) {
    // A closed polygon repeats its first point, so that point is dropped and the four corners are
    // checked.
    if (p.size() == 5 && p.first() == p.last()) return isUprightRectangle(p.mid(0, 4));
    if (p.size() != 4) return false;
    // across means the edges go horizontal, vertical, horizontal, vertical; down is the same walk
    // starting with a vertical edge, so either corner order is accepted.
    const bool across = p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() &&
                        p[3].x() == p[0].x();
    const bool down = p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() &&
                      p[3].y() == p[0].y();
    return across || down;
}

}  // namespace zq2
