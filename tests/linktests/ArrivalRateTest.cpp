// The packet arrival-rate test: interval acquisition, runs, counting and rate.

#include <gtest/gtest.h>

#include "ArrivalFixture.h"
#include "console/ExtensionPanel.h"
#include "linktests/ArrivalRateTexts.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

// The cells 1 and kTargetCell make the route read 0A,1B, as the hints and sent lines below expect.
class ArrivalRateTest : public ArrivalFixture {
protected:
    ArrivalRateTest() { setCells({{1, 0x0A}, {kTargetCell, 0x1B}}); }

    // (2) with the echo processed `echoAfterMs` later; returns the line sent.
    std::vector<std::string> acquire(int echoAfterMs, const std::string& body) {
        arrival.acquireInterval();
        std::vector<std::string> lines = pump();
        // The module's acknowledgement carries the body length as two hex digits. The echo then
        // comes `echoAfterMs` of virtual time later.
        answer("*CP=" + toUtf8(hex2(static_cast<unsigned>(body.size()))) + "\r\n");
        advance(echoAfterMs);
        echo(body);
        return lines;
    }
};

TEST_F(ArrivalRateTest, RateInShortestDecimalForm) {
    struct Case {
        int p, r;
        const char* text;
    } cases[] = {
        {10, 8, "90"}, {10, 1, "55"}, {10, 10, "100"}, {4, 3, "87.5"}, {30, 28, "96.6666666666667"},
        {1, 0, "50"}};
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(ArrivalRate::rateText(c.p, c.r)), c.text) << c.p << " " << c.r;
}

TEST_F(ArrivalRateTest, SendCharacterSettingEnablesAcquisition) {
    // The interval button stays disabled until packet data has been chosen.
    EXPECT_FALSE(arrivalView.intervalButton);
    chooseData(5);
    EXPECT_EQ(arrival.PacketData, u"@CP05PPPPP");
    EXPECT_NE(terminalView.text.find(u">@CP05PPPPP\r\n>ﾊﾟｹｯﾄﾃﾞｰﾀが選択されました\r\n"), Text::npos);
    EXPECT_EQ(arrivalView.intervalHint, u"ｲﾝﾀｰﾊﾞﾙを取得します。ﾙｰﾄ: 0A,1B");
    EXPECT_EQ(terminalView.inputs[1], u"");
    EXPECT_EQ(terminalView.line1Count, 0);
    EXPECT_TRUE(arrivalView.intervalButton);

    // Closing the composer without OK leaves "@CP" + what was accepted before.
    windowView.user = nullptr;
    arrival.sendCharacterSetting();
    EXPECT_EQ(arrival.PacketData, u"@CP05PPPPP");
}

TEST_F(ArrivalRateTest, AcquisitionSetsTheInterval) {
    struct Case {
        int size;
        int echoAfter;
        int roundTrip;
        int interval;
        bool toggleEnabled;
    } cases[] = {
        {0, 230, 200, 220, true},  // "@CP00": round trip + 20
        {5, 230, 200, 700, true},  // round trip + 500
        {5, 60, 0, 300, false},    // within the first tick: nothing changes
        {5, 1450, 1400, 1900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.echoAfter);
        // Each case starts from interval 300 with the start toggle disabled. Only a measured round
        // trip changes them, which is why the 60 ms case keeps 300 and false.
        arrivalView.toggleEnabled = false;
        arrival.intervalChanged(300);
        arrivalView.interval = 300;
        chooseData(c.size);
        const std::string body(static_cast<std::size_t>(c.size), 'P');
        EXPECT_EQ(acquire(c.echoAfter, body),
                  std::vector<std::string>{"@CP" + toUtf8(hex2(c.size)) + body + "/0A,1B"});
        EXPECT_EQ(arrivalView.roundTrip, c.roundTrip);
        EXPECT_EQ(arrivalView.interval, c.interval);
        EXPECT_EQ(arrival.interval(), c.interval);
        EXPECT_EQ(arrivalView.toggleEnabled, c.toggleEnabled);
        advance(2000);
        EXPECT_EQ(arrivalView.roundTrip, c.roundTrip) << "the echo stopped the count";
    }
}

