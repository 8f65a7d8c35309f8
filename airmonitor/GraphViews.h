#pragma once
// The two air-monitor graphs as the toolkit draws them, and what the logic tells
// them. Values are levels in dBm; a point's colour is chosen by the logic.

#include "airmonitor/GraphColors.h"
#include "base/Text.h"

namespace zq2 {

class GraphView {
public:
    virtual ~GraphView() = default;
    // Title lines 0..2.
    virtual void setTitleLine(int line, const Text& text) = 0;
    virtual void setHint(const Text& hint) = 0;
    virtual void takeFocus() = 0;
    // Horizontal axis range; forgets any zoom.
    virtual void setBottomAxis(double min, double max) = 0;
    // Zooms the horizontal axis about its centre (125 in, 75 out); undo returns to the range.
    virtual void zoomPercent(int percent) = 0;
    virtual void undoZoom() = 0;
    // Flat or 3D look.
    virtual void setThreeD(bool on) = 0;
    // Background gradient and the colours the series take as a whole.
    virtual void applyColours(const GraphColors& colours) = 0;
    // Redraws the series, then the threshold line, the centre mark and the cross-hair.
    virtual void repaint() = 0;
};

// The spectrum graph: level bars coloured bar by bar, peak bars behind them.
class SpectrumGraphView : public virtual GraphView {
public:
    virtual void setLevelBar(int channel, double level, Colour colour) = 0;
    virtual void setPeakBar(int channel, double level) = 0;
    virtual void setBarWidth(int percent) = 0;
};

// The time graph: one area series, each point coloured on its own.
class TimeGraphView : public virtual GraphView {
public:
    virtual void setTracePoint(int point, double level, Colour colour) = 0;
    virtual void setMarkersVisible(bool visible) = 0;
    virtual void setAreaLinesVisible(bool visible) = 0;
};

}  // namespace zq2
