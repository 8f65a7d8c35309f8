/*
 * Tests the command queue of the protocol engine against a scripted port. A list handed to
 * CommandOut is written from its last slot to its first, one line at a time. In command mode each
 * line waits for transmit-empty and an answer; a new list replaces what is pending, and
 * ResponseDone releases a stalled queue. In text mode lines go out without answers but wait while
 * received characters remain in the ring. The echo of a sent line follows screen mode and page,
 * and a line list under a file acknowledgement holds the queue until its last line is
 * acknowledged.
 */
#include "EngineFixture.h"

namespace zq2::test {
namespace {

using Lines = std::vector<std::string>;

class CommandQueueTest : public EngineFixture {
protected:
    // Lets each written line leave the port and answers it.
    void answerEach(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            // Each round pumps, reports transmit-empty and then answers, so the queue may write
            // its next line; the final pump lets the last answer be handled.
            pump();
            port.fireTxEmpty();
            receive("*CH=00\r\n");
        }
        pump();
    }
};

TEST_F(CommandQueueTest, SendsLastSlotFirstOneLineAfterEachAnswer) {
    engine.CommandOut({u"@EI", u"@CH", u"@MDCD"});
    pump();
    EXPECT_EQ(port.writtenLines(), (Lines{"@MDCD"})) << "waits for transmit-empty and answer";
    port.fireTxEmpty();
    pump();
    EXPECT_EQ(port.writtenLines(), (Lines{"@MDCD"})) << "transmit-empty alone is not enough";
    receive("*MD=CD\r\n");
    pump();
    EXPECT_EQ(port.writtenLines(), (Lines{"@MDCD", "@CH"}));
    answerEach(2);
    EXPECT_EQ(port.writtenLines(), (Lines{"@MDCD", "@CH", "@EI"}));
    EXPECT_EQ(engine.queue.PendingCommands, 0);
}

TEST_F(CommandQueueTest, SecondCallCancelsWhatIsPending) {
    engine.CommandOut({u"@EI01", u"@GI00"});
    engine.CommandOut({u"@SIOF"});
    answerEach(3);
    // The first list was dropped, so three answered rounds still write only one line.
    EXPECT_EQ(port.writtenLines(), (Lines{"@SIOF"}));
}

TEST_F(CommandQueueTest, StallsWithoutAnswerUntilReleased) {
    engine.CommandOut({u"@CH", u"@RMCD"});
    pump();
    port.fireTxEmpty();
    pump();
    pump();
    EXPECT_EQ(port.writtenLines(), (Lines{"@RMCD"}));
    engine.queue.ResponseDone = 1;  // as an input line's send button does
    pump();
    EXPECT_EQ(port.writtenLines(), (Lines{"@RMCD", "@CH"}));
}

TEST_F(CommandQueueTest, TextModeSendsWithoutAnswersButNotWhileCharactersWait) {
    state.OperatingMode = ModeText;
    engine.CommandOut({u"b", u"a"});
    engine.ProtocolPass();
    EXPECT_EQ(port.writtenLines(), (Lines{"a"}));
    // Three received characters hold back the next line; the ring must empty first.
    receive("xyz");
    port.fireTxEmpty();
    for (int i = 0; i < 3; ++i)
        engine.ProtocolPass();  // each pass drains one character
    EXPECT_EQ(port.writtenLines(), (Lines{"a"}));
    EXPECT_EQ(engine.ring.RingCount(), 0u);
    engine.ProtocolPass();
    EXPECT_EQ(port.writtenLines(), (Lines{"a", "b"}));
}

TEST_F(CommandQueueTest, EchoOfSentLinesFollowsScreenModeAndPage) {
    struct Case {
        std::uint8_t screenMode;
        std::uint8_t context;
        Text echo;
    } cases[] = {
        {ScreenModeText, ContextTerminal, u"@CH\r\n"},
        {ScreenModeHex, ContextTerminal, u"4043480D0A\r\n"},
        {ScreenModeText, ContextFrequencyDomain, u""},
        {ScreenModeHex, ContextBulletin, u""},
    };
    for (const Case& c : cases) {
        screen.screen.clear();
        state.ScreenMode = c.screenMode;
        state.ScreenContext = c.context;
        // Released before each case so the line is written without waiting for an answer to the
        // previous case.
        engine.queue.releaseFlags();
        engine.CommandOut({u"@CH"});
        engine.ProtocolPass();
        EXPECT_EQ(screen.screen, c.echo)
            << "mode " << int(c.screenMode) << " page " << int(c.context);
    }
    EXPECT_EQ(port.writtenLines().size(), 4u) << "the line is written whatever the echo";
}

TEST_F(CommandQueueTest, LineListSendsOneLinePerAcknowledgement) {
    state.RequestKind = RequestKind::FileAck;
    state.ControlSubPage = SubPageCommandIssue;
    engine.CommandOut({u"@CH"});
    engine.queue.AckReceived = 1;
    engine.queue.startLineList({u"@DT01A/A\r\n", u"@DT01B/A\r\n"});
    engine.ProtocolPass();
    EXPECT_EQ(port.writtenLines(), (Lines{"@DT01A/A"})) << "queue is not served during a transfer";
    EXPECT_EQ(lamps.sendLamps, 1);
    port.fireTxEmpty();
    // A *DT reply alone does not move the list on; the *DR that follows is taken as the
    // acknowledgement.
    receive("*DT=01\r\n");
    pump();
    EXPECT_EQ(port.writtenLines().size(), 1u) << "waits for the acknowledgement";
    receive("*DR=00\r\n");
    pump();
    EXPECT_EQ(port.writtenLines(), (Lines{"@DT01A/A", "@DT01B/A"}));
    port.fireTxEmpty();
    receive("*DT=01\r\n*DR=00\r\n");
    pump();
    EXPECT_EQ(engine.queue.LineSendActive, 0) << "finished after the last acknowledgement";
    EXPECT_EQ(lamps.ack.back(), false) << "ACK lamp off again";
    pump();
    EXPECT_EQ(port.writtenLines().back(), "@CH") << "the queue resumes";
}

}  // namespace
}  // namespace zq2::test
