/*
 * Exercises PortLink's open, close, line events, setup dialog and DTR handling on ShellFixture's
 * scripted port, plus a LAN variant that connects a BridgeConnection over a ScriptedBridgeSocket.
 * Tests press portButton to open or close the port. They fire line events on the port and then
 * call platform.runPosted so that work handed to the UI thread runs. Results are checked on
 * FakeMainView lamps, panels and controls, on terminal text, and on FakePlatform beeps, waits and
 * messages. CancelDialog and the local dialog and bridge structs record what PortLink passes them
 * and return fixed answers.
 */
#include "ShellFixture.h"
#include "link/BridgeConnection.h"
#include "support/ScriptedBridgeSocket.h"

namespace zq2::test {
namespace {

using Lines = std::vector<std::string>;
using PortLinkTest = ShellFixture;

// Records the text, port names and current settings PortLink shows, then returns nullopt as a
// cancel would. It never calls the save callback.
struct CancelDialog : PortSetupDialogView {
    std::optional<PortSettings> exec(const Text& text, const std::vector<std::string>& names,
                                     const PortSettings& current,
                                     const std::function<void(const PortSettings&)>&) override {
        shownText = text;
        shownNames = names;
        shownCurrent = current;
        return std::nullopt;
    }
    void showSaved() override {}
    Text shownText;
    std::vector<std::string> shownNames;
    PortSettings shownCurrent;
};

// With no model chosen, the press raises one caution and stops: no open is tried and no lamp is
// ever set.
TEST_F(PortLinkTest, PortButtonWithoutAModelOnlyShowsTheCaution) {
    link.portButton();
    EXPECT_EQ(view.cautions, 1);
    EXPECT_EQ(port.opens, 0);
    EXPECT_TRUE(view.lamps.empty());
}

// A successful open waits 200 once and sets DTR false once. The first protocol pass writes
// "@MDCD". After the module answers "*MD=CD", the next passes query the channel and ID, and
// CaptureStage reaches 3 once both answers arrive.
TEST_F(PortLinkTest, OpenSendsModeChannelAndIdAndCapturesThem) {
    chooseModel();
    link.portButton();
    EXPECT_EQ(platform.waits, (std::vector<int>{200}));
    EXPECT_TRUE(view.lamps[Lamp::PortOpen]);
    EXPECT_TRUE(view.visible[Control::MainPages]);
    // The first status panel is built from the port name and the baud rate.
    EXPECT_EQ(view.panels[0], u"Port: COM1 / Rate: 19200 bps");
    EXPECT_FALSE(view.enabled[Control::ModelList]);
    EXPECT_TRUE(view.enabled[Control::SendButton1]);
    EXPECT_EQ(port.dtrHistory, (std::vector<bool>{false}));
    engine.ProtocolPass();
    EXPECT_EQ(port.written, "@MDCD\r\n") << "the first bytes written";
    port.feed("*MD=CD\r\n");
    engine.ProtocolPass();
    sent = port.takeWritten();
    runModule();
    EXPECT_EQ(sentLines(), (Lines{"@MDCD", "@CH", "@EI"}));
    EXPECT_EQ(state.CaptureStage, 3) << "channel and ID captured";
}

// A failed open beeps once and shows a single message: the fixed text, a newline, then the port's
// failReason. The port lamp stays off.
TEST_F(PortLinkTest, OpenFailureShowsTheMessageWithTheSystemReason) {
    chooseModel();
    port.failOpen = true;
    port.failReason = "Permission denied: add the user to the dialout group";
    link.portButton();
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              u"COMﾎﾟｰﾄを開く事が出来ません。ﾊﾟﾗﾒｰﾀをﾁｪｯｸして下さい。\n"
              u"Permission denied: add the user to the dialout group");
    EXPECT_FALSE(view.lamps[Lamp::PortOpen]);
}

// With DSR low at open, PortLink shows the hardware message but leaves the port open and DsrWatch
// at 0. A DSR drop then posts nothing, and the next press closes the port with no further message
// or beep.
TEST_F(PortLinkTest, DsrOffAtOpenLeavesThePortOpenAndTheNextPressClosesSilently) {
    chooseModel();
    port.dsrLine = false;
    link.portButton();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, u"ﾎﾟｰﾄを開く事が出来ません。ﾊｰﾄﾞｳｪｱをﾁｪｯｸして下さい｡");
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(view.lamps[Lamp::PortOpen]);
    EXPECT_EQ(state.DsrWatch, 0);
    port.fireDsr(false);  // before the check passed: silent
    platform.runPosted();
    link.portButton();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.beeps, 1);
}

