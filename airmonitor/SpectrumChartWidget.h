#pragma once
// SpectrumChart: the level bars, coloured bar by bar, with the peak bars behind
// them, one slot per channel from the baseline -140 dBm.

#include <array>

#include "airmonitor/AirChartWidget.h"
#include "airmonitor/AirMonitorState.h"

namespace zq2 {

class BarsItem;

class SpectrumChartWidget : public AirChartWidget, public SpectrumGraphView {
    Q_OBJECT
public:
    explicit SpectrumChartWidget(QWidget* parent = nullptr);

    // A click on bar k of the level bars (peak = of the peak bars).
    std::function<void(int channel, bool peak)> onBarClicked;

    // SpectrumGraphView
    void setLevelBar(int channel, double level, Colour colour) override;
    void setPeakBar(int channel, double level) override;
    void setBarWidth(int percent) override;
    void applyColours(const GraphColors& colours) override;

    double levelBar(int channel) const;
    double peakBar(int channel) const;
    QColor levelColour(int channel) const;
    // The canvas pixel at the middle of a bar's top.
    QPoint barTop(int channel, bool peak) const;

protected:
    bool pointClicked(const QPointF& pos) override;
    double bottomStep(double min, double max) const override;

private:
    BarsItem* levels_;
    BarsItem* peaks_;
};

}  // namespace zq2
