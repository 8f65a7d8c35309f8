/*
 * Handles the title panel actions. The clear and fetch actions change one field through the view,
 * and writing copies the fields into the title of the graph for the page held in ScreenContext.
 */
#include "airmonitor/AirTitles.h"

namespace zq2 {

void AirTitles::clearMemo() {
    view_.setMemo(Text());
    view_.focusMemo();
}

void AirTitles::clearFileName() {
    view_.setFileName(Text());
    view_.focusFileName();
}

void AirTitles::fetchDateTime() {
    view_.setDateTime(view_.currentDateTime());
}

void AirTitles::clearDateTime() {
    view_.setDateTime(Text());
}

void AirTitles::writeTitles() {
    const std::uint8_t context = state_.ScreenContext.load(std::memory_order_relaxed);
    // Only the two air-monitor contexts have a graph. In any other context nothing is written.
    GraphView* graph = context == ContextFrequencyDomain ? &spectrum_
                       : context == ContextTimeDomain    ? &time_
                                                         : nullptr;
    if (!graph) return;
    graph->setTitleLine(0, u"< Air monitor >   Model name: " + view_.modelListText() +
                               u"    File name: " + view_.fileName() + u"    Date: " +
                               view_.dateTime());
    graph->setTitleLine(1, u"User Memo: " + view_.memo());
    graph->takeFocus();
}

}  // namespace zq2