// Closing restores the model index captured at open (1), even though the view changed it to 2. It
// forces command mode, drops pending commands and marks the response and transmit as done. It also
// empties the panel, hides the pages and enables the model list, all without writing a byte.
TEST_F(PortLinkTest, CloseResetsTheEngineAndSendsNothing) {
    chooseModel();
    view.modelIndex = 1;
    link.portButton();
    view.modelIndex = 2;  // changed while open (air monitor)
    state.OperatingMode = ModeText;
    engine.queue.ResponseDone = 0;
    // Discards the open's bytes, so written shows only what the close writes.
    port.takeWritten();
    link.portButton();
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(port.written.empty());
    EXPECT_EQ(view.modelIndex, 1) << "the model chosen at open comes back";
    EXPECT_EQ(state.OperatingMode, ModeCommand);
    EXPECT_EQ(engine.queue.PendingCommands, 0);
    EXPECT_EQ(engine.queue.ResponseDone, 1);
    EXPECT_EQ(state.TxDone, 1);
    EXPECT_EQ(view.panels[0], u"");
    EXPECT_FALSE(view.visible[Control::MainPages]);
    EXPECT_TRUE(view.enabled[Control::ModelList]);
}

// The line lamps read the lines at open, before any change event; closing puts out the
// line and mode lamps, whatever mode the module was in.
TEST_F(PortLinkTest, LineLampsShowTheLinesAtOpenAndCloseLeavesNoLampLit) {
    // Both iterations use one fixture, so the second opens again after the first closes. DSR is
    // lit because the open succeeded, and ModeText is set by hand to show that close clears every
    // mode lamp.
    for (bool cts : {false, true}) {
        port.ctsLine = cts;
        chooseModel();
        link.portButton();
        EXPECT_EQ(view.lamps[Lamp::Cts], cts) << "CTS " << cts;
        EXPECT_TRUE(view.lamps[Lamp::Dsr]) << "CTS " << cts;
        view.lamps[Lamp::ModeText] = true;  // the module went to text mode
        link.portButton();
        for (Lamp l : {Lamp::Cts, Lamp::Dsr, Lamp::ModeCommand, Lamp::ModeText, Lamp::ModeBinary})
            EXPECT_FALSE(view.lamps[l]) << "lamp " << static_cast<int>(l) << " after close";
    }
}

// On a closed port a DSR drop is silent. After an open starts the watch, the same drop beeps,
// turns the DSR lamp off and appends the error line to the terminal.
TEST_F(PortLinkTest, DsrDropIsReportedOnlyWhileWatched) {
    port.fireDsr(false);
    platform.runPosted();
    EXPECT_EQ(platform.beeps, 0) << "closed port: silent";
    port.dsrLine = true;  // powered again for the open
    chooseModel();
    link.portButton();
    port.fireDsr(false);
    platform.runPosted();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_FALSE(view.lamps[Lamp::Dsr]);

    EXPECT_NE(terminalView.text.find(u"DSR信号エラーです。接続を確認して下さい。\r\n"), Text::npos);
}

// Two flags in one event: nothing happens until the posted work runs, then there is one beep and
// one line per flag, framing before overrun.
TEST_F(PortLinkTest, LineErrorsBeepOnceWithOneLinePerError) {
    port.fireLineError(LineErrorFrame | LineErrorOverrun);
    EXPECT_EQ(platform.beeps, 0) << "handed to the UI thread";
    platform.runPosted();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(terminalView.text, u"ﾌﾚｰﾐﾝｸﾞｴﾗｰが発生しました。\r\nｵｰﾊﾞｰﾗﾝｴﾗｰが発生しました。\r\n");
}

