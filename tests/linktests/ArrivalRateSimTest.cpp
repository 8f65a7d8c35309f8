// The arrival-rate test end to end against SIM1's world on virtual time: the engine's
// lines reach the virtual module, its output comes back when it leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "ArrivalFixture.h"
#include "sim/Worlds.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

class ArrivalRateSimTest : public ArrivalFixture {
protected:
    ArrivalRateSimTest() : world(sim::makeDefaultWorld(11)), module(world->station(0)) {
        setCells({{1, 0x0A}, {kTargetCell, 0x1B}});
    }

    sim::SimTime simNow() const { return sim::seconds(1) + sim::millis(platform.nowMs()); }

    // Virtual time in 10 ms steps; the module hears what was written and answers.
    void run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            platform.advance(10);
            const std::vector<std::string> lines = pump();
            for (const std::string& l : lines)
                module.receive(l + "\r\n", simNow());
            world->advanceTo(simNow());
            for (auto& chunk : module.takeOutput())
                pending.push_back(std::move(chunk));
            while (!pending.empty() && pending.front().at <= simNow()) {
                port.feed(pending.front().bytes);
                pending.pop_front();
            }
            pump();
        }
    }

    // A run of `packets` over route 0A,1B with the given share of hops lost.
    const PacketRecord& measure(double loss, int packets) {
        chooseData(10);
        arrival.acquireInterval();
        run(3000);
        EXPECT_GT(arrival.interval(), 500) << "the round trip was measured";
        world->setLossRate(loss);
        arrival.packetCountChanged(packets);
        arrival.startToggled(true);
        run(arrival.interval() * (packets + 2));
        EXPECT_FALSE(arrival.running());
        return arrival.record();
    }

    std::unique_ptr<sim::Air> world;
    sim::VirtualModule& module;
    std::deque<sim::OutputChunk> pending;
};

TEST_F(ArrivalRateSimTest, LosslessRouteEchoesEveryPacket) {
    const PacketRecord& r = measure(0.0, 20);
    EXPECT_EQ(r.sentCount(), 20);
    EXPECT_EQ(r.echoedCount(), 20);
    EXPECT_EQ(arrivalView.rates.back(), "100");
    // Four hops of 10 bytes: about 4 × 121 ms on the air.
    const double rt = median(r.roundTrips());
    EXPECT_GT(rt, 480);
    EXPECT_LT(rt, arrival.interval());
}

TEST_F(ArrivalRateSimTest, SeededLossGivesTheRateItPredicts) {
    const double loss = 0.2;
    const PacketRecord& r = measure(loss, 100);
    ASSERT_EQ(r.sentCount(), 100);
    // Four hops there and back, each lost independently.
    const double predicted = 50 + 50 * std::pow(1 - loss, 4);
    const Interval ci = r.oneWayInterval();
    EXPECT_LE(ci.low, predicted);
    EXPECT_GE(ci.high, predicted);
    EXPECT_LT(r.oneWayRate(), 90) << toUtf8(arrivalView.summary);
    EXPECT_EQ(arrivalView.received, std::to_string(r.echoedCount()));

    TempDir dir;
    arrivalView.csvPath = dir.file("run.csv");
    arrival.saveCsv();
    std::ifstream in(*arrivalView.csvPath);
    int rows = 0;
    for (std::string line; std::getline(in, line);)
        ++rows;
    EXPECT_EQ(rows, 101) << "a header and 100 packets";
}

}  // namespace
}  // namespace zq2::test
