/*
 * Tests for OperatingModes, which switches the module between command, text and binary mode. The
 * mode buttons queue '@MD' lines, and module answers reach FollowModuleMode through
 * ProtocolHooks::moduleModeAnswered. The fixture builds the modes on the shell fixture's engine
 * queue and view. It gives them a DTR callback into the link and an empty-line callback into the
 * terminal, and swaps in ModeHooks so that MD answers reach the modes. Each test opens the port
 * first, drives passes with exchange, and then checks the sent lines, shared state, DTR, lamps,
 * controls and the fake console.
 */
#include "app/ShellFixture.h"
#include "protocol/OperatingModes.h"

namespace zq2::test {
namespace {

// Records the last availability set on the command console and how many times it was set, so a
// test can tell a console left alone from one set again to the same value.
struct FakeModeConsole : ModeConsoleView {
    void setCommandConsoleAvailable(bool a) override {
        available = a;
        ++calls;
    }
    bool available = true;
    int calls = 0;
};

// MD answers reach the modes as the console's hooks route them.
struct ModeHooks : ProtocolHooks {
    explicit ModeHooks(OperatingModes& m) : modes(m) {}
    void moduleModeAnswered(int word) override { modes.FollowModuleMode(word); }
    OperatingModes& modes;
};

class ModesTest : public ShellFixture {
protected:
    ModesTest()
        : modes(state, engine.queue, view, console,
                {[this](bool on) { link.SetDtrState(on); }, [this] { terminal.emptyLine(1); }}),
          hooks(modes) {
        // Replaces the fixture's views so that MD answers go through ModeHooks; the slot
        // EngineFixture fills with lamps is null here.
        engine.setViews({&terminal, &view, &hooks, nullptr, &link});
    }
    // The unit kind is set before the port button is pressed, so the open sequence, whose first
    // line is '@MDCD', runs for that model; kind 1 is the transmit-only model.
    void openPort(int unitKind = 0) {
        chooseModel();
        state.UnitKind = unitKind;
        link.portButton();
        runModule();
    }
    // Idle passes; each written line is answered with `reply` (if any) instead of "*XX=00".
    void exchange(const std::string& reply = "") {
        // Twenty passes give a queued line time to go out; each written chunk is added to sent,
        // and when a reply is given it is fed back for the response parser.
        for (int i = 0; i < 20; ++i) {
            engine.ProtocolPass();
            std::string w = port.takeWritten();
            sent += w;
            if (!w.empty() && !reply.empty()) port.feed(reply);
            platform.runPosted();
        }
        // Then passes run until one reports that the loop would sleep, so no queued work is left
        // half done.
        while (!engine.ProtocolPass()) {
        }
    }

    FakeModeConsole console;
    OperatingModes modes;
    ModeHooks hooks;
};

TEST_F(ModesTest, TextButtonInCommandModeSwitchesToTextMode) {
    openPort();
    terminal.SendLine(1);  // line 1 gets a history entry
    exchange();
    sent.clear();

    modes.textButton();
    exchange();
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"@MD TX"}));
    EXPECT_EQ(state.OperatingMode, ModeText);
    EXPECT_TRUE(port.dtr);
    EXPECT_TRUE(view.lamps[Lamp::Dtr]);
    EXPECT_TRUE(view.lamps[Lamp::ModeText]);
    EXPECT_FALSE(view.lamps[Lamp::ModeCommand]);
    EXPECT_FALSE(view.enabled[Control::ModeBinaryButton]);
    EXPECT_EQ(terminalView.inputs[1], u"");
    EXPECT_TRUE(terminalView.histories[1].empty());
    EXPECT_FALSE(view.visible[Control::AirMonitorPage]);
    EXPECT_FALSE(view.enabled[Control::ComPortMenuItem]) << "group 4 off";
    EXPECT_FALSE(view.enabled[Control::PortButton]);
    EXPECT_FALSE(console.available);
    EXPECT_FALSE(view.enabled[Control::RoutePanel]);
}

TEST_F(ModesTest, DataButtonsInADataModeOnlyHideTheConsoleAgain) {
    openPort();
    modes.textButton();
    exchange();
    sent.clear();
    // These values are ones the first switch cleared, set again to show that a second data button
    // leaves them alone.
    terminalView.inputs[1] = u"hello";
    console.available = true;
    view.enabled[Control::RoutePanel] = true;

    // Already in text mode, pressing text again or binary sends nothing and keeps the mode; only
    // the console and the route panel are hidden again.
    modes.textButton();
    modes.binaryButton();
    exchange();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(state.OperatingMode, ModeText);
    EXPECT_EQ(terminalView.inputs[1], u"hello");
    EXPECT_FALSE(console.available);
    EXPECT_FALSE(view.enabled[Control::RoutePanel]);
}

