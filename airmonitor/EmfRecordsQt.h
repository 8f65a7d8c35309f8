#pragma once
// Reading the fields of one enhanced-metafile record, bounded by the record, and the
// records that need more than a field or two.

#include <uemf.h>

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

namespace zq2 {

class MetaDc;

namespace emf {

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

inline QColor colour(U_COLORREF c) {
    return QColor(c.Red, c.Green, c.Blue);
}
inline QRectF rect(const U_RECTL& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// Whether `count` items of `each` bytes fit between `offset` and the record's end.
inline bool fits(std::uint32_t size, std::size_t offset, std::uint64_t count, std::size_t each) {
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

// The header: the frame in device pixels and the object table's size; false when the
// bytes are no enhanced metafile.
bool header(const Rec& rec, MetaDc& dc, QString& error);
// EXTTEXTOUTW, STRETCHDIBITS and EXTCREATEFONTINDIRECTW; false when damaged.
bool text(const Rec& rec, MetaDc& dc);
bool stretchDib(const Rec& rec, MetaDc& dc);
bool font(const Rec& rec, MetaDc& dc);

}  // namespace emf
}  // namespace zq2
