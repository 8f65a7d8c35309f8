/*
 * Implements the operating modes' view on the role-based lamp and control calls, so a derived
 * window only has to supply setLamp, setControlEnabled and setControlVisible.
 */
#include "app/MainView.h"

#include "base/SharedState.h"

namespace zq2 {

// At most one mode lamp lights: the one equal to litMode. A value that is none of the three modes
// turns all three off.
void MainView::setModeLamps(std::uint8_t litMode) {
    setLamp(Lamp::ModeCommand, litMode == ModeCommand);
    setLamp(Lamp::ModeText, litMode == ModeText);
    setLamp(Lamp::ModeBinary, litMode == ModeBinary);
}

void MainView::setDtrLamp(bool on) {
    setLamp(Lamp::Dtr, on);
}

// A mode value outside the three leaves every button unchanged.
void MainView::setModeButtonEnabled(std::uint8_t mode, bool enabled) {
    switch (mode) {
        case ModeCommand:
            setControlEnabled(Control::ModeCommandButton, enabled);
            break;
        case ModeText:
            setControlEnabled(Control::ModeTextButton, enabled);
            break;
        case ModeBinary:
            setControlEnabled(Control::ModeBinaryButton, enabled);
            break;
        default:
            break;
    }
}

// The air monitor page is shown or hidden as a tab, through the window's tab handling.
void MainView::setAirMonitorVisible(bool visible) {
    setControlVisible(Control::AirMonitorPage, visible);
}

void MainView::setRoutePanelEnabled(bool enabled) {
    setControlEnabled(Control::RoutePanel, enabled);
}

// Uses the same fixed groups as EnableControlGroup, with this view as the target.
void MainView::enableControlGroup(int group, bool enabled) {
    EnableControlGroup(*this, group, enabled);
}

}  // namespace zq2
