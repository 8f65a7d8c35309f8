/*
 * A QPaintEngine that turns painter calls into MetaShape entries (lines, filled polygons, text and
 * images) in out_, with all coordinates mapped to the device and rounded to integers. updateState
 * copies the painter's pen, brush, font, transform and opacity. The clip is recomputed lazily as a
 * device rectangle, and each added shape carries the clip current at that moment. Colours are
 * flattened over white, because metafiles have no alpha. Solid fills and logical linear gradients
 * become polygons, other brushes are rasterised through paintAsImage, and small transparent images
 * become runs of rectangles.
 */
#include "airmonitor/MetafileEngineQt.h"

#include <QPainter>
#include <QTextItem>
#include <cmath>

#include "airmonitor/MetafileFillQt.h"

namespace zq2 {

namespace {

QPolygon rounded(const QPolygonF& p) {
    // toPolygon rounds each coordinate to the nearest integer, because the shapes hold integer
    // device points.
    return p.toPolygon();
}

// Qt's weights (0..99, normal 50, bold 75) as metafile font weights (normal 400, bold 700).
int metaWeight(int qtWeight) {
    // Integer division rounds down to whole hundreds: 50 gives (600 - 200 + 50) / 100 * 100 = 400
    // and 75 gives 700. The result is kept between 100 and 900.
    return std::clamp((qtWeight * 12 - 200 + 50) / 100 * 100, 100, 900);
}

}  // namespace

bool MetafileEngine::begin(QPaintDevice*) {
    setActive(true);
    // Marks the clip dirty so the first drawn shape reads the painter's clip.
    clipDirty_ = true;
    return true;
}

void MetafileEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
    if (flags & DirtyFont) font_ = state.font();
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyOpacity) opacity_ = state.opacity();
    // A transform change also invalidates the clip, because clip_ is kept in device coordinates
    // derived from the combined transform.
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled | DirtyTransform))
        clipDirty_ = true;
}

// The clip as a device rectangle (clips here are rectangles: plot canvas and scales);
// true when nothing of the next shape can show.
bool MetafileEngine::clippedAway() {
    if (clipDirty_) {
        clipDirty_ = false;
        clip_.reset();
        // Without clipping, clip_ stays empty and nothing counts as clipped away.
        if (painter()->hasClipping()) {
            const QRectF r = painter()->combinedTransform().mapRect(painter()->clipBoundingRect());
            // The clip's bounding box is mapped to the device and intersected with the picture
            // area. An empty result means the shape cannot show.
            clip_ = r.toAlignedRect() & QRect(QPoint(0, 0), out_.size);
        }
    }
    return clip_ && clip_->isEmpty();
}

void MetafileEngine::add(decltype(MetaShape::item) item) {
    // The shape takes clip_ as it stands, so the drawing entry points call clippedAway() first to
    // bring it up to date.
    out_.shapes.push_back({std::move(item), clip_});
}

// A colour with the painter's opacity applied over white: metafiles have no alpha.
// Fully transparent gives an invalid colour ("nothing drawn").
QColor MetafileEngine::flat(const QColor& colour) const {
    // The colour's alpha is multiplied by the painter's opacity. For example, blue at full alpha
    // with opacity 0.5 blends each channel halfway toward 255, giving (128, 128, 255).
    const qreal a = colour.alphaF() * opacity_;
    if (!colour.isValid() || a <= 0) return QColor();
    auto over = [a](int c) { return static_cast<int>(std::lround(c * a + 255 * (1 - a))); };
    return QColor(over(colour.red()), over(colour.green()), over(colour.blue()));
}

MetaPen MetafileEngine::metaPen() const {
    MetaPen p;
    // Without a pen or pen brush, the default-constructed MetaPen is returned.
    if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush) return p;
    const QBrush& b = pen_.brush();
    p.colour =
        flat(b.gradient() && !b.gradient()->stops().isEmpty() ? b.gradient()->stops().first().second
                                                              : pen_.color());
    // A non-cosmetic width is scaled by the square root of the area scale. Scaling both axes by 2
    // gives a determinant of 4 and a factor of 2, so width 0.75 becomes 1.5, rounded to 2. The
    // width is always at least 1.
    const qreal scale = pen_.isCosmetic() ? 1 : std::sqrt(std::abs(transform_.determinant()));
    p.width = std::max(1, static_cast<int>(std::lround(pen_.widthF() * scale)));
    // Wide pens are solid only in the simple pen records.
    p.style = p.width > 1 ? Qt::SolidLine : pen_.style();
    return p;
}

void MetafileEngine::drawPath(const QPainterPath& path) {
    if (clippedAway()) return;
    fillPath(path);
}

void MetafileEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    // Fewer than two points draw nothing. In polyline mode, only the outline is drawn, even if a
    // brush is set.
    if (clippedAway() || count < 2) return;
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points, points + count)));
    if (mode == PolylineMode) {
        strokePath(path);
        return;
    }
    path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    fillPath(path);
}

