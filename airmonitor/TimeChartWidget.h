#pragma once
// TimeChart: the area series TimeTrace over the sample points, each point coloured
// on its own, with 3 × 3 circle markers and optional boundary lines.

#include "airmonitor/AirChartWidget.h"
#include "airmonitor/AirMonitorState.h"

namespace zq2 {

class TraceItem;

class TimeChartWidget : public AirChartWidget, public TimeGraphView {
    Q_OBJECT
public:
    explicit TimeChartWidget(QWidget* parent = nullptr);

    // A click on point k of the trace.
    std::function<void(int point)> onPointClicked;

    // TimeGraphView
    void setTracePoint(int point, double level, Colour colour) override;
    void setMarkersVisible(bool visible) override;
    void setAreaLinesVisible(bool visible) override;
    void applyColours(const GraphColors& colours) override;

    double tracePoint(int point) const;
    QColor pointColour(int point) const;
    bool markersVisible() const;
    // The canvas pixel just below point k's marker.
    QPoint pointPixel(int point) const;

protected:
    bool pointClicked(const QPointF& pos) override;

private:
    TraceItem* trace_;
};

}  // namespace zq2
