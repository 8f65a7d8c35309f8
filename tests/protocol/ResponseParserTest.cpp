/*
 * Tests the response parser in ProtocolEngine. Answers of the form '*XX=value' are read from the
 * ring and matched to a response code; their values are parsed as hex or as two-letter words and
 * handed to handlers that update shared state, the status panels, the hooks and the send queue.
 * Data frames such as DR, DS, DC, PR and RC carry a length and a body that reach the frame hook
 * whole. Each test feeds bytes with receive, runs passes with pump and checks the results. Others
 * cover recovery after bad input, text-mode draining and the idle sleep rule.
 */
#include "EngineFixture.h"

namespace zq2::test {
namespace {

using ParserTest = EngineFixture;

TEST_F(ParserTest, ShortAnswerDispatchedOnlyOnceTheCharacterAfterItArrives) {
    state.CaptureStep = 0;  // arm a capture so the CH handler shows its effect
    pump();
    // With no character after '05' the parser cannot tell the value is complete, so nothing is
    // dispatched until the line end arrives.
    receive("*CH=05");
    pump();
    EXPECT_EQ(state.SavedChannel, 0) << "the last value character alone dispatches nothing";
    EXPECT_EQ(engine.queue.ResponseDone, 1) << "start value";
    // Clearing ResponseDone shows that the later 1 comes from the CH answer and not from the
    // engine's start value.
    engine.queue.ResponseDone = 0;
    pump();
    EXPECT_EQ(engine.queue.ResponseDone, 0);
    receive("\r\n");
    pump();
    EXPECT_EQ(state.SavedChannel, 5);
    EXPECT_EQ(engine.queue.ResponseDone, 1);
    EXPECT_EQ(status.panels[1], u"Response > CH");
    // A hex value is shown with an h suffix and its decimal value: 05h is 5.
    EXPECT_EQ(status.panels[2], u"Value > 05h ( 5 )");
}

TEST_F(ParserTest, WordValuesAndTheirHandlers) {
    // In these cases the MD words TX, BI and the unknown ZZ reach moduleModeAnswered as 1, 2 and
    // 255; the VR and SI words are shown but call no mode hook; a lower-case code matches nothing.
    struct Case {
        const char* line;
        Text panel2;
        std::vector<int> modes;
    } cases[] = {
        {"*MD=TX\r\n", u"Value > TX", {1}},
        {"*MD=BI\r\n", u"Value > BI", {2}},
        {"*MD=ZZ\r\n", u"Value > ZZ", {255}},
        {"*VR=1.\r\n", u"Value > 1.", {}},
        {"*SI=OF\r\n", u"Value > OF", {}},
        {"*ch=05\r\n", u"", {}},  // codes are upper case: unknown, nothing shown
    };
    for (const Case& c : cases) {
        hooks.modes.clear();
        status.panels.erase(2);
        receive(c.line);
        pump();
        EXPECT_EQ(status.panels[2], c.panel2) << c.line;
        EXPECT_EQ(hooks.modes, c.modes) << c.line;
    }
    EXPECT_EQ(engine.parser.FindResponseCode(u"VR"), IdxVR);
    // ParseValue returns 255 when no word fits, as for VR with ON and for SN with this
    // seven-character value.
    EXPECT_EQ(engine.parser.ParseValue(u"VR", u"ON", 2), 255) << "VR matches no word";
    EXPECT_EQ(engine.parser.ParseValue(u"SN", u"A00012C", 2), 255);
    EXPECT_EQ(engine.parser.FindResponseCode(u"RC"), IdxRC) << "first RC entry wins";
}

TEST_F(ParserTest, UnknownCodeLeavesTheQueueWaiting) {
    // Two lines are queued; only the first is written before an answer is taken.
    engine.CommandOut({u"@CH", u"@XY"});
    pump();
    // The XY answer is shown but matches no known code, so ResponseDone stays 0 and the second
    // line is never written.
    port.fireTxEmpty();
    receive("*XY=12\r\n");
    pump();
    EXPECT_EQ(engine.parser.ParserState, 0);
    EXPECT_EQ(engine.queue.ResponseDone, 0);
    EXPECT_EQ(port.writtenLines().size(), 1u);
    EXPECT_EQ(status.panels[1], u"Response > XY");
}

TEST_F(ParserTest, BadHexValueRecoversAndTheNextAnswerParses) {
    state.UserCommandPending = 1;
    engine.queue.ResponseDone = 0;
    state.CaptureStep = 0;
    pump();
    // '*CH=G1' has a value that is not hex; parsing it drops the rest of the ring, including the
    // trailing '*CH', purges both port directions, clears the pending user command and marks the
    // response done without a beep.
    receive("*CH=G1\r\n*CH");
    // Step until the bad value has been parsed: the rest of the ring is then dropped.
    for (int i = 0; i < 9; ++i)
        engine.ProtocolPass();
    EXPECT_EQ(engine.ring.RingCount(), 0u);
    EXPECT_EQ(engine.parser.ParserState, 0);
    EXPECT_TRUE(engine.parser.ResponseValue.empty());
    EXPECT_EQ(state.UserCommandPending, 0);
    EXPECT_EQ(engine.queue.ResponseDone, 1);
    EXPECT_EQ(port.inputPurges, 1);
    EXPECT_EQ(port.outputPurges, 1);
    EXPECT_EQ(platform.beeps, 0) << "no message";
    // A clean answer after the recovery parses as usual.
    receive("*CH=05\r\n");
    pump();
    EXPECT_EQ(state.SavedChannel, 5);
}

TEST_F(ParserTest, FailingFrameHandlerIsRecoveredLikeABadValue) {
    state.RequestKind = RequestKind::None;
    // A frame hook that throws gets the same recovery as a bad value: parser state 0 and an input
    // purge; the next frame then reaches the hook.
    hooks.throwInFrame = true;
    receive("*DR=01A\r\n");
    pump();
    EXPECT_EQ(engine.parser.ParserState, 0);
    EXPECT_EQ(port.inputPurges, 1);
    hooks.throwInFrame = false;
    receive("*DR=01B\r\n");
    pump();
    ASSERT_EQ(hooks.frames.size(), 1u);
    EXPECT_EQ(hooks.frames[0].body, "B");
}

// DR and PR carry two hex length digits and then the body, which may contain '*'; DS and DC carry
// two header characters before the length, kept for DS in DsHeader; RC takes 80 characters with no
// length field.
TEST_F(ParserTest, DataFramesReachTheHandlerWithTheirBodies) {
    struct Case {
        std::string input;
        std::string code;
        int length;
        std::string body;
    } cases[] = {
        {"*DR=03a*b\r\n", "DR", 3, "a*b"},
        {"*DS=5A02\x80\xff\r\n", "DS", 2, "\x80\xff"},
        {"*DC=xx02hi\r\n", "DC", 2, "hi"},
        {"*PR=03abc\r\n", "PR", 3, "abc"},
        {"*PR=00\r\n", "PR", 0, ""},
        {"*RC=" + std::string(80, '7') + "\r\n", "RC", 80, std::string(80, '7')},
    };
    for (const Case& c : cases) {
        hooks.frames.clear();
        receive(c.input);
        pump();
        ASSERT_EQ(hooks.frames.size(), 1u) << c.input;
        EXPECT_EQ(hooks.frames[0].code, c.code);
        EXPECT_EQ(hooks.frames[0].length, c.length);
        EXPECT_EQ(hooks.frames[0].body, c.body);
    }
    EXPECT_EQ(engine.parser.frames.DsHeader[0], u'5');
    EXPECT_EQ(engine.parser.frames.DsHeader[1], u'A');
}

TEST_F(ParserTest, RcFrameIsAlwaysEightyCharacters) {
    // A "length" of 02 is just the first two of the 80 characters.
    std::string body = "02" + std::string(78, 'F');
    // The frame takes exactly 80 characters, so '*CH=01' right after it starts a new answer
    // without a line end between them.
    receive("*RC=" + body + "*CH=01\r\n");
    pump();
    ASSERT_EQ(hooks.frames.size(), 1u);
    EXPECT_EQ(hooks.frames[0].body, body);
    EXPECT_EQ(status.panels[1], u"Response > CH") << "the answer after the frame still parses";
}

TEST_F(ParserTest, EmptyDrFrameCountsOnlyOnTheArrivalRatePage) {
    // An empty DR frame never calls the frame hook. On the arrival-rate page it counts a packet
    // and marks the response done; on the command-issue page it does neither, and with a pending
    // file acknowledgement it lights the ack lamp and sets AckReceived.
    struct Case {
        std::uint8_t subPage;
        RequestKind kind;
        std::uint8_t responseDone;
        std::vector<int> counts;
        std::vector<bool> ackLamp;
    } cases[] = {
        {SubPageArrivalRate, RequestKind::Startup, 1, {1}, {}},
        {SubPageCommandIssue, RequestKind::None, 0, {}, {}},
        {SubPageCommandIssue, RequestKind::FileAck, 0, {}, {true}},
    };
    for (const Case& c : cases) {
        engine.parser.PacketCount = 0;
        hooks.packetCounts.clear();
        hooks.frames.clear();
        lamps.ack.clear();
        engine.queue.AckReceived = 0;
        state.ControlSubPage = c.subPage;
        state.RequestKind = c.kind;
        engine.queue.ResponseDone = 0;
        receive("*DR=00\r\n");
        pump();
        EXPECT_EQ(engine.queue.ResponseDone, c.responseDone) << int(c.subPage);
        EXPECT_EQ(hooks.packetCounts, c.counts) << int(c.subPage);
        EXPECT_EQ(lamps.ack, c.ackLamp) << int(c.subPage);
        EXPECT_EQ(engine.queue.AckReceived, c.ackLamp.empty() ? 0 : 1);
        EXPECT_TRUE(hooks.frames.empty()) << "no handler call for an empty frame";
    }
}

TEST_F(ParserTest, FullFrameCountsAPacketOnlyOnTheArrivalRatePage) {
    // On the fixture's starting sub-page a full frame counts one packet and stops the interval
    // timer.
    receive("*DR=01x\r\n");
    pump();
    EXPECT_EQ(hooks.packetCounts, (std::vector<int>{1}));
    EXPECT_EQ(hooks.intervalStops, 1);
    state.ControlSubPage = SubPageCommandIssue;
    receive("*DR=01x\r\n");
    pump();
    EXPECT_EQ(hooks.packetCounts.size(), 1u);
    EXPECT_EQ(hooks.intervalStops, 2) << "the interval timer stops on every full frame";
}

TEST_F(ParserTest, LongPrFrameIsStoredWhole) {
    std::string body(255, 'p');
    // Length FF is 255, the most two hex digits hold, and the whole body is delivered.
    receive("*PR=FF" + body + "\r\n");
    pump();
    ASSERT_EQ(hooks.frames.size(), 1u);
    EXPECT_EQ(hooks.frames[0].body, body);
}

TEST_F(ParserTest, FrameLongerThanSentSwallowsFollowingAnswersThenRecovers) {
    // Length 0A is 10, so the body is 'ab', CR, LF and '*CH=05' (2 + 2 + 6), which swallows the CH
    // answer; parsing resumes at '*EI'.
    receive("*DR=0Aab\r\n*CH=05\r\n*EI=01\r\n");
    pump();
    ASSERT_EQ(hooks.frames.size(), 1u);
    EXPECT_EQ(hooks.frames[0].body, "ab\r\n*CH=05");
    EXPECT_EQ(status.panels[1], u"Response > EI") << "recovers at the first * after it";
}

TEST_F(ParserTest, CaptureFillsChannelThenEquipmentId) {
    receive("*CH=09\r\n*EI=09\r\n");
    pump();
    EXPECT_EQ(state.SavedChannel, 0) << "no capture armed: nothing changes";
    // With the capture armed, the EI before any channel is ignored, the CH sets the channel to
    // 0x0A, which is 10, and the EI after it sets the ID to 0x1B and reaches stage 3.
    state.CaptureStep = 0;
    receive("*EI=07\r\n*CH=0A\r\n*EI=1B\r\n");
    pump();
    EXPECT_EQ(state.SavedChannel, 10);
    EXPECT_EQ(state.SavedEquipmentId, 0x1B) << "an ID before the channel is not taken";
    EXPECT_EQ(state.CaptureStage, 3);
    EXPECT_EQ(hooks.equipmentIds, (std::vector<Text>{u"09"})) << "shown once, then EiShown";
}

TEST_F(ParserTest, HandlersWithTerminalLinesAndWaits) {
    // RA 6E is 110, shown and passed on as -110 dBm; RS passes 0x50 raw; IR 01 prints the
    // cannot-transmit line and beeps; UI's four digits 5D3A are 23866.
    receive("*RA=6E\r\n*RS=50\r\n*IR=01\r\n*RT=NA\r\n*SN=A0\r\n*UI=5D3A\r\n");
    pump();
    EXPECT_EQ(hooks.levels, (std::vector<int>{-110, 0x50}));
    EXPECT_EQ(hooks.rawLevels, (std::vector<bool>{false, true})) << "RS hands its value raw";
    EXPECT_NE(screen.screen.find(u">Noise level: -110dBm\r\n"), Text::npos);
    EXPECT_NE(screen.screen.find(u">Can not transmit the data.\r\n"), Text::npos);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(platform.waits, (std::vector<int>{200, 100}));
    EXPECT_EQ(status.panels[2], u"Value > 5D3Ah ( 23866 )");

    screen.screen.clear();
    state.ScreenContext = ContextFrequencyDomain;
    receive("*RA=6E\r\n");
    pump();
    EXPECT_TRUE(screen.screen.empty()) << "no noise line off the terminal page";
    EXPECT_EQ(hooks.levels.back(), -110);
}

TEST_F(ParserTest, TextModeDrainsWithoutParsing) {
    // In text mode the ring is drained without parsing: no capture and no status panels.
    state.OperatingMode = ModeText;
    state.CaptureStep = 0;
    receive("*CH=05\r\n");
    pump();
    EXPECT_EQ(engine.ring.RingCount(), 0u);
    EXPECT_EQ(state.SavedChannel, 0);
    EXPECT_TRUE(status.panels.empty());
}

// A pass reports sleep once more than CpuPower empty passes have run: CpuPower 1 sleeps on pass 2,
// 0 on pass 1 and 5 on pass 6.
TEST_F(ParserTest, IdlePassSleepsAfterMoreThanCpuPowerEmptyPasses) {
    struct Case {
        int cpuPower;
        int passesToSleep;
    } cases[] = {{1, 2}, {0, 1}, {5, 6}};
    for (const Case& c : cases) {
        engine.parser.CpuPower = c.cpuPower;
        engine.parser.IdleRounds = 0;
        int n = 1;
        while (!engine.ProtocolPass())
            ++n;
        EXPECT_EQ(n, c.passesToSleep) << "CpuPower " << c.cpuPower;
        // An arriving byte clears IdleDone, so the next pass does not sleep.
        receive("x");
        EXPECT_EQ(state.IdleDone, 0) << "a receive event wakes the loop";
        EXPECT_FALSE(engine.ProtocolPass());
    }
}

TEST_F(ParserTest, SenderErrorShowsTheMessageAndKeepsTheFlags) {
    // When the port write throws, the sender beeps and shows one error message, and it leaves
    // ResponseDone and TxDone at 0.
    struct ThrowingPort : ScriptedPort {
        std::size_t write(TextView) override { throw std::runtime_error("port gone"); }
    } bad;
    ProtocolEngine e(state, platform, bad);
    e.CommandOut({u"@CH"});
    e.ProtocolPass();
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, u"受信中にｴﾗｰが発生しました。ﾘｽﾀｰﾄﾎﾞﾀﾝを押してください。");
    EXPECT_EQ(e.queue.ResponseDone, 0);
    EXPECT_EQ(state.TxDone, 0);
}

}  // namespace
}  // namespace zq2::test
