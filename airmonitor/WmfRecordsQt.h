#pragma once
// Reading the fields of one Windows-metafile record (checked against the record's size
// before they are read) and the records that need more than a field or two.

#include <uwmf.h>

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <cstring>

namespace zq2 {

class MetaDc;

namespace wmf {

template <typename T>
T at(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline QColor colour(U_COLORREF c) {
    return QColor(c.Red, c.Green, c.Blue);
}
inline QRectF rect(const U_RECT16& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}
inline QPointF point(U_POINT16 p) {
    return QPointF(p.x, p.y);
}
inline QPolygonF points(const char* data, std::size_t count) {
    QPolygonF poly;
    poly.reserve(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i)
        poly << point(at<U_POINT16>(data + 4 * i));
    return poly;
}

// EXTTEXTOUT, TEXTOUT, CREATEFONTINDIRECT, POLYPOLYGON and STRETCHDIB; false when the
// record is damaged. Text is in the code page of the selected font.
bool text(const char* rec, std::uint32_t size, MetaDc& dc);
bool textOut(const char* rec, std::uint32_t size, MetaDc& dc);
bool font(const char* rec, std::uint32_t size, MetaDc& dc);
bool polyPolygon(const char* rec, std::uint32_t size, MetaDc& dc);
bool stretchDib(const char* rec, std::uint32_t size, MetaDc& dc);

}  // namespace wmf
}  // namespace zq2
