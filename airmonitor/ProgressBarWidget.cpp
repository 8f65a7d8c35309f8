/*
 * Paints a dark, bordered bar whose fill shows the value's share of min..max, clamped to 0..1,
 * either as lit LED segments or as a single marker. Each setter stores its value and schedules a
 * repaint.
 */
#include "airmonitor/ProgressBarWidget.h"

#include <QPainter>
#include <algorithm>

namespace zq2 {

ProgressBarWidget::ProgressBarWidget(const QString& hint, QWidget* parent) : QWidget(parent) {
    setToolTip(hint);
    setAccessibleName(hint);
    setMinimumHeight(14);
}

void ProgressBarWidget::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    update();
}

void ProgressBarWidget::setValue(int value) {
    if (value == value_) return;
    value_ = value;
    update();
}

void ProgressBarWidget::setLed(bool led) {
    led_ = led;
    update();
}

void ProgressBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(0x20, 0x20, 0x20));
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawRect(r);
    // At least 1, so an empty or inverted range does not divide by zero.
    const int span = std::max(1, max_ - min_);
    const double share = std::clamp(double(value_ - min_) / span, 0.0, 1.0);
    const QRect inner = r.adjusted(2, 2, -1, -1);
    if (led_) {
        constexpr int kSegments = 30;
        const double w = double(inner.width()) / kSegments;
        // Rounded to the nearest segment: a share of 0.5 lights 15 of the 30.
        const int lit = static_cast<int>(share * kSegments + 0.5);
        for (int i = 0; i < kSegments; ++i) {
            // Each segment is w wide minus 2 pixels, which leaves a dark gap before the next.
            const QRectF seg(inner.left() + i * w, inner.top(), w - 2, inner.height());
            p.fillRect(seg, i < lit ? QColor(0x30, 0xE0, 0x40) : QColor(0x18, 0x40, 0x1C));
        }
    } else {
        // The 6-pixel marker's left edge travels over the width minus 6, so at share 1 it ends at
        // the inner right edge.
        const int x = inner.left() + static_cast<int>(share * (inner.width() - 6));
        p.fillRect(QRect(x, inner.top(), 6, inner.height()), QColor(0x30, 0xE0, 0x40));
    }
}

}  // namespace zq2
