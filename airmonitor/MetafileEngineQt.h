/*
 * A paint engine that records QPainter calls into the MetafilePicture passed to its constructor.
 * The engine holds that picture by reference, so the picture must outlive it. Between draw calls,
 * the pen, brush, font, transform and opacity fields keep the painter state the engine was last
 * given. clip_ starts empty and clipDirty_ starts true.
 */
#pragma once
// The paint engine behind MetafileDevice: turns QPainter calls into metafile shapes in
// device pixels. What a metafile cannot hold as vectors (radial gradients, textures)
// is drawn into a bitmap of just that piece.

#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>
#include <optional>

#include "airmonitor/MetafilePicture.h"

namespace zq2 {

class MetafileEngine : public QPaintEngine {
public:
    // Declaring every feature makes QPainter pass gradients, transforms and the other advanced
    // drawing to these overrides rather than emulating them itself.
    explicit MetafileEngine(MetafilePicture& out) : QPaintEngine(AllFeatures), out_(out) {}

    bool begin(QPaintDevice*) override;
    bool end() override { return true; }
    // User is the engine type Qt sets aside for custom engines.
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawPoints(const QPointF* points, int count) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override;

private:
    // Takes the same variant MetaShape holds, so a line, fill, text or image item can each be
    // passed.
    void add(decltype(MetaShape::item) item);
    void fillPath(const QPainterPath& path);
    void fillGradient(const QPainterPath& device);
    void strokePath(const QPainterPath& path);
    void paintAsImage(const QPainterPath& path);
    void addImage(const QRect& target, const QImage& image);
    QColor flat(const QColor& colour) const;
    MetaPen metaPen() const;
    bool clippedAway();

    MetafilePicture& out_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
    qreal opacity_ = 1;
    bool clipDirty_ = true;
    std::optional<QRect> clip_;
};

}  // namespace zq2
