#pragma once
// Fills a metafile can hold as vectors: a linear gradient as a few solid strips of
// interpolated colour, a small bitmap with transparency as runs of opaque pixels.

#include <QColor>
#include <QGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <vector>

class QImage;

namespace zq2 {

struct ColourPiece {
    QPolygonF polygon;
    QColor colour;
};

// The gradient's colour at `t` (0 = start, 1 = stop), padded beyond both ends.
QColor gradientColour(const QGradientStops& stops, qreal t);

// `area` (device pixels) cut into strips across the gradient from `start` to `stop`,
// each filled with the colour at its middle.
std::vector<ColourPiece> gradientStrips(const QPainterPath& area, QPointF start, QPointF stop,
                                        const QGradientStops& stops);

struct PixelRun {
    QRect pixels;  // in the image's own pixels, one row high
    QColor colour;
};

// Rows of equal, mostly opaque pixels; pixels under half opacity are left out.
std::vector<PixelRun> opaqueRuns(const QImage& image);

// True when the four (or five, closed) points are the corners of an upright rectangle.
bool isUprightRectangle(const QPolygon& polygon);

}  // namespace zq2
