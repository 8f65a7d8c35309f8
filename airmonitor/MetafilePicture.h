#pragma once
// A chart as the metafile writers take it: shapes in device pixels, each with its pen,
// brush or colour and the clip rectangle it was drawn under, in drawing order.

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QVector>
#include <optional>
#include <variant>
#include <vector>

namespace zq2 {

// An invalid colour stands for "no pen" / "no brush".
struct MetaPen {
    QColor colour;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
};

struct MetaLine {
    QPolygon points;
    MetaPen pen;
};

// One or more polygons filled together (alternate rule); `rectangle` when the only
// polygon is an axis-aligned rectangle given by its four corners.
struct MetaFill {
    QVector<QPolygon> polygons;
    MetaPen pen;
    QColor brush;
    bool rectangle = false;
};

// A text run, drawn left-aligned from `origin` on its baseline.
struct MetaText {
    QPoint origin;
    QString text;
    QString family;
    int pixelSize = 12;
    int weight = 400;  // 100..900 as the metafile fonts count it
    bool italic = false;
    int angle = 0;  // tenths of a degree, counter-clockwise
    QColor colour;
};

struct MetaImage {
    QRect target;
    QImage image;  // opaque RGB32
};

struct MetaShape {
    std::variant<MetaLine, MetaFill, MetaText, MetaImage> item;
    std::optional<QRect> clip;
};

struct MetafilePicture {
    QSize size;
    std::vector<MetaShape> shapes;
};

}  // namespace zq2