// Data and the line error are all posted and run in arrival order, so the error line sits between
// "ab" and "cd". Text and caret are reset first so that only these events show.
TEST_F(PortLinkTest, PortEventsReachTheScreenInArrivalOrder) {
    chooseModel();
    link.portButton();
    terminalView.text.clear();
    terminalView.caret = 0;
    port.feed("ab");
    port.fireLineError(LineErrorParity);
    port.feed("cd");
    platform.runPosted();
    EXPECT_EQ(terminalView.text, u"abﾊﾟﾘﾃｨｴﾗｰが発生しました。\r\ncd");
}

// Cancelling closes the port and leaves its settings as before. The dialog was given the fixture's
// services() text and port names, and the pages and mode buttons end up hidden or disabled.
TEST_F(PortLinkTest, CancellingTheSetupDialogKeepsSettingsAndClosesThePort) {
    chooseModel();
    PortSettings before = port.settings();
    link.portButton();
    CancelDialog dialog;
    link.settingsSequence(dialog);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.settings(), before);
    EXPECT_EQ(dialog.shownText, u"【使用可能COMﾎﾟｰﾄ】\r\n");
    EXPECT_EQ(dialog.shownNames, (std::vector<std::string>{"SIM1", "ttyUSB0"}));
    EXPECT_FALSE(view.visible[Control::MainPages]);
    EXPECT_FALSE(view.enabled[Control::ModeCommandButton]);
}

// The dialog saves its changed settings through the callback before returning them. The store sees
// one entry, showSaved runs once, the port takes the new name and rate, and the caption follows
// the port.
TEST_F(PortLinkTest, AcceptedAndSavedSettingsApplyToThePort) {
    struct SaveThenOk : PortSetupDialogView {
        std::optional<PortSettings> exec(
            const Text&, const std::vector<std::string>&, const PortSettings& current,
            const std::function<void(const PortSettings&)>& save) override {
            PortSettings s = current;
            s.port = "ttyUSB0";
            s.baudRate = 115200;
            save(s);
            return s;
        }
        void showSaved() override { ++saved; }
        int saved = 0;
    } dialog;
    link.settingsSequence(dialog);
    EXPECT_EQ(dialog.saved, 1);
    // The default-constructed storeResult counts as a successful save, which is why showSaved ran.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].baudRate, 115200);
    EXPECT_EQ(port.settings().port, "ttyUSB0");
    EXPECT_EQ(view.portCaption, u"ttyUSB0 ﾎﾟｰﾄ");
    EXPECT_TRUE(view.enabled[Control::ModelList]);
    EXPECT_TRUE(platform.messages.empty());

    // A refused save says why, naming the key.
    storeResult = {false, "the value of Port has characters ... cannot hold exactly: £"};
    // With the store refusing, showSaved is not called again. The one message joins the fixed
    // text, a newline and the store's error.
    link.settingsSequence(dialog);
    EXPECT_EQ(dialog.saved, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              u"Could not write the settings file.\n"
              u"the value of Port has characters ... cannot hold exactly: £");
}

// The link kind picks the line to drive: "Normal" sets the port's DTR, "TCP/IP" sets the bridge
// pin, and an empty kind drives neither.
TEST_F(PortLinkTest, DtrFollowsTheLinkKind) {
    struct Bridge : LanBridge {
        bool connected() const override { return true; }
        bool connect() override { return true; }
        void disconnect() override {}
        void setPin(bool on) override { pins.push_back(on); }
        void closeWaitingNotice() override {}
        std::vector<bool> pins;
    } bridge;
    // A second PortLink with the bridge, sharing the fixture's state, engine, terminal and view.
    PortLink lan(state, platform, engine, terminal, view, &bridge, services());
    const struct {
        const char16_t* kind;
        std::vector<bool> dtr;
        std::vector<bool> pins;
    } cases[] = {{u"Normal", {true}, {}}, {u"TCP/IP", {}, {true}}, {u"", {}, {}}};
    for (const auto& c : cases) {
        port.dtrHistory.clear();
        bridge.pins.clear();
        state.LinkKind = c.kind;
        lan.SetDtrState(true);
        EXPECT_EQ(port.dtrHistory, c.dtr);
        EXPECT_EQ(bridge.pins, c.pins);
    }
}

