#pragma once
// The air monitor as one object: the two measurements, their shared state, the
// graph pop-up menu's options, the title fields, and what the window's page
// changes, the model choice and the module's level answers do to them.

#include <memory>

#include "airmonitor/AirMonitorState.h"
#include "airmonitor/AirTitles.h"
#include "airmonitor/FrequencySweep.h"
#include "airmonitor/GraphAnnotation.h"
#include "airmonitor/TimeSampling.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

enum class AirPage { Frequency = 0, Time = 1 };

class AirMonitor : public ProtocolHooks {
public:
    struct Views {
        SweepPageView& sweepPage;
        SpectrumGraphView& spectrum;
        SamplingPageView& samplingPage;
        TimeGraphView& timeGraph;
        TitleFieldsView& titles;
        StatusBarView& status;
        MeasurementShell& shell;
    };

    AirMonitor(SharedState& state, CommandQueue& queue, Platform& platform,
               const RouteSource& route, const GraphColors& colours, Views views);

    AirMonitorState& data() { return air_; }
    FrequencySweep& sweep() { return sweep_; }
    TimeSampling& sampling() { return sampling_; }
    AirTitles& titles() { return titles_; }
    const GraphOptions& options() const { return options_; }

    // ProtocolHooks: RA and RS answers feed the running measurement.
    void levelMeasured(int level, bool raw) override;

    // The air monitor's sub-page changed (both measurements stop first).
    void airPageChanged(AirPage now);
    // Resets of the main page change.
    void resetMeasuringStation();
    void showTimeChannel(int channel);
    void setThreshold(AirPage page, int dbm);
    // A model was chosen in the model list.
    void modelChosen();

    // Graph pop-up menu: zoom on the graph of the page shown, looks, line options.
    void zoomOut();   // F10, 75 percent
    void zoomIn();    // F11, 125 percent
    void undoZoom();  // F12
    void setThreeD(bool on);
    void setLedBar(bool led);
    void toggleCentreLine();
    void toggleAnalysisLine();
    // The colours changed: both graphs, their bars and points against the thresholds.
    void applyColours();

private:
    GraphView* graphShown();

    SharedState& state_;
    CommandQueue& queue_;
    Views views_;
    const GraphColors& colours_;
    AirMonitorState air_;
    GraphOptions options_;
    FrequencySweep sweep_;
    TimeSampling sampling_;
    AirTitles titles_;
};

}  // namespace zq2
