// The channel change across a route: commands, the route test's exact-echo rule and its
// three-second window, and a destination change against SIM1.

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "linktests/ChannelChange.h"
#include "support/SimLink.h"

namespace zq2::test {
namespace {

// Drives the channel change through a recording view and the console fixture's scripted module.
// Each test sets the target cells and runs a route test whose reply comes back as a DR frame. Only
// an exact echo opens the window in which the source, all-stations and destination commands are
// sent, and that window lasts three seconds from the echo. The last test repeats these steps on
// the simulated link, where changing only the destination breaks the route until the source
// follows.
struct FakeChannelView : ChannelChangeView {
    void showResult(const Text& t) override { result = t; }
    void enableRemoteButtons(bool e) override { remote = e; }
    void showChannel(int c) override { channel = c; }
    void setChannelRange(int lo, int hi) override { range = {lo, hi}; }
    Text result = u"?";
    bool remote = true;
    int channel = -1;
    std::pair<int, int> range;
};

class ChannelChangeTest : public ConsoleFixture {
protected:
    ChannelChangeTest()
        : change(state, engine.queue, platform, terminal, route, composer, view,
                 [this](unsigned n) { return draws++ % n; }) {
        frames.sinks().routeTest = &change;
        state.MinCh = 7;
        state.MaxCh = 46;
        // Runs after the limits are set, so the view gets the range 7 to 46 that the first test
        // checks.
        change.modelChosen();
    }
    void receive(const std::string& bytes) {
        port.feed(bytes);
        // The empty loop runs passes until one returns true with the ring drained, and stops after
        // 2000 passes in any case.
        for (int i = 0; i < 2000 && !(engine.ProtocolPass() && engine.ring.RingCount() == 0); ++i) {
        }
        platform.runPosted();
    }
    // The route test, answered with `echo` (the sent string when empty).
    void routeTest(std::string echo = {}) {
        change.routeTest();
        runModule();
        if (echo.empty()) echo = toUtf8(composer.ComposerData);
        receive("*DR=FF" + echo + "\r\n");
    }

    ComposerOutput composer;
    FakeChannelView view;
    unsigned draws = 0;
    ChannelChange change;
};

TEST_F(ChannelChangeTest, CommandsForSourceAndRoute) {
    setCells({{1, 0x01}, {2, 0x02}, {kTargetCell, 0x0A}});
    EXPECT_EQ(view.range, (std::pair{7, 46}));
    // DT carries the wrapped command's length in hex: "@CH1A" has 5 characters, giving DT05, and
    // "@CH1A/W" has 7, giving DT07.
    struct Case {
        int channel;
        bool eeprom;
        const char* source;
        const char* all;
        const char* destination;
    } cases[] = {
        {0x1A, false, "@CH1A", "@DT05@CH1A/F01,02,0A", "@DT05@CH1A/C01,02,0A"},
        {0x1A, true, "@CH1A/W", "@DT07@CH1A/W/F01,02,0A", "@DT07@CH1A/W/C01,02,0A"},
        {5, false, "@CH07", "@DT05@CH07/F01,02,0A", "@DT05@CH07/C01,02,0A"},  // held at MinCh
    };
    for (const Case& c : cases) {
        change.channelChanged(c.channel);
        change.setEeprom(c.eeprom);
        // Without a passing route test first, the commands below send nothing.
        routeTest();
        sent.clear();
        change.changeSource();
        runModule();
        change.changeAllStations();
        runModule();
        change.changeDestination();
        runModule();
        EXPECT_EQ(sentLines(), (std::vector<std::string>{c.source, c.all, c.destination}))
            << c.source;
        platform.advance(3000);
    }
    // The last case asked for channel 5, which is below MinCh, and the view shows it held at 7.
    EXPECT_EQ(view.channel, 7);
}

TEST_F(ChannelChangeTest, RouteTestSendsRmcdFirstAndNeedsAnExactEcho) {
    setCells({{kTargetCell, 0x1B}});
    change.routeTest();
    runModule();
    const std::vector<std::string> lines = sentLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "@RMCD");
    EXPECT_EQ(lines[1], "@CPFF" + toUtf8(composer.ComposerData) + "/1B");
    ASSERT_EQ(composer.ComposerData.size(), 255u);
    for (char16_t c : composer.ComposerData)
        EXPECT_TRUE(c >= 33 && c <= 125);
    EXPECT_EQ(toUtf8(terminalView.inputs[1]), lines[1]);
    // 5 for "@CPFF", 255 test characters and 3 for "/1B" make 263.
    EXPECT_EQ(terminalView.line1Count, 5 + 255 + 3);
    EXPECT_EQ(state.RequestKind, RequestKind::RouteTest);

    std::string wrong = toUtf8(composer.ComposerData);
    // Swapping A and B always differs from the sent character, so exactly one of the 255 is wrong.
    wrong[200] = wrong[200] == 'A' ? 'B' : 'A';  // 254 of 255 right
    receive("*DR=FF" + wrong + "\r\n");
    EXPECT_EQ(view.result, u"");
    EXPECT_FALSE(view.remote);
    sent.clear();
    change.changeAllStations();
    runModule();
    EXPECT_TRUE(sentLines().empty());
}

TEST_F(ChannelChangeTest, RemoteButtonsOpenForThreeSeconds) {
    routeTest();
    EXPECT_EQ(view.result, u" ﾙｰﾄ正常 ");
    EXPECT_TRUE(view.remote);
    platform.advance(1000);
    // The window counts from the first echo: it is still open at 2.9 s and closed at 3.0 s,
    // whatever echoes came in between.
    receive("*DR=FF" + toUtf8(composer.ComposerData) + "\r\n");  // does not extend
    platform.advance(1900);
    sent.clear();
    change.changeAllStations();  // at 2.9 s
    runModule();
    EXPECT_EQ(sentLines().size(), 1u);
    platform.advance(100);  // 3 s
    EXPECT_FALSE(view.remote);
    EXPECT_EQ(view.result, u"");
}

// Route test to 1B, then 1B alone moves to channel 0A: the old channel no longer reaches
// it; after the source follows, it answers again.
TEST_F(ChannelChangeTest, DestinationChangeOnSim1) {
    SimLink sim;
    state.MinCh = 0;
    change.modelChosen();
    setCells({{kTargetCell, 0x1B}});
    // Each 10 ms step runs protocol passes and posted tasks, then one exchange between the
    // simulated link and the port.
    auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 10) {
            platform.advance(10);
            for (int i = 0; i < 50; ++i)
                engine.ProtocolPass();
            platform.runPosted();
            sim.exchange(port, platform);
        }
    };
    change.routeTest();
    run(2500);
    ASSERT_TRUE(view.remote) << toUtf8(terminalView.text);
    change.channelChanged(0x0A);
    change.changeDestination();
    // Only the destination was told, so the simulated 1B now sits on 0x0A while our module does
    // not.
    run(2000);
    EXPECT_EQ(sim.world->find(0x1B)->settings().channel, 0x0A);
    EXPECT_NE(sim.module.settings().channel, 0x0A);

    run(2000);
    ASSERT_FALSE(view.remote);
    change.routeTest();
    run(3000);
    EXPECT_FALSE(view.remote) << "1B is no longer on our channel";

    change.changeSource();
    run(1000);
    change.routeTest();
    run(3000);
    EXPECT_TRUE(view.remote) << "1B answers on the new channel";
}

}  // namespace
}  // namespace zq2::test
