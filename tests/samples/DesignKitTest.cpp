// The design kit's boards over the protocol engine on virtual time: output bytes,
// polling order, what board frames light, reception timeouts and the page's entry.

#include <gtest/gtest.h>

#include <map>

#include "protocol/DataFrameHandler.h"
#include "protocol/ProtocolEngine.h"
#include "samples/DesignKit.h"
#include "support/FakePlatform.h"
#include "support/RecordingViews.h"
#include "support/ScriptedPort.h"

namespace zq2::test {
namespace {

// Drives a DesignKit and the protocol engine through a scripted port on fake time, and records in
// FakeKitPage what the kit tells its page. The fixture routes received *DR frames to the kit: the
// engine calls Hooks, Hooks calls the DataFrameHandler, and the handler's ioBoard sink is the kit.
// pump() runs engine passes and answers every line the engine writes. advance() moves fake time in
// 10 ms steps and pumps after each step. Tests then check the lines collected in `sent`, the
// page's board records and the kit's own state.
struct FakeKitPage : DesignKitView {
    struct Board {
        bool rx = false;
        std::uint8_t inputs = 0;
        int meters[2] = {0, 0};
        int resets = 0;
        bool toggle = false;
    };
    void resetBoard(int b) override {
        Board& x = boards[b];
        x.rx = false;
        x.inputs = 0;
        x.meters[0] = x.meters[1] = 0;
        ++x.resets;
    }
    void showBoard(int b, std::uint8_t inputs, int a1, int a2) override {
        boards[b].rx = true;
        // Boards are numbered 1 and 2, so 3 - b is the other board. This operator[] also inserts a
        // default record for that board. After a frame for board 1, the map therefore holds board
        // 2 with inputs 0.
        boards[3 - b].rx = false;
        boards[b].inputs = inputs;
        boards[b].meters[0] = a1;
        boards[b].meters[1] = a2;
    }
    void showSendToggle(int b, bool on) override { boards[b].toggle = on; }
    // Keyed by (board, bit), so lamps of the two boards never collide.
    void showOutputLamp(int b, int bit, bool on) override { lamps[{b, bit}] = on; }
    std::map<int, Board> boards;
    std::map<std::pair<int, int>, bool> lamps;
};

// Forwards the engine's data-frame callback to the DataFrameHandler, which hands board frames to
// the kit through its ioBoard sink.
struct Hooks : ProtocolHooks {
    explicit Hooks(DataFrameHandler& f) : frames(f) {}
    void HandleDataFrame(const ParsedFrames& f, int length) override {
        frames.HandleDataFrame(f, length);
    }
    DataFrameHandler& frames;
};

class DesignKitTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so engine exists before frames and kit take a
    // reference to engine.queue.
    DesignKitTest()
        : engine(state, platform, port),
          frames(state, engine.queue, screen, platform),
          kit(state, platform, engine.queue, page),
          hooks(frames) {
        engine.setViews({&screen, &status, &hooks, nullptr, nullptr});
        frames.sinks().ioBoard = &kit;
        port.open(PortSettings{});
        port.autoTxEmpty = true;
        state.RequestKind = RequestKind::None;
        // The entry test expects the line @CH07 with this value set.
        state.MinCh = 7;
    }

    // Idle passes; every line the module gets is answered at once ("*XX=00", "*UI=0000").
    void pump() {
        // The 2000-pass cap ends the loop even if the engine never reports idle.
        for (int i = 0; i < 2000; ++i) {
            const bool idle = engine.ProtocolPass() && engine.ring.RingCount() == 0;
            const std::string w = port.takeWritten();
            for (const std::string& line : splitLines(w)) {
                sent.push_back(line);
                // The two letters after '@' name the command. "@DI02" is answered "*DI=00\r\n",
                // and "@UI0000,5D3A" is answered "*UI=0000\r\n".
                const std::string cmd = line.substr(1, 2);
                port.feed("*" + cmd + (cmd == "UI" ? "=0000\r\n" : "=00\r\n"));
            }
            // Stopping needs both an idle pass and no new writes, because a line written in this
            // pass has just had its answer fed and that answer still needs a pass.
            if (idle && w.empty()) break;
        }
        platform.runPosted();
    }
    void advance(int ms) {
        // Time moves in 10 ms steps rounded up, so advance(150) is 15 steps with a pump after
        // each.
        for (int i = 0; i < ms; i += 10) {
            platform.advance(10);
            pump();
        }
    }
    void boardFrame(int board, std::uint8_t inputs, std::uint8_t a1, std::uint8_t a2) {
        // Five bytes, matching the length 05 in the header, led by 0x04 like the I/O frames the
        // simulated board sends.
        const std::string body{'\x04', static_cast<char>(board), static_cast<char>(inputs),
                               static_cast<char>(a1), static_cast<char>(a2)};
        port.feed("*DR=05" + body + "\r\n");
        pump();
    }

