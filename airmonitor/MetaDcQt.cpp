/*
 * Plays metafile records onto a QPainter through one mutable State. Records set the pen, brush,
 * font, colours, alignment and window/viewport mapping. Each drawing call first runs prepare(),
 * which puts the clip (in target pixels), the toTarget() transform, the pen and the brush onto the
 * painter. Objects sit in a fixed table of optional slots and are created, selected into the state
 * and deleted by index. saveDc and restoreDc push and pop whole State copies. With a null painter,
 * drawing returns early while state still changes.
 */
#include "airmonitor/MetaDcQt.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zq2 {

MetaDc::MetaDc(QPainter* painter, const QRectF& target, Mapping mapping)
    : p_(painter), target_(target), mapping_(mapping) {
    // This is the same 12-pixel size the stock fonts reset to below.
    s_.font.setPixelSize(12);
    // Shapes land on whole pixels as on screen; text keeps its smoothing.
    if (p_) p_->setRenderHint(QPainter::Antialiasing, false);
}

void MetaDc::setFrame(const QRectF& frame) {
    // An empty or inverted frame is ignored, keeping the last one (1 by 1 at first), so toTarget
    // never divides by zero.
    if (frame.width() > 0 && frame.height() > 0) frame_ = frame;
}

void MetaDc::setWindowExt(QSizeF size) {
    if (size.width() == 0 || size.height() == 0) return;  // would divide by zero
    s_.windowExt = size;
    s_.windowSet = true;
    // Only the first window is remembered; later ones change only the mapping.
    if (!firstWindow_) firstWindow_ = QRectF(s_.windowOrg, size);
}

QTransform MetaDc::toTarget() const {
    QTransform t;
    if (mapping_ == Mapping::Window) {
        const QRectF window = s_.windowSet ? QRectF(s_.windowOrg, s_.windowExt) : frame_;
        t.translate(target_.left(), target_.top());
        // Example: a window of (0,0) 1000 by 500 onto a target at (10,10) of 500 by 250 maps the
        // point (1000,500) to (500,250) after the 0.5 scale, then to (510,260).
        t.scale(target_.width() / window.width(), target_.height() / window.height());
        t.translate(-window.left(), -window.top());
        return t;
    }
    // Device pixels to the target, after logical units to device pixels.
    t.translate(target_.left(), target_.top());
    t.scale(target_.width() / frame_.width(), target_.height() / frame_.height());
    t.translate(-frame_.left(), -frame_.top());
    t.translate(s_.viewportOrg.x(), s_.viewportOrg.y());
    // Only modes 7 and 8 scale by viewport over window extent. Other modes, including the default
    // 1, take one logical unit as one device pixel before the frame scaling.
    const bool scaled = s_.mapMode == 7 || s_.mapMode == 8;  // isotropic, anisotropic
    if (scaled && s_.windowExt.width() != 0 && s_.windowExt.height() != 0)
        t.scale(s_.viewportExt.width() / s_.windowExt.width(),
                s_.viewportExt.height() / s_.windowExt.height());
    t.translate(-s_.windowOrg.x(), -s_.windowOrg.y());
    return t;
}

void MetaDc::applyClip() {
    if (!p_) return;
    // The clip is set under an identity transform because s_.clip is in target pixels. setClipRect
    // replaces any earlier clip.
    p_->resetTransform();
    p_->setClipRect(s_.clip.value_or(target_));
}

void MetaDc::prepare() {
    if (!p_) return;
    applyClip();
    p_->setTransform(toTarget());
    p_->setPen(s_.pen);
    p_->setBrush(s_.brush);
}

void MetaDc::createObject(std::size_t index, MetaObject object) {
    // An out-of-range index is ignored, and creating into a used slot replaces its object.
    if (index < objects_.size()) objects_[index] = std::move(object);
}

void MetaDc::createInFreeSlot(MetaObject object) {
    // When no slot is free, the object is not stored.
    for (auto& slot : objects_) {
        if (!slot) {
            slot = std::move(object);
            return;
        }
    }
}

void MetaDc::selectObject(std::size_t index) {
    if (index >= objects_.size() || !objects_[index]) return;
    const MetaObject& o = *objects_[index];
    switch (o.kind) {
        case MetaObject::Pen:
            s_.pen = o.pen;
            break;
        case MetaObject::Brush:
            s_.brush = o.brush;
            break;
        case MetaObject::Font:
            s_.font = o.font;
            s_.escapement = o.escapement;
            s_.charset = o.charset;
            break;
        case MetaObject::Other:
            break;
    }
}

void MetaDc::selectStock(std::uint32_t id) {
    static const QColor greys[] = {Qt::white, QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80),
                                   QColor(0x40, 0x40, 0x40), Qt::black};
    // The top bit is cleared first. Then 0 to 4 pick a brush from white to black, 5 gives no
    // brush, 6 and 7 give white and black cosmetic pens, and 8 gives no pen. 10 to 0x11, except
    // 0xF, reset the font. Other values change nothing.
    const std::uint32_t n = id & 0x7FFFFFFF;
    if (n <= 4) s_.brush = QBrush(greys[n]);
    if (n == 5) s_.brush = Qt::NoBrush;
    if (n == 6) s_.pen = QPen(Qt::white, 0);
    if (n == 7) s_.pen = QPen(Qt::black, 0);
    if (n == 8) s_.pen = Qt::NoPen;
    if (n >= 10 && n <= 0x11 && n != 0xF) {
        s_.font = QFont();
        s_.font.setPixelSize(12);
        s_.escapement = 0;
        s_.charset = 0;
    }
}

