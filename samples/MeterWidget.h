#pragma once
// An analogue meter for one board input: scale 0..255 with one decimal and the unit
// "mV", a needle that turns cyan while data arrive, and a maximum-hold mark.

#include <qwt_dial.h>

#include <QColor>

namespace zq2 {

class MeterWidget : public QwtDial {
    Q_OBJECT
public:
    explicit MeterWidget(const QString& name, QWidget* parent = nullptr);
    // A received value: the needle goes there in cyan; the maximum-hold mark follows peaks.
    void showReading(double value);
    // Back to 0 with the neutral needle; the maximum-hold mark is cleared.
    void resetMeter();
    bool live() const { return live_; }
    double maximumHold() const { return maxHold_; }

protected:
    void drawScaleContents(QPainter* painter, const QPointF& center, double radius) const override;
    void drawNeedle(QPainter* painter, const QPointF& center, double radius, double direction,
                    QPalette::ColorGroup group) const override;

private:
    void colourNeedle(const QColor& colour);

    QString name_;
    bool live_ = false;
    double maxHold_ = kNoMaximum;
    static constexpr double kNoMaximum = -9999999;
};

}  // namespace zq2
