// The top panel's elapsed-time counter on virtual time.

#include <gtest/gtest.h>

#include "airmonitor/Stopwatch.h"
#include "support/FakePlatform.h"

namespace zq2::test {
namespace {

struct FakeStopwatchView : StopwatchView {
    void showElapsed(const Text& t) override { text = t; }
    void setElapsedColour(Colour c) override { colour = c; }
    void showSwitch(bool on) override { switchOn = on; }
    Text text;
    Colour colour = 0;
    bool switchOn = false;
};

// The watch starts at construction with its switch on and colour 0xFFFF00. 3,725,400 ms is 1 h 2
// min 5.4 s and shows as 1:02:05, so seconds are truncated. A click stops it with colour 255 and
// keeps the shown value. Switching on restarts from zero, and 59,999 ms shows 0:00:59. Hours are
// not limited to two digits: 100 h gives 100:00:00.
TEST(StopwatchTest, RunsFromStartUpStopsOnClickAndRestartsFromZero) {
    FakePlatform platform;
    FakeStopwatchView view;
    Stopwatch watch(platform, view);
    EXPECT_TRUE(view.switchOn);
    EXPECT_EQ(view.colour, 0xFFFF00u) << "cyan, blue in the high byte";
    platform.advance(3'725'400);
    EXPECT_EQ(view.text, u"1:02:05");

    watch.counterClicked();
    EXPECT_FALSE(view.switchOn);
    EXPECT_EQ(view.colour, 255u);
    platform.advance(10'000);
    EXPECT_EQ(view.text, u"1:02:05") << "the value is kept";

    watch.switchChanged(true);
    EXPECT_EQ(view.text, u"0:00:00");
    platform.advance(59'999);
    EXPECT_EQ(view.text, u"0:00:59");
    watch.switchChanged(false);
    EXPECT_EQ(view.colour, 255u);
    EXPECT_EQ(Stopwatch::elapsedText(100LL * 3600 * 1000), u"100:00:00");
}

}  // namespace
}  // namespace zq2::test