// The open and close sequences of a LAN model with the bridge connection in place.
class LanPortLinkTest : public PortLinkTest {
protected:
    struct AddressAnswer : BridgeView {
        AddressChoice askAddress(const Text&, const Text&) override { return answer; }
        void showNotice(const Text&, const Text&) override { noticeOpen = true; }
        void closeNotice() override { noticeOpen = false; }
        AddressChoice answer{Button::Ok, u"127.0.0.1", u"30704"};
        bool noticeOpen = false;
    };

    // Runs after the members are built, so the LAN model and link kind are set before any test
    // presses the button.
    LanPortLinkTest() {
        state.ModelName = u"ZQ2-LAN    429MHz";
        state.LinkKind = u"TCP/IP";
    }

    ScriptedBridgeSocket socket{platform};
    AddressAnswer bridgeView;
    // Declared after socket and bridgeView, which it takes, so the member order must stay. Its log
    // callback appends each line to the terminal.
    BridgeConnection bridge{
        platform, socket,   bridgeView,
        u"",      u"30704", {[this](const Text& l) { terminal.appendLine(l); }, nullptr, nullptr}};
    PortLink lan{state, platform, engine, terminal, view, &bridge, services()};
};

// An open connects the bridge, closes the waiting notice and sends exactly one packet, with no DTR
// on the port; the terminal starts with the connected line. A close sends a second packet before
// the port closes and disconnects. A third press asks for the address and starts the socket again.
TEST_F(LanPortLinkTest, OpenConnectsDrivesThePinOffAndCloseDisconnects) {
    lan.portButton();
    ASSERT_TRUE(port.isOpen());
    EXPECT_TRUE(bridge.connected());
    EXPECT_FALSE(bridgeView.noticeOpen) << "the open sequence closes the waiting notice";
    ASSERT_EQ(socket.sent.size(), 1u);
    EXPECT_EQ(socket.sent[0], (ScriptedBridgeSocket::Bytes{0x1B, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(port.dtrHistory.empty()) << "no DTR on a LAN model";
    EXPECT_EQ(terminalView.text.rfind(u"XPortが接続されました\r\n", 0), 0u);

    lan.portButton();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(bridge.connected());
    EXPECT_EQ(socket.sent.size(), 2u) << "pin off before the port closes";
    EXPECT_TRUE(terminalView.text.ends_with(u"00  0\r\nXPort切断されました\r\n"));
    EXPECT_TRUE(platform.messages.empty());

    lan.portButton();
    EXPECT_EQ(socket.starts, 2) << "a new open asks and connects again";
}

// Cancelling the address prompt opens nothing and says nothing. A failed socket opens nothing and
// closes the notice. It shows one message: the fixed text, then the address, port and reason.
TEST_F(LanPortLinkTest, CancelOrAFailedConnectionLeavesThePortClosed) {
    bridgeView.answer.button = BridgeView::Button::Cancel;
    lan.portButton();
    EXPECT_EQ(port.opens, 0);
    EXPECT_TRUE(platform.messages.empty()) << "cancel says nothing";

    bridgeView.answer.button = BridgeView::Button::Ok;
    socket.outcome = BridgeSocket::Progress::Failed;
    lan.portButton();
    EXPECT_EQ(port.opens, 0);
    EXPECT_FALSE(bridgeView.noticeOpen);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              u"COMﾎﾟｰﾄを開く事が出来ません。ﾊﾟﾗﾒｰﾀをﾁｪｯｸして下さい。\n"
              u"LAN bridge 127.0.0.1:30704: Connection refused");
}

}  // namespace
}  // namespace zq2::test