    SharedState state;
    FakePlatform platform;
    ScriptedPort port;
    RecordingScreen screen;
    RecordingStatus status;
    FakeKitPage page;
    ProtocolEngine engine;
    DataFrameHandler frames;
    DesignKit kit;
    Hooks hooks;
    std::vector<std::string> sent;
};

// A lit lamp clears its bit. Lamps 0 and 7 clear 0x01 and 0x80 from 0xFF, leaving 0x7E. Lamp 4
// alone gives 0xEF.
TEST_F(DesignKitTest, OutputByteIsTheComplementOfTheLamps) {
    struct Case {
        std::vector<int> lampsOn;
        unsigned byte;
    } cases[] = {{{0, 7}, 0x7E}, {{}, 0xFF}, {{0, 1, 2, 3, 4, 5, 6, 7}, 0x00}, {{4}, 0xEF}};
    for (const Case& c : cases) {
        // A fresh kit for each case, so lamps lit in an earlier case do not carry over.
        DesignKit fresh(state, platform, engine.queue, page);
        for (int bit : c.lampsOn)
            fresh.outputLampClicked(1, bit);
        EXPECT_EQ(fresh.outputByte(1), c.byte) << "lamps on: " << c.lampsOn.size();
        EXPECT_EQ(fresh.outputByte(2), 0xFF) << "board 2 keeps its own lamps";
    }
    kit.outputLampClicked(1, 3);
    kit.outputLampClicked(1, 3);
    EXPECT_FALSE(kit.outputLamp(1, 3)) << "a second click puts the lamp out again";
}

// Board 1 is addressed with DI02, and the output byte follows as a raw byte after "@DT01". Lamps 0
// and 7 give 0x7E.
TEST_F(DesignKitTest, PollCarriesTheOutputByteAfterTheBoardAddress) {
    kit.outputLampClicked(1, 0);
    kit.outputLampClicked(1, 7);
    kit.sendToggleChanged(1, true);
    EXPECT_TRUE(kit.pollRunning());
    advance(150);
    // Exactly one poll, two lines, falls within the first 150 ms.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "@DI02");
    EXPECT_EQ(sent[1], std::string("@DT01\x7E"));
}

TEST_F(DesignKitTest, BothBoardsAlternateStartingWithBoard2) {
    kit.sendToggleChanged(1, true);
    kit.sendToggleChanged(2, true);
    std::vector<std::pair<std::int64_t, std::string>> polls;
    // 90 steps of 10 ms; each poll's time is the fake clock after the step that wrote it.
    for (int t = 0; t < 900; t += 10) {
        const std::size_t before = sent.size();
        advance(10);
        for (std::size_t i = before; i < sent.size(); ++i) {
            // rfind with position 0 is a prefix test.
            if (sent[i].rfind("@DI", 0) == 0) polls.emplace_back(platform.nowMs(), sent[i]);
        }
    }
    const std::vector<std::string> order = {"@DI03", "@DI02", "@DI03", "@DI02", "@DI03", "@DI02"};
    ASSERT_EQ(polls.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(polls[i].second, order[i]) << "poll " << i;
        if (i >= 2) {
            // Each board is polled every 300 ms, so the two boards' polls fall 150 ms apart.
            EXPECT_EQ(polls[i].first - polls[i - 2].first, 300) << "poll " << i;
        }
    }
}

TEST_F(DesignKitTest, TogglesStartStopPollingAndResetOnlyTheirBoard) {
    kit.sendToggleChanged(1, true);
    kit.sendToggleChanged(2, true);
    boardFrame(1, 0xF0, 10, 20);
    boardFrame(2, 0x0F, 30, 40);
    // Taken after both frames, so only resets caused by the toggle changes are counted.
    const int board1Resets = page.boards[1].resets;
    // Marks a file transfer as running; switching a board off must clear it.
    engine.queue.LineSendActive = 1;
    kit.sendToggleChanged(2, false);
    EXPECT_EQ(page.boards[2].resets, 1) << "board 2 off while board 1 polls: board 2 blanked";
    EXPECT_EQ(page.boards[1].resets, board1Resets) << "board 1 untouched";
    EXPECT_EQ(page.boards[1].meters[0], 10);
    EXPECT_EQ(engine.queue.LineSendActive, 0) << "a running file transfer is abandoned";
    EXPECT_TRUE(kit.pollRunning());
    kit.sendToggleChanged(1, false);
    EXPECT_FALSE(kit.pollRunning());
    EXPECT_EQ(page.boards[1].resets, board1Resets + 1);
}

TEST_F(DesignKitTest, BoardFramesLightInputsOfPolledBoardsOnly) {
    boardFrame(1, 0xFE, 1, 2);
    // The kit ignores board frames while no board is polled.
    EXPECT_FALSE(page.boards[1].rx) << "no board polled: frame ignored";
    kit.sendToggleChanged(1, true);
    boardFrame(1, 0xFE, 128, 255);
    EXPECT_TRUE(page.boards[1].rx);
    // Inputs arrive inverted: 0xFE has only bit 0 low, which shows as 0x01.
    EXPECT_EQ(page.boards[1].inputs, 0x01) << "input byte FE lights RD0 only";
    EXPECT_EQ(page.boards[1].meters[0], 128);
    EXPECT_EQ(page.boards[1].meters[1], 255);
    boardFrame(2, 0x00, 5, 5);
    // The expected 0 holds whether board 2 has no record or only the default one inserted through
    // showBoard's 3 - b write.
    EXPECT_EQ(page.boards.count(2) ? page.boards[2].inputs : 0, 0) << "board 2 not polled";
}

TEST_F(DesignKitTest, SilentBoardIsBlankedAtEveryTimeout) {
    kit.sendToggleChanged(1, true);
    boardFrame(1, 0x00, 50, 60);
    const int resets = page.boards[1].resets;
    // The reception timeout is about one second: no reset at 990 ms, one by 1010 ms.
    advance(990);
    EXPECT_EQ(page.boards[1].resets, resets) << "not yet";
    advance(20);
    EXPECT_EQ(page.boards[1].resets, resets + 1);
    EXPECT_FALSE(page.boards[1].rx);
    advance(1000);
    EXPECT_EQ(page.boards[1].resets, resets + 2) << "the timer keeps running";
    boardFrame(1, 0x00, 50, 60);
    // A frame at about 2010 ms starts a new wait, so 900 ms later there is still no reset.
    advance(900);
    EXPECT_EQ(page.boards[1].resets, resets + 2) << "a frame restarts the wait";
}

TEST_F(DesignKitTest, SpinnerChangesSwitchTheBoardsOff) {
    kit.sendToggleChanged(1, true);
    kit.sendToggleChanged(2, true);
    // Changing the polling time switches both boards off.
    kit.pollingTimeChanged(500);
    EXPECT_FALSE(kit.sendToggle(1));
    EXPECT_FALSE(kit.sendToggle(2));
    EXPECT_FALSE(page.boards[1].toggle);
    EXPECT_FALSE(kit.pollRunning());
    kit.sendToggleChanged(2, true);
    sent.clear();
    // With a 500 ms polling time, nothing is written for 490 ms, then one poll (DI and DT) at 500
    // ms.
    advance(490);
    EXPECT_TRUE(sent.empty()) << "the new polling time holds";
    advance(10);
    EXPECT_EQ(sent.size(), 2u);

    boardFrame(2, 0x00, 1, 1);
    // Changing the timeout also switches the board off. After the board is switched back on, the
    // blanking comes at 2000 ms rather than 1000.
    kit.timeoutChanged(2000);
    EXPECT_FALSE(kit.sendToggle(2));
    kit.sendToggleChanged(2, true);
    boardFrame(2, 0x00, 1, 1);
    const int resets = page.boards[2].resets;
    advance(1990);
    EXPECT_EQ(page.boards[2].resets, resets);
    advance(20);
    EXPECT_EQ(page.boards[2].resets, resets + 1);
}

TEST_F(DesignKitTest, EnteringThePageInitialisesTheLink) {
    kit.entered();
    EXPECT_EQ(state.ScreenContext, ContextDesignKit);
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kDesignKitEntryMessage);
    advance(100);
    // Six set-up lines in this order within 100 ms. initialiseLinkParameters sends the same six
    // again.
    const std::vector<std::string> expected = {"@RTNA", "@EI01", "@UI0000,5D3A",
                                               "@GI00", "@DI01", "@CH07"};
    EXPECT_EQ(sent, expected);
    sent.clear();
    kit.initialiseLinkParameters();
    advance(100);
    EXPECT_EQ(sent, expected);
}

}  // namespace
}  // namespace zq2::test
