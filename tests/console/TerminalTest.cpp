/*
 * Tests Terminal, which sends text from two input lines, keeps their history, queues commands on
 * CommandQueue and writes received text to a screen view. The fixture builds the state, a scripted
 * port, the queue and a fake view, then the terminal over them. Member order matters because each
 * member is built from ones declared before it. send() fills an input line and calls SendLine, as
 * a send button would. The tests cover history, the flags a command-mode send changes, text and
 * binary modes, screen capacity and row counts, the hex code display, caret placement and the
 * extension widths.
 */
#include <gtest/gtest.h>

#include "console/Terminal.h"
#include "support/FakeTerminalView.h"
#include "support/ScriptedPort.h"

namespace zq2::test {
namespace {

class TerminalTest : public ::testing::Test {
protected:
    TerminalTest() : queue(state, port), terminal(state, queue, port, view) {
        // The port is opened with default settings so the queue's writes reach the scripted port.
        port.open(PortSettings{});
    }
    void send(int line, const Text& text) {
        view.inputs[line] = text;
        terminal.SendLine(line);
    }

    SharedState state;
    ScriptedPort port;
    CommandQueue queue;
    FakeTerminalView view;
    Terminal terminal;
};

TEST_F(TerminalTest, HistoryIsSharedAcrossBothLines) {
    send(1, u"@CH");
    send(1, u"@CH");
    send(2, u"@CH");
    EXPECT_EQ(view.histories[1], (std::vector<Text>{u"@CH"}));
    EXPECT_TRUE(view.histories[2].empty()) << "same text as the last entry adds nothing";
    send(1, u"@EI");
    send(1, u"@CH");
    send(2, u"");
    EXPECT_EQ(view.histories[1], (std::vector<Text>{u"@CH", u"@EI", u"@CH"}));
    EXPECT_EQ(view.histories[2], (std::vector<Text>{u""})) << "an empty line is sent and kept";
    // After the empty line-2 send, slot 1 holds an empty text and one command is pending.
    EXPECT_EQ(queue.CommandSlots[1], u"");
    EXPECT_EQ(queue.PendingCommands, 1);
}

TEST_F(TerminalTest, SendInCommandModeSetsFlagsAndStopsATransfer) {
    queue.ResponseDone = 0;
    queue.LineSendActive = 1;
    queue.SendLineIndex = 4;
    // A stalled queue, an active line transfer at index 4 and EiShown 3 are set up so the send's
    // effect on each can be seen.
    state.EiShown = 3;
    send(2, u"@ch");
    EXPECT_EQ(state.UserCommandPending, 1);
    EXPECT_EQ(queue.ResponseDone, 1) << "a stalled queue sends the typed line";
    EXPECT_EQ(state.EiShown, 0);
    EXPECT_EQ(queue.LineSendActive, 0);
    EXPECT_EQ(queue.SendLineIndex, 0);
    // One sender step writes the queued line, keeping its lower case.
    queue.senderStep();
    EXPECT_EQ(port.writtenLines(), (std::vector<std::string>{"@ch"}));
}

TEST_F(TerminalTest, TextModeQueuesWithoutHistoryOrFlags) {
    state.OperatingMode = ModeText;
    send(1, u"hello");
    EXPECT_TRUE(view.histories[1].empty());
    EXPECT_EQ(state.UserCommandPending, 0);
    EXPECT_EQ(queue.CommandSlots[1], u"hello");
}

TEST_F(TerminalTest, BinaryModeKeystrokeGoesStraightToThePort) {
    struct Case {
        std::uint8_t screenMode;
        Text shown;
    } cases[] = {{ScreenModeText, u"A"}, {ScreenModeHex, u"41"}};
    for (const Case& c : cases) {
        view.text.clear();
        view.caret = 0;
        port.written.clear();
        state.OperatingMode = ModeBinary;
        state.ScreenMode = c.screenMode;
        view.inputs[1] = u"A";
        // The history is seeded so its clearing on key release can be seen.
        view.histories[1] = {u"old"};
        terminal.characterTyped(1, u'A');
        EXPECT_EQ(port.written, "A");
        EXPECT_EQ(view.text, c.shown);
        // In binary mode, releasing the key empties the input line and its history and leaves the
        // line-1 count at 0.
        terminal.keyReleased(1);
        EXPECT_EQ(view.inputs[1], u"");
        EXPECT_TRUE(view.histories[1].empty());
        EXPECT_EQ(view.line1Count, 0);
    }
    state.OperatingMode = ModeCommand;
    port.written.clear();
    terminal.characterTyped(1, u'B');
    EXPECT_TRUE(port.written.empty()) << "outside binary mode keystrokes only edit";
}

TEST_F(TerminalTest, ScreenOverCapacityIsClearedWhole) {
    // 29990 characters fit. Adding 20 would make 30010, past 30000, so the whole screen is
    // cleared, including the new text.
    terminal.ScreenWrite(Text(29990, u'x'));
    EXPECT_EQ(view.chars, 29990);
    terminal.ScreenWrite(Text(20, u'y'));
    EXPECT_TRUE(view.text.empty());
    EXPECT_EQ(view.chars, 0);
    EXPECT_EQ(view.lines, 0);
    terminal.ScreenWrite(Text(10, u'z'));
    EXPECT_EQ(view.text, Text(10, u'z')) << "exactly 30000 would be kept; later text stays";
}

TEST_F(TerminalTest, CodeDisplayButtonFollowsDisplayedRows) {
    // Thirty CRLF-ended lines count as 30 rows with the button enabled. One more character starts
    // row 31 and disables it.
    for (int i = 0; i < 30; ++i)
        terminal.ScreenWrite(u"line\r\n");
    EXPECT_EQ(view.lines, 30);
    EXPECT_TRUE(view.codeDisplayEnabled);
    terminal.ScreenWrite(u"x");
    EXPECT_EQ(view.lines, 31);
    EXPECT_FALSE(view.codeDisplayEnabled);
    terminal.clearScreen();
    EXPECT_TRUE(view.codeDisplayEnabled);
    terminal.ScreenWrite(Text(161, u'w'));  // wraps into three rows of 80
    EXPECT_EQ(view.lines, 3);
}

TEST_F(TerminalTest, CodeDisplayShowsHexWhileHeldAndRestoresOnRelease) {
    terminal.ScreenWrite(u"AB\r\n");
    terminal.codeDisplayPressed();
    // 'A', 'B', CR and LF shown as the hex pairs 41, 42, 0D and 0A.
    EXPECT_EQ(view.text, u"41420D0A");
    terminal.ScreenWrite(u"*CH=07\r\n");  // lost on release
    terminal.codeDisplayReleased();
    // Release brings back the text from before the press, not what was written while held.
    EXPECT_EQ(view.text, u"AB\r\n");
}

TEST_F(TerminalTest, WritesGoWhereTheCaretStands) {
    terminal.ScreenWrite(u"abc");
    view.caret = 1;
    // The write is inserted at caret 1, between 'a' and 'b', not appended.
    terminal.ScreenWrite(u"X");
    EXPECT_EQ(view.text, u"aXbc");
    terminal.caretToEnd();
    terminal.ScreenWrite(u"!");
    EXPECT_EQ(view.text, u"aXbc!");
}

TEST_F(TerminalTest, AppendedLinesGoBelowEverythingWhereverTheCaretIs) {
    const struct {
        const char16_t* before;
        const char16_t* after;
    } cases[] = {{u"", u"L\r\n"}, {u"ab\r\n", u"ab\r\nL\r\n"}, {u"ab", u"ab\r\nL\r\n"}};
    for (const auto& c : cases) {
        view.setScreenText(c.before);
        view.caret = 0;
        terminal.appendLine(u"L");
        EXPECT_EQ(view.text, c.after) << toUtf8(c.before);
        EXPECT_EQ(view.chars, static_cast<int>(view.text.size())) << "counts follow";
    }
}

TEST_F(TerminalTest, ExtensionPanelWidths) {
    terminal.openExtension();
    // The panel is 1024 wide while the extension is open and 512 once it is closed.
    EXPECT_EQ(view.width, 1024);
    EXPECT_TRUE(terminal.ExtensionOpen);
    terminal.closeExtension();
    EXPECT_EQ(view.width, 512);
    EXPECT_FALSE(terminal.ExtensionOpen);
}

}  // namespace
}  // namespace zq2::test
