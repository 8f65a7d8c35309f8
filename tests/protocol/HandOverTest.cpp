/*
 * Tests for HandOver, which queues work posted from any thread and runs it later through the
 * platform's posted-work loop, here FakePlatform::runPosted. One test posts from a second thread
 * while the main thread drains, and checks that every item runs once and in post order. Another
 * uses a hand-driven clock to show that a drain runs only a slice of work before letting an
 * earlier-posted platform event through. The last checks that destroying a HandOver before its
 * drain runs leaves the queued work unrun.
 */
#include <gtest/gtest.h>

#include <thread>

#include "protocol/HandOver.h"
#include "support/FakePlatform.h"

namespace zq2::test {
namespace {

TEST(HandOver, RunsEverythingFromAnotherThreadInOrder) {
    FakePlatform platform;
    HandOver handOver(platform);
    std::vector<int> ran;
    constexpr int kItems = 20000;
    std::thread port([&] {
        for (int i = 0; i < kItems; ++i)
            handOver.post([&ran, i] { ran.push_back(i); });
    });
    // The main thread keeps draining while the producer may still be posting; items posted after
    // one drain are picked up by a later runPosted call.
    while (static_cast<int>(ran.size()) < kItems) {
        platform.runPosted();
        if (port.joinable() && static_cast<int>(ran.size()) == kItems) break;
    }
    port.join();
    // After join every post has happened, so one more drain takes whatever came after the last
    // loop pass.
    platform.runPosted();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kItems));
    for (int i = 0; i < kItems; ++i)
        ASSERT_EQ(ran[i], i) << "out of order at " << i;
}

// Work runs in slices of a few milliseconds; what else the UI thread has to do (input,
// painting) comes between slices.
TEST(HandOver, LetsOtherEventsThroughBetweenSlices) {
    struct ClockedPlatform : FakePlatform {
        std::int64_t nowMs() const override { return clock; }
        std::int64_t clock = 0;
    } platform;
    HandOver handOver(platform);
    std::vector<std::string> ran;
    for (int i = 1; i <= 5; ++i) {
        handOver.post([&, i] {
            ran.push_back(std::to_string(i));
            // In the expected order a slice ends after the second piece, with 6 ms on the clock;
            // the input event runs next, and a later drain finishes pieces 3 to 5.
            platform.clock += 3;  // each piece takes 3 ms
        });
    }
    // Posted after all five pieces were queued, yet expected to run between pieces 2 and 3.
    platform.post([&] { ran.push_back("input"); });
    platform.runPosted();
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2", "input", "3", "4", "5"}));
}

TEST(HandOver, AQueueGoneBeforeItsDrainRanIsNoCrash) {
    FakePlatform platform;
    bool ran = false;
    {
        HandOver handOver(platform);
        handOver.post([&] { ran = true; });
    }
    platform.runPosted();
    // The queue was destroyed first, so the drain it had posted finds no work to run.
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace zq2::test
