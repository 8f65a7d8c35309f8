#include "ConsoleFixture.h"
#include "console/ExtensionPanel.h"

namespace zq2::test {
namespace {

using Lines = std::vector<std::string>;

class CommandButtonsTest : public ConsoleFixture {
protected:
    // Cell 1 holds 0x0A and kTargetCell holds 0x1B, which gives the route "0A,1B" seen in the
    // commands below.
    void routeTo0A1B() { setCells({{1, 0x0A}, {kTargetCell, 0x1B}}); }
};

TEST_F(CommandButtonsTest, EachButtonSendsItsCommandFromLine2) {
    for (const CommandButton& b : kCommandButtons) {
        // The initialise button is skipped here because it opens a confirmation.
        if (b.tag == kInitialiseTag) continue;
        sent.clear();
        ASSERT_TRUE(buttons.pressCommand(b.tag)) << b.tag;
        runModule();
        EXPECT_EQ(terminalView.inputs[2], b.command) << b.tag;
        EXPECT_EQ(sentLines(), (Lines{toUtf8(b.command)})) << b.tag;
    }
    // The history and focus counts both equal the number of buttons pressed, one per button.
    EXPECT_EQ(terminalView.histories[2].size(), kCommandButtons.size() - 1);
    EXPECT_EQ(buttonsView.focuses, static_cast<int>(kCommandButtons.size()) - 1);
    // Tags with no button make pressCommand return false, and findCommandButton returns null for
    // them.
    for (int unused : {0, 9, 10, 28}) {
        EXPECT_FALSE(buttons.pressCommand(unused));
        EXPECT_EQ(findCommandButton(unused), nullptr);
    }
}

TEST_F(CommandButtonsTest, ChannelButtonTwiceAddsOneHistoryEntry) {
    buttons.pressCommand(6);
    runModule();
    buttons.pressCommand(6);
    runModule();
    EXPECT_EQ(sentLines(), (Lines{"@CH", "@CH"}));
    EXPECT_EQ(terminalView.histories[2], (std::vector<Text>{u"@CH"}));
    EXPECT_EQ(findCommandButton(6)->caption, Text(u"ﾁｬﾝﾈﾙ @CH"));
}

TEST_F(CommandButtonsTest, InitialiseSourceAsksFirst) {
    terminalView.inputs[2] = u"@ch";
    buttonsView.confirmAnswer = false;
    EXPECT_FALSE(buttons.pressCommand(kInitialiseTag));
    runModule();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(buttonsView.confirmLines,
              (std::pair<Text, Text>{u"ZQ-2を初期化します", u"本当に宜しいですか？"}));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(terminalView.inputs[2], u"@ch") << "cancel leaves line 2 alone";

    buttonsView.confirmAnswer = true;
    EXPECT_TRUE(buttons.pressCommand(kInitialiseTag));
    runModule();
    EXPECT_EQ(sentLines(), (Lines{"@IZ"}));
}

TEST_F(CommandButtonsTest, CompoundBatchesGoOutInTheirOrder) {
    state.MinCh = 7;
    engine.queue.ResponseDone = 0;  // a stalled earlier command does not hold them back
    buttons.initialiseLinkParameters();
    runModule();
    // MinCh 7 appears as "@CH07" at the end of the initialise batch.
    EXPECT_EQ(sentLines(), (Lines{"@RTNA", "@EI01", "@UI0000,5D3A", "@GI00", "@DI01", "@CH07"}));

    sent.clear();
    engine.queue.ResponseDone = 0;
    buttons.readBackLinkParameters();
    runModule();
    EXPECT_EQ(sentLines(), (Lines{"@UI", "@GI", "@EI", "@DI", "@RT", "@CH"}));
    EXPECT_TRUE(terminalView.histories[2].empty());
}

TEST_F(CommandButtonsTest, DestinationRssiAskedOverTheRoute) {
    routeTo0A1B();
    // A scripted reply to the route query, which should produce the signal and noise lines on
    // screen.
    replies["@CR/0A,1B"] = "*DR=043C5A\r\n";
    buttons.destinationRssi();
    // The request kind is set when the button is pressed and goes back to None once the reply is
    // handled.
    EXPECT_EQ(state.RequestKind, RequestKind::DestinationRssi);
    EXPECT_EQ(terminalView.inputs[2], u"@CR/0A,1B");
    runModule();
    // "@RMCD" goes out before the query itself.
    EXPECT_EQ(sentLines(), (Lines{"@RMCD", "@CR/0A,1B"}));
    EXPECT_TRUE(terminalView.histories[2].empty()) << "shown, not sent from the line";
    const Text screen = terminalView.text;
    EXPECT_NE(screen.find(u">Signal level: -60dBm\r\n>Noise level:  -90dBm\r\n"), Text::npos);
    EXPECT_EQ(state.RequestKind, RequestKind::None);
}

TEST_F(CommandButtonsTest, DestinationResetSendsTheDataCommandFromLine2) {
    routeTo0A1B();
    buttons.destinationReset();
    runModule();
    // The reset travels as one data command with "@SR/C" and the route inside it.
    EXPECT_EQ(sentLines(), (Lines{"@DT03@SR/C0A,1B"}));
    EXPECT_EQ(terminalView.histories[2], (std::vector<Text>{u"@DT03@SR/C0A,1B"}));
}

TEST_F(CommandButtonsTest, SubTabChangeResetsTheRequest) {
    for (std::uint8_t sub : {SubPageCommandIssue, SubPageSettingsReadout, SubPageArrivalRate}) {
        state.RequestKind = RequestKind::DestinationRssi;
        ExtensionSubTabChanged(state, sub);
        EXPECT_EQ(state.RequestKind, RequestKind::None);
        EXPECT_EQ(state.ControlSubPage, sub);
    }
    EXPECT_EQ(Text(kExtensionSubTabCaptions[SubPageCommandIssue]), u"ｺﾏﾝﾄﾞ 発行");
}

}  // namespace
}  // namespace zq2::test
