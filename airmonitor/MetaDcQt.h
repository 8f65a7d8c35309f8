#pragma once
// The drawing state a metafile's records act on (pen, brush, font, colours, text
// alignment, object table, window and viewport mapping, clip, saved states) and the
// drawing calls, onto a QPainter. Without a painter it only keeps the state: the
// reader's checking pass walks every record that way before anything is shown.

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <optional>
#include <vector>

class QPainter;

namespace zq2 {

struct MetaObject {
    enum Kind { Pen, Brush, Font, Other } kind = Pen;  // Other: kept in its slot, never drawn
    QPen pen;
    QBrush brush;
    QFont font;
    int escapement = 0;  // tenths of a degree, anticlockwise
    int charset = 0;
};

// The objects as GDI describes them. Colours are 0x00BBGGRR.
QColor metaColour(std::uint32_t colorref);
MetaObject makePen(std::uint32_t style, double width, QColor colour);
MetaObject makeBrush(std::uint32_t style, QColor colour, std::uint32_t hatch);
struct FontSpec {
    int height = 0;  // negative: the character height; positive: the cell height
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int escapement = 0;
    int charset = 0;
    QString face;
};
MetaObject makeFont(const FontSpec& spec);

class MetaDc {
public:
    // EMF: records in logical units mapped to device pixels, the frame (in device pixels) to
    // the target. WMF: the window (the placeable box until the file sets one) to the target.
    enum class Mapping { Device, Window };

    MetaDc(QPainter* painter, const QRectF& target, Mapping mapping);

    // EMF: the picture's frame in device pixels. WMF: the placeable box in logical units.
    void setFrame(const QRectF& frame);
    QRectF frame() const { return frame_; }
    // WMF: logical units per inch of the placeable header (0 when the file has none).
    void setUnitsPerInch(int units) { unitsPerInch_ = units; }
    int unitsPerInch() const { return unitsPerInch_; }
    // The window the file set first (WMF without a placeable header takes its size from it).
    std::optional<QRectF> firstWindow() const { return firstWindow_; }

    // Object table
    void setTableSize(std::size_t size) { objects_.assign(size, std::nullopt); }
    void createObject(std::size_t index, MetaObject object);
    // WMF places a new object in the lowest free slot.
    void createInFreeSlot(MetaObject object);
    void selectObject(std::size_t index);
    void selectStock(std::uint32_t id);
    void deleteObject(std::size_t index);

    // State
    void setMapMode(int mode) { s_.mapMode = mode; }
    void setWindowOrg(QPointF p) { s_.windowOrg = p; }
    void setWindowExt(QSizeF s);
    void setViewportOrg(QPointF p) { s_.viewportOrg = p; }
    void setViewportExt(QSizeF s) { s_.viewportExt = s; }
    void setBkMode(int mode) { s_.opaqueBk = mode == 2; }
    void setBkColor(QColor c) { s_.bkColor = c; }
    void setTextColor(QColor c) { s_.textColor = c; }
    void setTextAlign(unsigned align) { s_.textAlign = align; }
    void setPolyFillMode(int mode) { s_.fill = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill; }
    void moveTo(QPointF p) { s_.current = p; }
    void saveDc();
    void restoreDc(int relative);
    void intersectClip(const QRectF& logical);

    // Drawing, in logical units
    void lineTo(QPointF p);
    void polyline(const QPolygonF& points);
    void polygon(const QPolygonF& points);
    void polyPolygon(const std::vector<QPolygonF>& polygons);
    void rectangle(const QRectF& box);
    void ellipse(const QRectF& box);
    // Text at a reference point, aligned as the state says; `opaque` fills `box` first.
    void text(QPointF reference, const QString& text, const std::optional<QRectF>& box, bool opaque,
              bool clipped);
    void image(const QRectF& destination, const QImage& image, const QRectF& source);
    int fontCharset() const { return s_.charset; }

private:
    struct State {
        QPen pen{Qt::black, 0};
        QBrush brush{Qt::white};
        QFont font;
        int escapement = 0;
        int charset = 0;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        bool opaqueBk = true;
        unsigned textAlign = 0;
        Qt::FillRule fill = Qt::OddEvenFill;
        int mapMode = 1;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        bool windowSet = false;
        std::optional<QRectF> clip;  // in target coordinates
        QPointF current;
    };
    QTransform toTarget() const;
    void prepare();  // pen, brush, transform and clip onto the painter
    void applyClip();

    QPainter* p_;
    QRectF target_;
    Mapping mapping_;
    QRectF frame_{0, 0, 1, 1};
    int unitsPerInch_ = 0;
    std::optional<QRectF> firstWindow_;
    State s_;
    std::vector<State> saved_;
    std::vector<std::optional<MetaObject>> objects_;
};

// A device-independent bitmap (its info header and colour table, then the pixels) as an
// image; a null image when it is damaged or implausibly large.
QImage decodeDib(const char* info, std::size_t infoSize, const char* bits, std::size_t bitsSize);
// The length of a packed bitmap's info header and colour table; 0 when it does not fit.
std::size_t dibInfoSize(const char* dib, std::size_t size);

}  // namespace zq2