void MetaDc::deleteObject(std::size_t index) {
    if (index < objects_.size()) objects_[index].reset();
}

void MetaDc::saveDc() {
    // At most 4096 states are kept, and further saves are ignored.
    if (saved_.size() < 4096) saved_.push_back(s_);
}

void MetaDc::restoreDc(int relative) {
    // Negative: that many states back; positive: the numbered saved state.
    const long long n = static_cast<long long>(saved_.size());
    // With 3 saved, -1 gives keep 2, restoring saved_[2] and popping it. 1 gives keep 0, restoring
    // the first and emptying the stack. Zero or an out-of-range value changes nothing.
    const long long keep = relative < 0 ? n + relative : static_cast<long long>(relative) - 1;
    if (relative == 0 || keep < 0 || keep >= n) return;
    s_ = saved_[static_cast<std::size_t>(keep)];
    saved_.resize(static_cast<std::size_t>(keep));
    applyClip();
}

void MetaDc::intersectClip(const QRectF& logical) {
    const QRectF mapped = toTarget().mapRect(logical.normalized());
    // The rectangle is mapped with the current transform and intersected with the current clip
    // (the target when none), so the clip only shrinks until a restoreDc.
    s_.clip = s_.clip.value_or(target_).intersected(mapped);
    applyClip();
}

void MetaDc::lineTo(QPointF p) {
    if (p_) {
        prepare();
        p_->drawLine(s_.current, p);
    }
    // The current point moves even without a painter, so the checking pass keeps the same state as
    // a drawn one.
    s_.current = p;
}

void MetaDc::polyline(const QPolygonF& points) {
    if (!p_) return;
    prepare();
    p_->drawPolyline(points);
}

void MetaDc::polygon(const QPolygonF& points) {
    if (!p_) return;
    prepare();
    p_->drawPolygon(points, s_.fill);
}

void MetaDc::polyPolygon(const std::vector<QPolygonF>& polygons) {
    if (!p_) return;
    prepare();
    QPainterPath path;
    path.setFillRule(s_.fill);
    for (const QPolygonF& poly : polygons) {
        path.addPolygon(poly);
        // Closing each polygon inside one path lets the fill rule act across all of them, so inner
        // rings can cut holes.
        path.closeSubpath();
    }
    p_->drawPath(path);
}

void MetaDc::rectangle(const QRectF& box) {
    if (!p_) return;
    prepare();
    p_->drawRect(box.normalized());
}

void MetaDc::ellipse(const QRectF& box) {
    if (!p_) return;
    prepare();
    p_->drawEllipse(box.normalized());
}

void MetaDc::text(QPointF reference, const QString& str, const std::optional<QRectF>& box,
                  bool opaque, bool clipped) {
    if (!p_) return;
    prepare();
    const QTransform t = toTarget();
    if (box && opaque) p_->fillRect(box->normalized(), s_.bkColor);
    // Text is drawn upright in target pixels, its size scaled with the picture.
    const double scale = std::sqrt(std::abs(t.determinant()));
    QFont font = s_.font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(s_.font.pixelSize() * scale))));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(str);
    double dx = 0, dy = 0;
    // With both bits of 6 set the text is centred, with 2 alone it is right-aligned, otherwise
    // left. 0x18 puts the baseline at the point, 8 the bottom, and otherwise ascent moves the top
    // there.
    if ((s_.textAlign & 6) == 6)
        dx = -width / 2;  // centre
    else if (s_.textAlign & 2)
        dx = -width;  // right
    if ((s_.textAlign & 0x18) == 0x18)
        dy = 0;  // baseline
    else if (s_.textAlign & 8)
        dy = -metrics.descent();  // bottom
    else
        dy = metrics.ascent();  // top
    const QPointF at = t.map(reference);
    const std::optional<QRectF> clip =
        box && clipped ? std::optional(t.mapRect(*box)) : std::nullopt;
    p_->resetTransform();
    if (clip) p_->setClipRect(*clip, Qt::IntersectClip);
    p_->translate(at);
    // Escapement is anticlockwise in tenths of a degree, while the painter's rotation runs
    // clockwise on screen, hence the sign.
    p_->rotate(-s_.escapement / 10.0);
    const QRectF back(dx, dy - metrics.ascent(), width, metrics.height());
    // The cell behind the text is filled only when the opaque box has not already been filled.
    if (s_.opaqueBk && !(box && opaque)) p_->fillRect(back, s_.bkColor);
    p_->setFont(font);
    p_->setPen(s_.textColor);
    p_->drawText(QPointF(dx, dy), str);
}

void MetaDc::image(const QRectF& destination, const QImage& img, const QRectF& source) {
    if (!p_ || img.isNull()) return;
    prepare();
    // The destination is mapped by hand and the transform reset, so the image is drawn
    // axis-aligned in target pixels even when the mapping flips an axis.
    const QRectF to = toTarget().mapRect(destination.normalized());
    p_->resetTransform();
    p_->drawImage(to, img, source.normalized());
}

}  // namespace zq2
