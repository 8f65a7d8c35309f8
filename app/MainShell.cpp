/*
 * Applies the main window's rules to the shared state, the protocol engine's command queue and the
 * view: start-up from the settings file, model choice, the page change with each page's setup,
 * window close and unhandled errors. A page change takes two calls in order: pageChanging records
 * the page being left in PrevPageIndex, then pageChanged resets the request, queues commands, runs
 * the new page's setup and, if the page left was the air monitor, queues the saved equipment ID
 * and channel. All widget work goes through MainView calls.
 */
#include "app/MainShell.h"

#include "app/PortLink.h"
#include "base/IniPath.h"
#include "console/Terminal.h"
#include "link/PortSettingsIni.h"

namespace zq2 {

// releaseButton unchecks the measurement and sending toggles without running their actions, so
// none is still checked on the new page.
void MainShell::pageChanging(MainPage leaving) {
    for (Control c : {Control::FreqStartButton, Control::TimeStartButton,
                      Control::BulletinColourButton, Control::DataSendButton}) {
        view_.releaseButton(c);
    }
    // pageChanged reads this to tell whether the air monitor was left, then overwrites it with the
    // new page.
    state_.PrevPageIndex = static_cast<int>(leaving);
}

void MainShell::pageChanged(MainPage now) {
    // Any request in progress is dropped on every page change.
    state_.RequestKind = RequestKind::None;
    for (Control c : {Control::ComPortMenuItem, Control::GraphMenuItems, Control::PortPanel,
                      Control::ModePanel}) {
        view_.setControlEnabled(c, false);
    }
    // The air-monitor controls are reset on every change, and the time-domain channel field is set
    // to SavedChannel in decimal.
    view_.resetMeasuringStation();
    view_.setTimeDomainChannel(decimal(state_.SavedChannel));
    // Per the comment below, a later CommandOut replaces this, so @SIOF only stays queued when
    // neither enterAirMonitor nor the air-monitor restore queues something after it.
    engine_.queue.CommandOut({u"@SIOF"});

    // The title edit row shows only on the air monitor. For the other pages the route panel is
    // shown here, although enterSamples hides it again for the design kit.
    const bool air = now == MainPage::AirMonitor;
    view_.setControlVisible(Control::TitleEditControls, air);
    if (!air) view_.setControlVisible(Control::RoutePanel, true);

    switch (now) {
        case MainPage::ControlTest:
            enterControlTest();
            break;
        case MainPage::Samples:
            enterSamples();
            break;
        case MainPage::AirMonitor:
            enterAirMonitor();
            break;
    }

    // Leaving the air monitor puts the module's channel and ID back; this replaces
    // the commands queued above.
    if (state_.PrevPageIndex == static_cast<int>(MainPage::AirMonitor)) {
        state_.EiShown = 0;
        engine_.queue.CommandOut({u"@EI" + hex2(static_cast<unsigned>(state_.SavedEquipmentId)),
                                  u"@CH" + hex2(static_cast<unsigned>(state_.SavedChannel))});
    }
    // Ends on the page now shown, so the next change compares against it.
    state_.PrevPageIndex = static_cast<int>(now);
}

// Brings back the port buttons, port and mode panels and COM port menu item that pageChanged or
// the other pages switched off. Width is 1024 only while the terminal extension is open, otherwise
// 512.
void MainShell::enterControlTest() {
    view_.rememberWindowPosition();
    view_.setControlEnabled(Control::PortButton, true);
    view_.setControlEnabled(Control::PortSettingsButton, true);
    view_.setWindowWidth(terminal_.extensionOpen() ? 1024 : 512);
    view_.setControlEnabled(Control::PortPanel, true);
    view_.setControlEnabled(Control::ModePanel, true);
    view_.setControlVisible(Control::RoutePanel, true);
    view_.setControlEnabled(Control::ComPortMenuItem, true);
    state_.ScreenContext = ContextTerminal;
    view_.clearBulletinDisplays();
    view_.setContextMenu(ContextMenu::Terminal);
}

// Both port buttons are off on this page. Width, pop-up menu and route panel follow whichever
// sub-page is showing; only the design kit gets the 1024 window and no route panel.
void MainShell::enterSamples() {
    view_.rememberWindowPosition();
    view_.setControlEnabled(Control::PortButton, false);
    view_.setControlEnabled(Control::PortSettingsButton, false);
    switch (view_.samplesSubPage()) {
        case SamplesSubPage::Bulletin:
            view_.setWindowWidth(512);
            // The data send button is enabled only when entering on the bulletin sub-page.
            view_.setControlEnabled(Control::DataSendButton, true);
            view_.setContextMenu(ContextMenu::Bulletin);
            view_.setControlVisible(Control::RoutePanel, true);
            break;
        case SamplesSubPage::FileTransfer:
            view_.setWindowWidth(512);
            view_.setContextMenu(ContextMenu::FileTransfer);
            view_.setControlVisible(Control::RoutePanel, true);
            break;
        case SamplesSubPage::DesignKit:
            view_.setWindowWidth(1024);
            view_.setControlVisible(Control::RoutePanel, false);
            break;
    }
}

// Each branch remembers the window position before resizing it. Bulletin displays are cleared when
// moving to the file transfer or design kit sub-page, not to the bulletin.
void MainShell::samplesSubPageChanged(SamplesSubPage now) {
    state_.RequestKind = RequestKind::None;
    if (now == SamplesSubPage::DesignKit) {
        view_.setControlVisible(Control::RoutePanel, false);
        view_.rememberWindowPosition();
        view_.setWindowWidth(1024);
        view_.clearBulletinDisplays();
        return;
    }
    view_.setControlVisible(Control::RoutePanel, true);
    view_.rememberWindowPosition();
    view_.setWindowWidth(512);
    if (now == SamplesSubPage::Bulletin) {
        view_.setContextMenu(ContextMenu::Bulletin);
    } else {
        view_.setContextMenu(ContextMenu::FileTransfer);
        view_.clearBulletinDisplays();
    }
}

// The graph menu items are enabled here, and pageChanged disables them on every change.
// CaptureStep restarts at 0.
void MainShell::enterAirMonitor() {
    view_.setContextMenu(ContextMenu::Graphs);
    view_.rememberWindowPosition();
    view_.setWindowWidth(1024);
    view_.setControlEnabled(Control::PortButton, false);
    view_.setControlEnabled(Control::PortSettingsButton, false);
    view_.setControlEnabled(Control::GraphMenuItems, true);
    state_.CaptureStep = 0;
    // Replaces the @SIOF queued by pageChanged.
    engine_.queue.CommandOut({u"@EIFF", u"@EI", u"@CH"});
    view_.setControlVisible(Control::RoutePanel, true);
    // ScreenContext follows the sub-page that is showing, and only that sub-page's threshold is
    // set to -100.
    if (view_.airSubPage() == AirSubPage::FrequencyDomain) {
        state_.ScreenContext = ContextFrequencyDomain;
        view_.setThreshold(AirSubPage::FrequencyDomain, -100);
    } else {
        state_.ScreenContext = ContextTimeDomain;
        view_.setThreshold(AirSubPage::TimeDomain, -100);
    }
    view_.clearBulletinDisplays();
}

// Settings paths must be set before the file is read. Port settings are loaded from that file with
// the port's current settings passed in as the base.
StartupSettings MainShell::startUp(const std::string& executablePath) {
    initSettingsPaths(state_, executablePath);
    const IniFile ini = readSettingsFile(state_.IniPath);
    SerialPort& port = engine_.port;
    port.setSettings(loadPortSettings(ini, port.settings()));

    // TxDone and ResponseDone start at 1, and the ring and parser are cleared before any port
    // traffic.
    state_.TxDone = 1;
    engine_.queue.ResponseDone = 1;
    engine_.clearRing();
    state_.ScreenContext = ContextTerminal;
    state_.OperatingMode = ModeCommand;
    state_.RequestKind = RequestKind::Startup;
    engine_.parser.resetState();
    engine_.parser.FramePos = 0;
    // Only the port and line lamps are turned off here; the mode lamps are left as they are.
    for (Lamp l : {Lamp::PortOpen, Lamp::Dsr, Lamp::Cts, Lamp::Dtr})
        view_.setLamp(l, false);

    // Read from the same file; the destination must be stored before the model list is filled from
    // it below.
    StartupSettings s = readStartupSettings(ini);
    state_.FormCaption = s.FormCaption;
    state_.Destination = s.destination;
    engine_.parser.CpuPower = s.CPUpower;

    view_.setCaption(u"     ZQ-2");
    state_.GWidth = 100;
    view_.setModelList(chooser_.FillModelList(state_.Destination));
    view_.setPortButtonCaption(link_.portCaption());
    engine_.queue.clearPending();
    // CaptureStep and CaptureStage both start at 3.
    state_.CaptureStep = 3;
    state_.CaptureStage = 3;
    state_.UserCommandPending = 0;
    state_.OpenModelIndex = 0;
    // Group 1 is disabled and the pages and route panel stay hidden, so only the top panel is
    // usable after start-up.
    EnableControlGroup(view_, 1, false);
    view_.setControlVisible(Control::MainPages, false);
    view_.setControlVisible(Control::RoutePanel, false);
    return s;
}

// When ChooseModel gives no caption nothing changes. Otherwise the measurement toggles are
// released, both port buttons are enabled and the window title becomes the caption.
void MainShell::chooseModel(int listIndex) {
    const std::optional<Text> caption = chooser_.ChooseModel(listIndex);
    if (!caption) return;
    view_.releaseButton(Control::FreqStartButton);
    view_.releaseButton(Control::TimeStartButton);
    view_.setControlEnabled(Control::PortButton, true);
    view_.setControlEnabled(Control::PortSettingsButton, true);
    view_.setCaption(*caption);
}

// Restoring and closing are left wholly to the port link.
void MainShell::windowClosing() {
    link_.restoreAndClose();
}

void MainShell::unhandledError() {
    platform_.beep();
    // Beeps first, then shows the application error text with an empty title, an OK button and the
    // error icon.
    platform_.messageBox(kApplicationErrorMessage, Text(), MessageButtons::Ok, MessageIcon::Error);
}

}  // namespace zq2