void MetafileEngine::drawLines(const QLineF* lines, int count) {
    if (clippedAway()) return;
    const MetaPen pen = metaPen();
    if (!pen.colour.isValid()) return;
    for (int i = 0; i < count; ++i) {
        // Each line is mapped to the device and its endpoints are rounded separately.
        const QLineF l = transform_.map(lines[i]);
        add(MetaLine{QPolygon(QVector<QPoint>{l.p1().toPoint(), l.p2().toPoint()}), pen});
    }
}

void MetafileEngine::drawRects(const QRectF* rects, int count) {
    if (clippedAway()) return;
    for (int i = 0; i < count; ++i) {
        QPainterPath path;
        path.addRect(rects[i]);
        fillPath(path);
    }
}

void MetafileEngine::drawPoints(const QPointF* points, int count) {
    if (clippedAway()) return;
    const MetaPen pen = metaPen();
    if (!pen.colour.isValid()) return;
    for (int i = 0; i < count; ++i) {
        const QPoint p = transform_.map(points[i]).toPoint();
        // A point becomes a filled square, pen-width wide, with its top-left corner at the point.
        // The closed QPolygon has five points, and mid(0, 4) keeps the four corners.
        const QRect r(p, QSize(pen.width, pen.width));
        add(MetaFill{{QPolygon(r, true).mid(0, 4)}, MetaPen{}, pen.colour, true});
    }
}

void MetafileEngine::fillPath(const QPainterPath& path) {
    const QPainterPath device = transform_.map(path);
    const Qt::BrushStyle style = brush_.style();
    // solid covers every brush style except no brush, gradients and textures, so hatch and dense
    // patterns are filled in their plain colour. A linear gradient is handled here only in logical
    // mode; other coordinate modes go through paintAsImage.
    const bool solid = style != Qt::NoBrush && !brush_.gradient() && style != Qt::TexturePattern;
    const bool linear = style == Qt::LinearGradientPattern &&
                        brush_.gradient()->coordinateMode() == QGradient::LogicalMode;
    if (style != Qt::NoBrush && !solid && !linear) {
        paintAsImage(path);
        return;
    }
    MetaPen pen = metaPen();
    const QList<QPolygonF> polygons = device.toSubpathPolygons();
    const bool oneClosed = polygons.size() == 1 && polygons[0].isClosed();
    // With no brush and a single closed subpath, one polygon record with the pen and no fill draws
    // the outline. Open or multiple subpaths fall through to strokePath at the end.
    if (style == Qt::NoBrush && oneClosed && pen.colour.isValid()) {  // an outline: no fill
        add(MetaFill{{rounded(polygons[0])}, pen, QColor(), false});
        return;
    }
    if (linear) {
        fillGradient(device);
    } else if (solid && flat(brush_.color()).isValid()) {
        MetaFill fill;
        for (const QPolygonF& p : polygons)
            fill.polygons.push_back(rounded(p));
        fill.brush = flat(brush_.color());
        // The rectangle flag is set only for one upright rectangle without an outline. pen is read
        // here, before the swap below.
        fill.rectangle = fill.polygons.size() == 1 && isUprightRectangle(fill.polygons[0]) &&
                         !pen.colour.isValid();
        // A single closed outline is drawn by the polygon itself.
        if (oneClosed) std::swap(fill.pen, pen);
        add(std::move(fill));
    }
    // Strokes the untransformed path, since strokePath maps it itself.
    if (pen.colour.isValid()) strokePath(path);
}

void MetafileEngine::fillGradient(const QPainterPath& device) {
    // linear has already established that the brush style is LinearGradientPattern.
    const auto* g = static_cast<const QLinearGradient*>(brush_.gradient());
    // The brush's own transform is applied first, then the painter's, taking the gradient's start
    // and end points into device coordinates.
    const QTransform toDevice = brush_.transform() * transform_;
    // gradientStrips splits the device path into pieces; each piece's polygon is filled in its own
    // flattened colour, and fully transparent pieces are skipped.
    for (const ColourPiece& piece : gradientStrips(device, toDevice.map(g->start()),
                                                   toDevice.map(g->finalStop()), g->stops())) {
        const QColor colour = flat(piece.colour);
        if (!colour.isValid()) continue;
        const QPolygon p = rounded(piece.polygon);
        add(MetaFill{{p}, MetaPen{}, colour, isUprightRectangle(p)});
    }
}

void MetafileEngine::strokePath(const QPainterPath& path) {
    const MetaPen pen = metaPen();
    if (!pen.colour.isValid()) return;
    // toSubpathPolygons(transform_) maps each subpath to the device. Single-point subpaths are
    // skipped.
    for (const QPolygonF& p : path.toSubpathPolygons(transform_))
        if (p.size() > 1) add(MetaLine{rounded(p), pen});
}