TEST_F(ArrivalRateTest, RunSendsPPacketsAndCountsEchoes) {
    chooseData(5);
    acquire(230, "PPPPP");
    ASSERT_EQ(arrival.interval(), 700);
    log.clear();
    arrival.startToggled(true);
    pump();
    // Each cycle is 300 + 400 = 700 ms, one interval. Packets 3 and 7 (counted from 0) get no
    // echo, so 8 of 10 are echoed, the rate is 90, and the longest loss run is 1.
    for (int i = 0; i < 10; ++i) {
        answer("*CP=05\r\n");
        advance(300);
        if (i != 3 && i != 7) echo("PPPPP");
        if (i == 0) {
            // One echo out of 10 packets gives 50 + 5 = 55.
            EXPECT_EQ(arrivalView.rates.back(), "55") << "the first echo while running";
            EXPECT_TRUE(arrivalView.toggle);
        }
        advance(400);
    }
    EXPECT_EQ(log, std::vector<std::string>(10, "@CP05PPPPP/0A,1B"));
    EXPECT_EQ(arrivalView.received, "8");
    EXPECT_EQ(arrivalView.rates.back(), "90");
    EXPECT_FALSE(arrivalView.toggle) << "off on the tick after the last send";
    EXPECT_EQ(arrivalView.sentCounts.back(), "0");
    const std::vector<std::string> counts(arrivalView.sentCounts.end() - 11,
                                          arrivalView.sentCounts.end());
    EXPECT_EQ(counts,
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "0"}));

    const PacketRecord& record = arrival.record();
    EXPECT_EQ(record.sentCount(), 10);
    EXPECT_EQ(record.echoedCount(), 8);
    EXPECT_EQ(record.longestLossRun(), 1);
    // The second packet went out on the second tick, at 700 ms, and its echo came 300 ms later.
    EXPECT_EQ(record.entries()[1].sentMs, 700);
    EXPECT_EQ(record.entries()[1].roundTripMs(), 300);
    EXPECT_FALSE(record.entries()[3].echoMs);
    EXPECT_NE(arrivalView.summary.find(u"最長連続ﾛｽ 1"), Text::npos) << toUtf8(arrivalView.summary);
}

TEST_F(ArrivalRateTest, TextModeCountsWithoutSending) {
    chooseData(5);
    acquire(230, "PPPPP");
    state.OperatingMode = ModeText;
    arrival.packetCountChanged(3);
    arrivalView.sentCounts.clear();
    arrival.startToggled(true);
    // In text mode no line is written, yet the sent count still steps once per 700 ms tick through
    // 3 packets and back to 0.
    EXPECT_TRUE(pump().empty());
    advance(700 * 3);
    EXPECT_TRUE(pump().empty());
    EXPECT_EQ(arrivalView.sentCounts, (std::vector<std::string>{"1", "2", "3", "0"}));
    EXPECT_FALSE(arrivalView.toggle);

    // (2) outside command mode sends nothing and starts no count.
    arrival.acquireInterval();
    advance(500);
    EXPECT_TRUE(pump().empty());
    EXPECT_EQ(arrivalView.interval, 700);
}

TEST_F(ArrivalRateTest, IntervalChangeOrRouteEditEndsTheRun) {
    chooseData(5);
    acquire(230, "PPPPP");
    arrival.startToggled(true);
    pump();
    // Changing the interval ends a running test: the toggle goes off, the count resets, and no
    // further packets are sent.
    arrival.intervalChanged(850);
    EXPECT_FALSE(arrivalView.toggle);
    EXPECT_EQ(arrivalView.sentCounts.back(), "0");
    advance(3000);
    EXPECT_TRUE(pump().empty()) << "the send timer stopped";

    arrival.startToggled(true);
    EXPECT_EQ(pump().size(), 1u);
    // The hex panel supplies 0C for cell 2, which puts 0C into the route. After that both the
    // start toggle and the interval button are disabled.
    hexPanel.answers.push_back(0x0C);
    route.clickCell(2);
    EXPECT_FALSE(arrivalView.toggle);
    EXPECT_FALSE(arrivalView.toggleEnabled);
    EXPECT_FALSE(arrivalView.intervalButton);
    EXPECT_EQ(arrivalView.intervalHint, u"ｲﾝﾀｰﾊﾞﾙを取得します。ﾙｰﾄ: 0A,0C,1B");
}

