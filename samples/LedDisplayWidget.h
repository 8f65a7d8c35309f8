#pragma once
// A scrolling LED display: the text is drawn once into a glyph raster in the tool's
// font, each raster pixel becomes a lit dot, and a timer moves the text one dot to the
// left per step interval, round and round. Unlit dots show on a black background.

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "samples/Bulletin.h"

namespace zq2 {

class LedDisplayWidget : public QWidget, public LedDisplayView {
    Q_OBJECT
public:
    static constexpr int kRows = 18;     // font height in dots
    static constexpr int kDotPitch = 3;  // pixels from one dot to the next
    static constexpr int kDotSize = 2;

    explicit LedDisplayWidget(const QString& name, QWidget* parent = nullptr);

    // LedDisplayView
    void setLitColour(std::uint32_t bgr) override;
    void setStepInterval(int step) override;
    void showText(const Text& text) override;
    void clearDisplay() override;

    const QString& text() const { return text_; }
    QColor litColour() const { return lit_; }
    bool scrolling() const { return timer_.isActive(); }
    int stepInterval() const { return timer_.interval(); }
    // One scrolling step, as the timer does it.
    void step();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int columns() const { return width() / kDotPitch; }
    void buildRaster();
    void buildLitStrip();
    void buildDarkField();
    void describe();

    QString text_;
    QColor lit_;
    QImage raster_;     // one bit per dot of the text, kRows high
    QPixmap litStrip_;  // the text's lit dots, transparent elsewhere
    QPixmap dark_;      // background and unlit dots for the widget's size
    int offset_ = 0;    // steps scrolled since the text entered at the right edge
    QTimer timer_;
};

}  // namespace zq2