// Shapes with fills a metafile cannot hold: the piece drawn into a bitmap.
void MetafileEngine::paintAsImage(const QPainterPath& path) {
    // The margin adds the pen width plus one pixel around the path's bounds, so the stroke is not
    // cut off at the bitmap's edge.
    const int margin = static_cast<int>(std::ceil(pen_.widthF())) + 1;
    QRect area = transform_.map(path).boundingRect().toAlignedRect().adjusted(-margin, -margin,
                                                                              margin, margin);
    // The bitmap covers only the part inside the clip, or inside the picture when there is no
    // clip.
    area &= clip_.value_or(QRect(QPoint(0, 0), out_.size));
    if (area.isEmpty()) return;
    // The bitmap starts fully transparent, so only the painted shape is opaque when addImage
    // handles it.
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.translate(-area.topLeft());
    // The combined transform maps logical coordinates to device coordinates and then shifts area's
    // top-left corner to the bitmap's origin.
    p.setTransform(transform_, true);
    p.setRenderHints(painter()->renderHints());
    p.setOpacity(opacity_);
    p.setPen(pen_);
    p.setBrush(brush_);
    p.drawPath(path);
    p.end();
    addImage(area, image);
}

void MetafileEngine::drawTextItem(const QPointF& p, const QTextItem& item) {
    if (clippedAway() || item.text().isEmpty()) return;
    MetaText text;
    text.colour = flat(pen_.color());
    if (!text.colour.isValid() || pen_.style() == Qt::NoPen) return;
    const QFont& f = item.font();
    const qreal scale = std::sqrt(std::abs(transform_.determinant()));
    // Without a pixel size, the point size is converted at 96 dpi: 9 pt gives 12 px. The size is
    // then scaled like a pen width.
    const qreal pixels = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96 / 72;
    text.origin = transform_.map(p).toPoint();
    text.text = item.text();
    text.family = f.family();
    text.pixelSize = std::max(1, static_cast<int>(std::lround(pixels * scale)));
    text.weight = metaWeight(f.weight());
    text.italic = f.italic();
    // Device y grows downwards, so a turn to the left has a negative sine here.
    text.angle = static_cast<int>(
        std::lround(std::atan2(-transform_.m12(), transform_.m11()) * 1800 / M_PI));
    add(std::move(text));
}

void MetafileEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) {
    // A pixmap is converted to an image and takes the same path as images.
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
}

void MetafileEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                               Qt::ImageConversionFlags) {
    if (clippedAway() || image.isNull()) return;
    // Under rotation or shear, the source part is scaled to r's size and used as a texture brush
    // anchored at r's corner. The rectangle is then painted through paintAsImage with no pen. The
    // brush and pen are put back afterwards.
    if (transform_.type() > QTransform::TxScale) {  // turned: drawn by a raster painter
        QPainterPath path;
        path.addRect(r);
        const QBrush keep = brush_;
        QImage piece = image.copy(sr.toAlignedRect()).scaled(r.size().toSize());
        brush_ = QBrush(piece);
        brush_.setTransform(QTransform::fromTranslate(r.x(), r.y()));
        const QPen keepPen = pen_;
        pen_ = Qt::NoPen;
        paintAsImage(path);
        brush_ = keep;
        pen_ = keepPen;
        return;
    }
    // Under translation or scaling only, the target rectangle maps straight to the device.
    addImage(transform_.mapRect(r).toAlignedRect(), image.copy(sr.toAlignedRect()));
}

// A small picture with transparency (a marker) becomes runs of filled rectangles; any
// other is stored as an opaque bitmap, transparent parts over white.
void MetafileEngine::addImage(const QRect& target, const QImage& image) {
    // Images with alpha of at most 4096 pixels take this branch. opaqueRuns yields each run's
    // colour and pixel rectangle.
    if (image.hasAlphaChannel() && image.width() * image.height() <= 64 * 64) {
        // sx and sy scale image pixels to target pixels: an 8×8 image in a 16×16 target gives 2,
        // so a run at x 3 that is 2 wide fills target x + 6 with width 4.
        const qreal sx = qreal(target.width()) / image.width();
        const qreal sy = qreal(target.height()) / image.height();
        for (const PixelRun& run : opaqueRuns(image)) {
            const QColor colour = flat(run.colour);
            if (!colour.isValid()) continue;
            const QRectF cell(target.x() + run.pixels.x() * sx, target.y() + run.pixels.y() * sy,
                              run.pixels.width() * sx, run.pixels.height() * sy);
            // The closed polygon from the rectangle has five points, and mid(0, 4) keeps the four
            // corners.
            const QPolygon corners = QPolygonF(cell).toPolygon().mid(0, 4);
            add(MetaFill{{corners}, MetaPen{}, colour, true});
        }
        return;
    }
    QImage opaque(image.size(), QImage::Format_RGB32);
    // Transparent parts end up white, since the stored bitmap has no alpha.
    opaque.fill(Qt::white);
    QPainter p(&opaque);
    p.setOpacity(opacity_);
    p.drawImage(0, 0, image);
    p.end();
    add(MetaImage{target, opaque});
}

}  // namespace zq2
