/*
 * Drives MainShell's page changes, page layout, window closing and control groups on ShellFixture,
 * with the scripted module answering every command. openPort opens the port for the chosen model
 * and lets the module answer the open sequence. It then clears the captured output, so each test
 * sees only its own writes. changePage calls pageChanging with the old page and then pageChanged
 * with the new one, switching the view's page between the two calls. It then runs the module so
 * that queued commands go out and are answered.
 */
#include "ShellFixture.h"

namespace zq2::test {
namespace {

using Lines = std::vector<std::string>;

class MainShellTest : public ShellFixture {
protected:
    // Clearing sent after runModule drops the open sequence ("@MDCD", "@CH", "@EI"), so later
    // assertions see only what the test itself causes.
    void openPort() {
        chooseModel();
        link.portButton();
        runModule();
        sent.clear();
    }
    // The order is the same as a real page switch: the shell sees the old page leave, the view
    // changes page, and then the new page arrives. runModule afterwards sends and answers whatever
    // the two calls queued.
    void changePage(MainPage from, MainPage to) {
        shell.pageChanging(from);
        view.page = to;
        shell.pageChanged(to);
        runModule();
    }
};

TEST_F(MainShellTest, PageChangesQueueTheirCommands) {
    openPort();
    state.SavedChannel = 0x07;  // as captured at open
    state.SavedEquipmentId = 0x01;
    // The cases run in order on one fixture, so each starts where the last ended. The last case
    // sends "@CH00" and "@EI00", not 07 and 01, because entering the air monitor in the third case
    // captured the module's 00 answers.
    struct Case {
        MainPage from, to;
        Lines sent;
        std::uint8_t context;
    } cases[] = {
        {MainPage::ControlTest, MainPage::Samples, {"@SIOF"}, ContextTerminal},
        {MainPage::Samples, MainPage::ControlTest, {"@SIOF"}, ContextTerminal},
        {MainPage::ControlTest,
         MainPage::AirMonitor,
         {"@CH", "@EI", "@EIFF"},
         ContextFrequencyDomain},
        {MainPage::AirMonitor, MainPage::ControlTest, {"@CH00", "@EI00"}, ContextTerminal},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so sentLines holds only this transition's commands.
        sent.clear();
        changePage(c.from, c.to);
        EXPECT_EQ(sentLines(), c.sent) << int(c.from) << " -> " << int(c.to);
        EXPECT_EQ(state.ScreenContext, c.context);
        EXPECT_EQ(state.RequestKind, RequestKind::None);
    }
    // Entering the air monitor re-captured what the scripted module answered (00).
    EXPECT_EQ(state.SavedChannel, 0);
}

// Values put in state while on the air monitor are sent back on leaving as two uppercase hex
// digits: 0x2E gives "@CH2E" and 0x1B gives "@EI1B".
TEST_F(MainShellTest, LeavingTheAirMonitorRestoresTheCapturedValues) {
    openPort();
    changePage(MainPage::ControlTest, MainPage::AirMonitor);
    state.SavedChannel = 0x2E;
    state.SavedEquipmentId = 0x1B;
    state.EiShown = 3;
    sent.clear();
    changePage(MainPage::AirMonitor, MainPage::Samples);
    EXPECT_EQ(sentLines(), (Lines{"@CH2E", "@EI1B"}));
    EXPECT_EQ(state.PrevPageIndex, static_cast<int>(MainPage::Samples));
}

// The width and the route panel's visibility follow the page and its sub-page. On Samples,
// DesignKit gives 1024 with no route panel, while FileTransfer gives 512 with the panel shown.
TEST_F(MainShellTest, PageLayoutFollowsThePageAndSubPage) {
    const struct {
        MainPage page;
        SamplesSubPage samples;
        AirSubPage air;
        int width;
        bool routePanel;
        std::uint8_t context;
    } cases[] = {
        {MainPage::Samples, SamplesSubPage::DesignKit, AirSubPage::FrequencyDomain, 1024, false,
         ContextTerminal},
        {MainPage::Samples, SamplesSubPage::FileTransfer, AirSubPage::FrequencyDomain, 512, true,
         ContextTerminal},
        {MainPage::AirMonitor, SamplesSubPage::Bulletin, AirSubPage::TimeDomain, 1024, true,
         ContextTimeDomain},
        {MainPage::ControlTest, SamplesSubPage::Bulletin, AirSubPage::TimeDomain, 512, true,
         ContextTerminal},
    };
    for (const auto& c : cases) {
        view.samples = c.samples;
        view.air = c.air;
        // Reset on each pass so the expected context comes from this change alone and not from the
        // case before.
        state.ScreenContext = ContextTerminal;
        changePage(MainPage::ControlTest, c.page);
        EXPECT_EQ(view.width, c.width) << int(c.page);
        EXPECT_EQ(view.visible[Control::RoutePanel], c.routePanel) << int(c.page);
        EXPECT_EQ(state.ScreenContext, c.context) << int(c.page);
    }
    EXPECT_EQ(view.thresholds[AirSubPage::TimeDomain], -100);
    // With the extension panel open, returning to the control test page gives width 1024 instead
    // of the 512 in the table, and FreqStartButton is released.
    terminal.openExtension();
    changePage(MainPage::Samples, MainPage::ControlTest);
    EXPECT_EQ(view.width, 1024) << "the extension panel's width comes back";
    EXPECT_TRUE(view.released.count(Control::FreqStartButton));
}

// Window closing writes the saved values straight to the port, even when both are zero. It waits
// 250 after each line, then closes the port and stops watching DSR.
TEST_F(MainShellTest, ClosingTheWindowRestoresChannelAndIdBeforeClosing) {
    openPort();
    state.SavedChannel = 0;  // nothing captured
    state.SavedEquipmentId = 0;
    platform.waits.clear();
    shell.windowClosing();
    EXPECT_EQ(port.written, "@CH00\r\n@EI00\r\n");
    EXPECT_EQ(platform.waits, (std::vector<int>{250, 250}));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(state.DsrWatch, 0);
}

// Unlike windowClosing, shutdown closes the port without restoring the channel or ID.
TEST_F(MainShellTest, QuitFromTheMenuSendsNothing) {
    openPort();
    link.shutdown();
    EXPECT_TRUE(port.written.empty());
    EXPECT_FALSE(port.isOpen());
}

// Groups change their own controls only: enabling group 3 leaves ComPortMenuItem disabled, as
// group 4 left it.
TEST_F(MainShellTest, ControlGroupsSetTheirControls) {
    EnableControlGroup(view, 4, false);
    EXPECT_FALSE(view.visible[Control::SamplesPage]);
    EXPECT_FALSE(view.visible[Control::FileSubPage]);
    EXPECT_FALSE(view.enabled[Control::PortButton]);
    EXPECT_FALSE(view.enabled[Control::ComPortMenuItem]);
    EnableControlGroup(view, 3, true);
    EXPECT_TRUE(view.enabled[Control::PortSettingsButton]);
    EXPECT_FALSE(view.enabled[Control::ComPortMenuItem]) << "group 3 leaves the menu item";
    EnableControlGroup(view, 2, false);
    EXPECT_FALSE(view.enabled[Control::ControlTestPage]);
}

}  // namespace
}  // namespace zq2::test
