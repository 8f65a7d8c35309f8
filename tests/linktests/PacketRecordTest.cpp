// Statistics of the per-packet record, against hand-computed values.

#include <gtest/gtest.h>

#include "linktests/PacketRecord.h"

namespace zq2::test {
namespace {

// Checks the statistics helpers against hand-computed numbers: the Wilson interval, the median and
// the percentile. It also checks a packet record that matches each echo to the latest sent packet,
// counts loss runs and formats a summary line.
TEST(PacketRecordTest, WilsonInterval) {
    struct Case {
        int k, n;
        double low, high;
    } cases[] = {
        {8, 10, 0.4902, 0.9433},   {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0},
        {50, 100, 0.4038, 0.5962}, {0, 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const Interval i = wilsonInterval(c.k, c.n);
        EXPECT_NEAR(i.low, c.low, 5e-5) << c.k << "/" << c.n;
        EXPECT_NEAR(i.high, c.high, 5e-5) << c.k << "/" << c.n;
    }
}

TEST(PacketRecordTest, MedianAndPercentile) {
    std::vector<double> oneToTwenty;
    for (int i = 20; i >= 1; --i)
        oneToTwenty.push_back(i);
    EXPECT_EQ(median({5, 1, 3}), 3);
    // With an even count the middle pair is averaged, so 2 and 3 give 2.5.
    EXPECT_EQ(median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(median({}), 0);
    // The input is in descending order. Each case fits the nearest rank ceil(p × n / 100): rank 19
    // of 20, rank 10 of 20, and rank 3 of 3, which gives 300.
    EXPECT_EQ(percentile(oneToTwenty, 95), 19);
    EXPECT_EQ(percentile(oneToTwenty, 50), 10);
    EXPECT_EQ(percentile({10}, 95), 10);
    EXPECT_EQ(percentile({300, 100, 200}, 95), 300);
    EXPECT_EQ(percentile({}, 95), 0);
}

TEST(PacketRecordTest, EchoesBelongToTheLatestPacketAndLossRuns) {
    PacketRecord r;
    r.sent(0);  // not started: nothing is kept
    EXPECT_EQ(r.sentCount(), 0);
    r.start(1000);
    // Pattern: echoed, lost, lost, lost, echoed (twice: the second is a stray), lost.
    const bool echoed[] = {true, false, false, false, true, false};
    for (int i = 0; i < 6; ++i) {
        r.sent(1000 + i * 700);
        // Round trips are 300 + i × 10 ms, so the echoes at i = 0 and i = 4 give 300 and 340; the
        // extra echo for i = 4 at 500 ms is not counted.
        if (echoed[i]) r.echoed(1000 + i * 700 + 300 + i * 10);
        if (i == 4) r.echoed(1000 + i * 700 + 500);
    }
    EXPECT_EQ(r.sentCount(), 6);
    EXPECT_EQ(r.echoedCount(), 2);
    EXPECT_EQ(r.longestLossRun(), 3);
    EXPECT_EQ(r.roundTrips(), (std::vector<double>{300, 340}));
    // 50 + 50 × 2 / 6 = 66.67, shown as 66.7 %; the median of 300 and 340 is 320.
    EXPECT_NEAR(r.oneWayRate(), 50 + 50.0 * 2 / 6, 1e-9);
    const Interval ci = r.oneWayInterval();
    EXPECT_NEAR(ci.low, 50 + 50 * wilsonInterval(2, 6).low, 1e-9);
    EXPECT_EQ(r.summary(),
              u"送信/応答 6 / 2   66.7 % (95%: 54.8-85.0)   往復 中央値 320 ms  p95 340 ms"
              u"   最長連続ﾛｽ 3");
    r.close();
    r.sent(9000);
    r.echoed(9100);
    EXPECT_EQ(r.sentCount(), 6) << "a closed record takes nothing";
}

}  // namespace
}  // namespace zq2::test
