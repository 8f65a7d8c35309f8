/*
 * Ties the frequency sweep, the time sampling and the title actions to one shared level store
 * (air_) and one set of graph options (options_). Both are handed to the two measurements by
 * reference, so they must be declared before sweep_ and sampling_ to exist when those are
 * constructed. The page switch stops both measurements and records the page in ScreenContext. The
 * zoom actions and title writing read that value to find the graph shown, and menu options are
 * stored and then pushed to both graphs.
 */
#include "airmonitor/AirMonitor.h"

namespace zq2 {

AirMonitor::AirMonitor(SharedState& state, CommandQueue& queue, Platform& platform,
                       const RouteSource& route, const GraphColors& colours, Views views)
    : state_(state),
      queue_(queue),
      views_(views),
      colours_(colours),
      sweep_(state, air_, queue, platform, route, views.shell, views.sweepPage, views.spectrum,
             colours, options_),
      sampling_(state, air_, queue, platform, route, views.shell, views.status, views.samplingPage,
                views.timeGraph, colours, options_),
      titles_(state, views.titles, views.spectrum, views.timeGraph) {}

void AirMonitor::levelMeasured(int level, bool raw) {
    // Every level reply goes to both measurements. Only the sweep receives the raw flag.
    sweep_.levelReply(level, raw);
    sampling_.levelReply(level);
}

void AirMonitor::airPageChanged(AirPage now) {
    // Both measurements stop before the context changes, so neither keeps running on a page that
    // is no longer shown.
    sweep_.turnOff();
    sampling_.turnOff();
    if (now == AirPage::Frequency) {
        queue_.CommandOut({u"@SIOF"});
        state_.ScreenContext = ContextFrequencyDomain;
        views_.status.setStatusText(3, Text());
        // Each page starts again at a threshold of -100, the same value the threshold slider is
        // created with.
        setThreshold(AirPage::Frequency, -100);
    } else {
        state_.ScreenContext = ContextTimeDomain;
        setThreshold(AirPage::Time, -100);
    }
    views_.shell.setRoutePanelVisible(true);
}

void AirMonitor::resetMeasuringStation() {
    sweep_.resetStation();
}

void AirMonitor::showTimeChannel(int channel) {
    sampling_.showChannel(channel);
}

void AirMonitor::setThreshold(AirPage page, int dbm) {
    if (page == AirPage::Frequency) {
        sweep_.setThreshold(dbm);
    } else {
        sampling_.setThreshold(dbm);
    }
}

void AirMonitor::modelChosen() {
    sweep_.modelChosen();
    sampling_.modelChosen();
}

GraphView* AirMonitor::graphShown() {
    // Any context other than the two air-monitor pages yields null, so the zoom actions below do
    // nothing there.
    switch (state_.ScreenContext.load(std::memory_order_relaxed)) {
        case ContextFrequencyDomain:
            return &views_.spectrum;
        case ContextTimeDomain:
            return &views_.timeGraph;
        default:
            return nullptr;
    }
}

void AirMonitor::zoomOut() {
    // 75 percent shrinks the zoom and 125 percent enlarges it, with the meaning of a percentage
    // left to the zoom object.
    if (GraphView* g = graphShown()) g->zoomPercent(75);
}

void AirMonitor::zoomIn() {
    if (GraphView* g = graphShown()) g->zoomPercent(125);
}

void AirMonitor::undoZoom() {
    if (GraphView* g = graphShown()) g->undoZoom();
}

void AirMonitor::setThreeD(bool on) {
    // options_ is shared by reference with both measurements, so storing the flag here is enough
    // for them to see it. The graphs are told separately.
    options_.threeD = on;
    views_.spectrum.setThreeD(on);
    views_.timeGraph.setThreeD(on);
}

void AirMonitor::setLedBar(bool led) {
    options_.ledBar = led;
    views_.sweepPage.setProgressStyle(led);
}

void AirMonitor::toggleCentreLine() {
    // Both graphs are repainted, because either may be drawing the line.
    options_.centreLine = !options_.centreLine;
    views_.spectrum.repaint();
    views_.timeGraph.repaint();
}

void AirMonitor::toggleAnalysisLine() {
    options_.analysisLine = !options_.analysisLine;
    views_.spectrum.repaint();
    views_.timeGraph.repaint();
}

void AirMonitor::applyColours() {
    views_.spectrum.applyColours(colours_);
    views_.timeGraph.applyColours(colours_);
    sweep_.recolour();
    sampling_.recolour();
}

}  // namespace zq2
