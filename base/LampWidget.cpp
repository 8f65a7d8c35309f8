/*
 * Draws a 14-pixel round lamp with its caption beneath it. The lit state is QAbstractButton's
 * checked state, so clicks and the space bar toggle a clickable lamp with no code of its own.
 * sizeHint and paintEvent share the lamp size and the captionShown_ flag.
 */
#include "base/LampWidget.h"

#include <QAccessible>
#include <QPainter>

namespace zq2 {

namespace {
constexpr int kLampSize = 14;
}

LampWidget::LampWidget(const QString& caption, const QColor& onColour, bool clickable,
                       QWidget* parent)
    : QAbstractButton(parent), onColour_(onColour) {
    setText(caption);
    setAccessibleName(caption);
    // Checkable makes the checked state the lamp's state and lets accessibility report it as a
    // check box.
    setCheckable(true);
    if (!clickable) {
        // A lamp that is not clickable takes no focus and lets mouse events pass through, so the
        // user cannot change it.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void LampWidget::setLit(bool on) {
    // An unchanged state returns early, so no change is announced.
    if (on == isChecked()) return;
    setChecked(on);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void LampWidget::setCaptionShown(bool shown) {
    captionShown_ = shown;
    updateGeometry();
    update();
}

QSize LampWidget::sizeHint() const {
    // The extra 2 pixels leave room for the 1-pixel outline. With a caption 40 pixels wide and 16
    // high, the hint is 44 by 34.
    if (!captionShown_) return {kLampSize + 2, kLampSize + 2};
    const QFontMetrics fm(font());
    return {std::max(kLampSize, fm.horizontalAdvance(text())) + 4, kLampSize + fm.height() + 4};
}

void LampWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The lamp is centred horizontally, 1 pixel below the top; the caption is drawn 2 pixels under
    // it.
    const QRect lamp((width() - kLampSize) / 2, 1, kLampSize, kLampSize);
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    // When unlit, the lamp is drawn in the button colour darkened, so it still stands out from the
    // background.
    p.setBrush(isChecked() ? onColour_ : palette().color(QPalette::Button).darker(115));
    p.drawEllipse(lamp);
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!captionShown_) return;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, lamp.bottom() + 2, width(), height() - lamp.bottom() - 2),
               Qt::AlignHCenter | Qt::AlignTop, text());
}

}  // namespace zq2
