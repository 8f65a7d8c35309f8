/*
 * Builds the meter on QwtDial as a read-only 0..255 dial over a 270-degree arc. The first reading
 * after construction or reset swaps in a cyan needle, and maxHold_ keeps the highest reading. The
 * name is drawn with the cached scale contents, while the reading and the red maximum mark are
 * redrawn with each needle.
 */
#include "samples/MeterWidget.h"

#include <qwt_dial_needle.h>
#include <qwt_round_scale_draw.h>
#include <qwt_scale_map.h>

#include <QPainter>

namespace zq2 {

MeterWidget::MeterWidget(const QString& name, QWidget* parent) : QwtDial(parent), name_(name) {
    setAccessibleName(name.trimmed());
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setLineWidth(3);
    setFrameShadow(QwtDial::Sunken);
    setScale(0, 255);
    setScaleArc(45, 315);
    setScaleMaxMajor(6);
    setScaleMaxMinor(5);
    setWrapping(false);
    colourNeedle(palette().color(QPalette::Button));
    setValue(0);
    setMinimumSize(130, 130);
}

void MeterWidget::colourNeedle(const QColor& colour) {
    setNeedle(
        new QwtDialSimpleNeedle(QwtDialSimpleNeedle::Arrow, true, colour, colour.darker(150)));
}

void MeterWidget::showReading(double value) {
    // The needle is replaced only on the first reading, not on every one.
    if (!live_) {
        live_ = true;
        colourNeedle(QColor(0x00, 0xFF, 0xFF));
    }
    maxHold_ = std::max(maxHold_, value);
    setValue(value);
    setAccessibleDescription(QStringLiteral("%1 mV").arg(value, 0, 'f', 1));
    update();
}

void MeterWidget::resetMeter() {
    live_ = false;
    // kNoMaximum lies below the scale minimum 0, so drawNeedle omits the mark until the next
    // reading.
    maxHold_ = kNoMaximum;
    colourNeedle(palette().color(QPalette::Button));
    setValue(0);
    setAccessibleDescription(QStringLiteral("0.0 mV"));
    update();
}

void MeterWidget::drawScaleContents(QPainter* painter, const QPointF& center, double radius) const {
    // The name sits in a band from 0.55 to 0.25 radius above the centre.
    const QRectF nameBox(center.x() - radius, center.y() - radius * 0.55, 2 * radius, radius * 0.3);
    painter->setPen(palette().color(QPalette::Text));
    painter->drawText(nameBox, Qt::AlignCenter, name_.trimmed());
}

void MeterWidget::drawNeedle(QPainter* painter, const QPointF& center, double radius,
                             double direction, QPalette::ColorGroup group) const {
    // Drawn before the dial's own needle, so the needle lies on top of the mark.
    if (maxHold_ >= minimum()) {
        // The mark sits where the needle would point at the kept maximum.
        const double markDirection = scaleMap().transform(maxHold_) + 270.0;
        QwtDialSimpleNeedle mark(QwtDialSimpleNeedle::Ray, false, Qt::red);
        mark.setWidth(2);
        mark.draw(painter, center, radius, 360.0 - markDirection, group);
    }
    // The reading is drawn with the needle: the dial keeps its scale contents in a cache.
    const QRectF valueBox(center.x() - radius, center.y() + radius * 0.3, 2 * radius, radius * 0.3);
    painter->setPen(palette().color(QPalette::Text));
    painter->drawText(valueBox, Qt::AlignCenter, QStringLiteral("%1 mV").arg(value(), 0, 'f', 1));
    QwtDial::drawNeedle(painter, center, radius, direction, group);
}

}  // namespace zq2
