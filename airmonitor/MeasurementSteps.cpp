/*
 * Holds two steps shared by the sweep and the sampling: a beep and warning box when the switch is
 * used outside command mode, and the resets that open every run, clearing line sending, the
 * analysis selection and the graph's hint.
 */
#include "airmonitor/MeasurementSteps.h"

#include "airmonitor/AirMonitorState.h"
#include "airmonitor/AirSeams.h"
#include "airmonitor/GraphViews.h"
#include "base/Platform.h"
#include "base/SharedState.h"
#include "protocol/CommandQueue.h"

namespace zq2 {

void warnUnlessCommandMode(const SharedState& state, Platform& platform) {
    if (state.OperatingMode.load(std::memory_order_relaxed) == ModeCommand) return;
    platform.beep();
    platform.messageBox(kModeWarning, Text(), MessageButtons::Ok, MessageIcon::Warning);
}

void beginRun(CommandQueue& queue, AirMonitorState& air, GraphView& graph) {
    queue.LineSendActive = 0;
    queue.SendLineIndex = 0;
    air.AnalysisSelection = SelectionNone;
    graph.takeFocus();
    graph.setHint(Text());
}

}  // namespace zq2
