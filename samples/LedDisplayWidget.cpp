/*
 * Draws the scrolling LED display from three cached images: a grayscale glyph raster of the text,
 * a strip of lit dots made from it, and a field of unlit dots sized to the widget. New text
 * rebuilds raster and strip, a new colour only the strip, a resize only the field. Painting blits
 * the field, then the strip at the current offset.
 */
#include "samples/LedDisplayWidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "base/QtText.h"

namespace zq2 {

namespace {

const QColor kDarkDot(0x00, 0x80, 0x80);  // teal
const QColor kBackground(Qt::black);

QColor fromBgr(std::uint32_t bgr) {
    // Low byte is red, next green, third blue: 0x0000FF gives pure red, 0xFF0000 pure blue.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

LedDisplayWidget::LedDisplayWidget(const QString& name, QWidget* parent)
    : QWidget(parent), lit_(fromBgr(kLedStartColour)) {
    setAccessibleName(name);
    // Declared opaque because paintEvent covers the whole widget with the dark field.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumHeight(kRows * kDotPitch + 4);
    timer_.setInterval(kLedStartStep);
    connect(&timer_, &QTimer::timeout, this, &LedDisplayWidget::step);
    buildRaster();
}

QSize LedDisplayWidget::sizeHint() const {
    return {480, kRows * kDotPitch + 4};
}

void LedDisplayWidget::setLitColour(std::uint32_t bgr) {
    lit_ = fromBgr(bgr);
    buildLitStrip();
    update();
}

void LedDisplayWidget::setStepInterval(int step) {
    timer_.setInterval(std::max(step, 1));
}

void LedDisplayWidget::showText(const Text& text) {
    text_ = qs(text);
    offset_ = 0;
    buildRaster();
    timer_.start();
    describe();
    update();
}

void LedDisplayWidget::clearDisplay() {
    timer_.stop();
    text_.clear();
    offset_ = 0;
    buildRaster();
    describe();
    update();
}

void LedDisplayWidget::describe() {
    setAccessibleDescription(text_);
}

void LedDisplayWidget::step() {
    // Round and round: the text enters at the right edge and leaves at the left.
    const int span = columns() + raster_.width();
    // The offset wraps once the last text column has passed the left edge: 160 columns and
    // 100-pixel-wide text repeat every 260 steps.
    offset_ = span > 0 ? (offset_ + 1) % span : 0;
    update();
}

void LedDisplayWidget::buildRaster() {
    if (text_.isEmpty()) {
        raster_ = QImage();
        litStrip_ = QPixmap();
        return;
    }
    QFont font = QWidget::font();
    // Glyphs 16 pixels high in the 18-row raster, without antialiasing so pixels are close to on
    // or off.
    font.setPixelSize(kRows - 2);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const int width = std::max(1, metrics.horizontalAdvance(text_));
    raster_ = QImage(width, kRows, QImage::Format_Grayscale8);
    raster_.fill(0);
    QPainter p(&raster_);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, width, kRows), Qt::AlignLeft | Qt::AlignVCenter, text_);
    p.end();
    buildLitStrip();
}

void LedDisplayWidget::buildLitStrip() {
    if (raster_.isNull()) return;
    QPixmap strip(raster_.width() * kDotPitch, kRows * kDotPitch);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setPen(Qt::NoPen);
    p.setBrush(lit_);
    for (int y = 0; y < raster_.height(); ++y) {
        const uchar* line = raster_.constScanLine(y);
        for (int x = 0; x < raster_.width(); ++x) {
            // Pixels brighter than 0x60 become a 2 x 2 dot on a 3-pixel pitch; the rest stay
            // transparent so the unlit dots show through.
            if (line[x] > 0x60) p.drawRect(x * kDotPitch, y * kDotPitch, kDotSize, kDotSize);
        }
    }
    litStrip_ = strip;
}

void LedDisplayWidget::buildDarkField() {
    dark_ = QPixmap(size());
    dark_.fill(kBackground);
    QPainter p(&dark_);
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkDot);
    // Rows are centred vertically with the same top that paintEvent uses, so lit dots land exactly
    // on unlit ones.
    const int top = (height() - kRows * kDotPitch) / 2;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < columns(); ++x)
            p.drawRect(x * kDotPitch, top + y * kDotPitch, kDotSize, kDotSize);
    }
}

void LedDisplayWidget::resizeEvent(QResizeEvent*) {
    buildDarkField();
}

void LedDisplayWidget::paintEvent(QPaintEvent*) {
    if (dark_.size() != size()) buildDarkField();
    QPainter p(this);
    p.drawPixmap(0, 0, dark_);
    if (litStrip_.isNull()) return;
    // Two blits per step: the unlit field, then the visible part of the text's dots.
    const int top = (height() - kRows * kDotPitch) / 2;
    // At offset 0 the strip starts just past the right edge; each step moves it one pitch left,
    // and at offset = columns its first dot reaches x = 0.
    const int x = (columns() - offset_) * kDotPitch;
    p.drawPixmap(x, top, litStrip_);
}

}  // namespace zq2