TEST_F(ModesTest, CommandButtonSendsWithASpaceUnlikeThePortOpen) {
    openPort();
    EXPECT_EQ(sentLines().front(), "@MDCD") << "the open sequence: no space";
    modes.binaryButton();
    exchange();
    sent.clear();

    // A pending user command is cleared by the switch back to command mode.
    state.UserCommandPending = 1;
    modes.commandButton();
    exchange();
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"@MD CD"}));
    EXPECT_EQ(state.OperatingMode, ModeCommand);
    EXPECT_EQ(state.UserCommandPending, 0);
    EXPECT_FALSE(port.dtr);
    EXPECT_FALSE(view.lamps[Lamp::Dtr]);
    EXPECT_TRUE(view.lamps[Lamp::ModeCommand]);
    EXPECT_FALSE(view.lamps[Lamp::ModeBinary]);
    EXPECT_TRUE(view.enabled[Control::ModeTextButton]);
    EXPECT_TRUE(view.enabled[Control::ModeBinaryButton]);
    EXPECT_TRUE(view.visible[Control::AirMonitorPage]);
    EXPECT_TRUE(view.enabled[Control::ComPortMenuItem]);
    EXPECT_TRUE(console.available);
    EXPECT_TRUE(view.enabled[Control::RoutePanel]);
}

TEST_F(ModesTest, TypedModeCommandAnsweredTxSwitchesAndKeepsTheLine) {
    openPort();
    // A typed mode command answered '*MD=TX' switches like the button does, but the typed line
    // stays in the input and the console is never called.
    terminalView.inputs[1] = u"@MD TX";
    terminal.SendLine(1);
    exchange("*MD=TX\r\n");
    EXPECT_EQ(state.OperatingMode, ModeText);
    EXPECT_TRUE(port.dtr);
    EXPECT_TRUE(view.lamps[Lamp::ModeText]);
    EXPECT_FALSE(view.enabled[Control::ModeBinaryButton]);
    EXPECT_FALSE(view.visible[Control::AirMonitorPage]);
    EXPECT_FALSE(view.enabled[Control::PortButton]) << "group 3 off";
    EXPECT_EQ(terminalView.inputs[1], u"@MD TX");
    EXPECT_EQ(console.calls, 0) << "the console panels stay as they are";
}

TEST_F(ModesTest, ModeAnswersAreFollowedOnlyForTheUsersLine) {
    openPort();
    // Not typed by the user: the readback-style queue leaves UserCommandPending at 0.
    engine.queue.ResponseDone = 1;
    // A line queued by code, not typed: its BI answer is not followed, so the mode stays command
    // and DTR stays low.
    engine.CommandOut({u"@MD"});
    exchange("*MD=BI\r\n");
    EXPECT_EQ(state.OperatingMode, ModeCommand);
    EXPECT_FALSE(port.dtr);

    struct Case {
        int word;
        std::uint8_t mode;
        bool dtr;
    } cases[] = {{2, ModeBinary, true}, {255, ModeBinary, true}, {0, ModeCommand, false}};
    for (const Case& c : cases) {
        // Each case sets the pending flag, which the first part shows an answer needs before it is
        // followed.
        state.UserCommandPending = 1;
        modes.FollowModuleMode(c.word);
        EXPECT_EQ(state.OperatingMode, c.mode) << c.word;
        EXPECT_EQ(port.dtr, c.dtr) << c.word;
        EXPECT_EQ(view.enabled[Control::PortButton], c.mode == ModeCommand) << c.word;
        EXPECT_EQ(view.visible[Control::AirMonitorPage], c.mode == ModeCommand) << c.word;
    }
}

TEST_F(ModesTest, TxOnlyModelNeverShowsTheAirMonitor) {
    // With unit kind 1 the air monitor page stays hidden through button presses and through a
    // followed command-mode answer.
    openPort(/*Tx*/ 1);
    EXPECT_FALSE(view.visible[Control::AirMonitorPage]);
    modes.textButton();
    modes.commandButton();
    EXPECT_FALSE(view.visible[Control::AirMonitorPage]);
    state.UserCommandPending = 1;
    modes.FollowModuleMode(0);
    EXPECT_FALSE(view.visible[Control::AirMonitorPage]);
}

}  // namespace
}  // namespace zq2::test
