#pragma once
// Steps the frequency sweep and the time sampling share: the switch refused outside
// command mode, and the first steps of every run.

namespace zq2 {

class CommandQueue;
class GraphView;
class Platform;
struct AirMonitorState;
struct SharedState;

// The switch was clicked: outside command mode it beeps and asks for command mode.
void warnUnlessCommandMode(const SharedState& state, Platform& platform);
// A run begins: a file transfer's line sending ends, no analysis line is selected, and
// the graph takes the keys without a hint.
void beginRun(CommandQueue& queue, AirMonitorState& air, GraphView& graph);

}  // namespace zq2
