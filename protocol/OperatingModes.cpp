/*
 * Drives the module's mode from two sides: the three buttons send an @MD command, set DTR and
 * reshape the view at once, while FollowModuleMode applies a mode the module reported, but only
 * while UserCommandPending is 1. Both paths share enterDataMode for the data-mode look and light
 * and dtr for lamps. Buttons toggle control group 4; reported modes toggle group 3.
 */
#include "protocol/OperatingModes.h"

namespace zq2 {

namespace {
constexpr int kUnitTx = 1;  // transmit-only model: no air monitor
}

bool OperatingModes::hasReceiver() const {
    return state_.UnitKind != kUnitTx;
}

void OperatingModes::dtr(bool on) {
    // setDtr is optional; the DTR lamp follows the requested state even when no link is wired in.
    if (services_.setDtr) services_.setDtr(on);
    view_.setDtrLamp(on);
}

void OperatingModes::light(std::uint8_t mode) {
    view_.setModeLamps(mode);
}

void OperatingModes::commandButton() {
    // Clearing the pending flag makes FollowModuleMode ignore MD answers until a user line sets it
    // to 1 again, so the echo of this switch cannot undo it.
    state_.UserCommandPending = 0;
    state_.OperatingMode = ModeCommand;
    queue_.CommandOut({u"@MD CD"});
    dtr(false);
    view_.setModeButtonEnabled(ModeBinary, true);
    view_.setModeButtonEnabled(ModeText, true);
    light(ModeCommand);
    if (hasReceiver()) view_.setAirMonitorVisible(true);
    view_.enableControlGroup(4, true);
    console_.setCommandConsoleAvailable(true);
    view_.setRoutePanelEnabled(true);
}

void OperatingModes::textButton() {
    dataModeButton(ModeText);
}

void OperatingModes::binaryButton() {
    dataModeButton(ModeBinary);
}

void OperatingModes::dataModeButton(std::uint8_t mode) {
    // From a data mode only the command button leads on.
    if (state_.OperatingMode == ModeCommand) {
        state_.OperatingMode = mode;
        queue_.CommandOut({mode == ModeText ? u"@MD TX" : u"@MD BI"});
        dtr(true);
        enterDataMode(mode);
        if (services_.emptyLine1) services_.emptyLine1();
        view_.enableControlGroup(4, false);
    }
    // These two run in every mode, so a repeated press while already in text or binary mode sends
    // nothing but still keeps the console and route panel off.
    console_.setCommandConsoleAvailable(false);
    view_.setRoutePanelEnabled(false);
}

// The other data-mode button off, this one lit, no air monitor.
void OperatingModes::enterDataMode(std::uint8_t mode) {
    view_.setModeButtonEnabled(mode == ModeText ? ModeBinary : ModeText, false);
    light(mode);
    view_.setAirMonitorVisible(false);
}

void OperatingModes::FollowModuleMode(int word) {
    // Word 255 (unknown) and any value other than 0, 1 or 2 reach default and change nothing.
    if (state_.UserCommandPending != 1) return;
    switch (word) {
        case ModeCommand:
            state_.OperatingMode = ModeCommand;
            light(ModeCommand);
            view_.setModeButtonEnabled(ModeBinary, true);
            view_.setModeButtonEnabled(ModeText, true);
            dtr(false);
            if (hasReceiver()) view_.setAirMonitorVisible(true);
            view_.enableControlGroup(3, true);
            break;
        case ModeText:
        case ModeBinary:
            state_.OperatingMode = static_cast<std::uint8_t>(word);
            enterDataMode(static_cast<std::uint8_t>(word));
            dtr(true);
            view_.enableControlGroup(3, false);
            break;
        default:
            break;
    }
}

}  // namespace zq2
