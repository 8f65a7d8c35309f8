/*
 * Turns a group number into a fixed set of controls and switches each through the ControlSwitches
 * interface, so callers name one group instead of each control.
 */
#include "app/Controls.h"

#include <initializer_list>

namespace zq2 {

void EnableControlGroup(ControlSwitches& view, int group, bool enabled) {
    switch (group) {
        // Group 1 is the two measurement switches, the three mode buttons, both send buttons and
        // both threshold sliders.
        case 1:
            for (Control c : {Control::FreqStartButton, Control::TimeStartButton,
                              Control::ModeCommandButton, Control::ModeTextButton,
                              Control::ModeBinaryButton, Control::SendButton1, Control::SendButton2,
                              Control::FreqThresholdSlider, Control::TimeThresholdSlider}) {
                view.setControlEnabled(c, enabled);
            }
            break;
        case 2:
            for (Control c :
                 {Control::SamplesPage, Control::FileSubPage, Control::ControlTestPage}) {
                view.setControlEnabled(c, enabled);
            }
            break;
        // Groups 3 and 4 change the visibility of the two tabs rather than enabling them, and also
        // switch both port buttons; only group 4 also switches the COM port menu item.
        case 3:
        case 4:
            view.setControlVisible(Control::SamplesPage, enabled);
            view.setControlVisible(Control::FileSubPage, enabled);
            view.setControlEnabled(Control::PortButton, enabled);
            view.setControlEnabled(Control::PortSettingsButton, enabled);
            if (group == 4) view.setControlEnabled(Control::ComPortMenuItem, enabled);
            break;
        // Any other number changes nothing.
        default:
            break;
    }
}

}  // namespace zq2