TEST_F(ArrivalRateTest, FramesCountOnlyOnThisSubTab) {
    chooseData(5);
    acquire(230, "PPPPP");
    ASSERT_EQ(arrivalView.received, "1");
    // A bulletin-board frame counts as a packet here.
    echo(std::string("\x05\x01\x03", 3) + "ABC");
    EXPECT_EQ(arrivalView.received, "2");
    // After another sub-tab is chosen, an echo no longer counts as received.
    ExtensionSubTabChanged(state, SubPageSettingsReadout);
    echo("PPPPP");
    EXPECT_EQ(arrivalView.received, "2");
}

TEST_F(ArrivalRateTest, NoEchoTimesOutAfter15Seconds) {
    chooseData(5);
    arrival.acquireInterval();
    pump();
    answer("*CP=05\r\n");
    advance(14900);
    EXPECT_EQ(platform.beeps, 0);
    // At 14900 ms the round-trip display is still counting.
    EXPECT_EQ(arrivalView.roundTrip, 14900);
    // Crossing 15000 ms gives one beep and the timeout message, and both displays drop to 0.
    advance(200);
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kTimeoutMessage);
    EXPECT_EQ(arrivalView.roundTrip, 0);
    EXPECT_EQ(arrivalView.interval, 0);
    advance(20000);
    EXPECT_EQ(platform.beeps, 1) << "all timers stopped";
    EXPECT_EQ(arrivalView.roundTrip, 0);
}

TEST_F(ArrivalRateTest, ResetClearsCountersAndInterval) {
    chooseData(5);
    acquire(230, "PPPPP");
    arrival.startToggled(true);
    pump();
    arrival.reset();
    EXPECT_EQ(arrivalView.interval, 0);
    EXPECT_EQ(arrivalView.roundTrip, 0);
    EXPECT_EQ(arrivalView.received, "0");
    EXPECT_EQ(arrivalView.rates.back(), "0");
    EXPECT_FALSE(arrivalView.toggle);
    EXPECT_TRUE(arrivalView.toggleEnabled) << "buttons stay enabled";
    EXPECT_TRUE(arrivalView.intervalButton);
    // Start with interval 0: the first packet goes out, no timer ticks.
    arrival.startToggled(true);
    EXPECT_EQ(pump().size(), 1u);
    advance(5000);
    EXPECT_TRUE(pump().empty());
}

TEST_F(ArrivalRateTest, CsvHoldsOneRowPerPacket) {
    chooseData(5);
    acquire(230, "PPPPP");
    arrival.packetCountChanged(3);
    arrival.startToggled(true);
    for (int i = 0; i < 3; ++i) {
        pump();
        answer("*CP=05\r\n");
        // Packets go out at 0, 700 and 1400 ms, each echoed 250 ms later except the second, whose
        // echo columns stay empty.
        advance(250);
        if (i != 1) echo("PPPPP");
        advance(450);
    }
    TempDir dir;
    arrivalView.csvPath = dir.file("run.csv");
    arrival.saveCsv();
    std::ifstream in(*arrivalView.csvPath);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(csv,
              "packet,sent_ms,echoed,echo_ms,round_trip_ms\n"
              "1,0,1,250,250\n"
              "2,700,0,,\n"
              "3,1400,1,1650,250\n");

    // The directory does not exist, so writing fails: one message with the path appended, and one
    // beep.
    arrivalView.csvPath = dir.file("missing/run.csv");
    arrival.saveCsv();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kCsvWriteFailed + fromUtf8(*arrivalView.csvPath));
    EXPECT_EQ(platform.beeps, 1);
}

}  // namespace
}  // namespace zq2::test
