// Levels of the default world: the noise floor with its interferers per channel, and
// levels that move over time.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "sim/Worlds.h"

namespace zq2::sim::test {
namespace {

// Turns a two-hex-digit magnitude into a negative level: "73" is 0x73 = 115, giving -115.
int level(const std::string& pair) {
    return -static_cast<int>(*parseHexByte(pair));
}

// Sends the line with CR LF at time t, joins every output chunk and keeps only the first line; if
// there is no CR LF, the whole output is returned.
std::string answer(VirtualModule& m, const std::string& line, SimTime t) {
    m.receive(line + "\r\n", t);
    std::string out;
    for (auto& chunk : m.takeOutput())
        out += chunk.bytes;
    return out.substr(0, out.find("\r\n"));
}

TEST(Levels, SpectrumShowsTheInterferersAboveTheFloor) {
    auto air = makeDefaultWorld(3);
    VirtualModule& m = air->station(0);
    const std::string rc = answer(m, "@RC", seconds(1));
    // "*RC=" is four characters, followed by two hex digits for each of the 40 channels.
    ASSERT_EQ(rc.size(), 4u + 80u);
    const Interferer& steady = air->channels().interferers().at(0);
    const int band = m.config().band.minCh;
    for (int ch = band; ch < band + 40; ++ch) {
        // Channel ch's pair starts at 4 + 2 * (ch - band); with band 7, channel 10 starts at
        // offset 10.
        const int l = level(rc.substr(4 + 2 * static_cast<std::size_t>(ch - band), 2));
        if (ch == steady.channel) {
            EXPECT_GE(l, -82) << "the steady carrier stands out";
        } else {
            EXPECT_LE(l, -84) << ch;
            EXPECT_GE(l, -121) << ch;
        }
    }
}

TEST(Levels, ReadingsMoveOverTime) {
    auto air = makeDefaultWorld(3);
    VirtualModule& m = air->station(0);
    const Interferer& burster = air->channels().interferers().at(2);
    // Sets the channel to the burster's first, so every "@RA" below reads that channel.
    answer(m, "@CH" + hexByte(static_cast<unsigned>(burster.channel)), 0);
    std::vector<int> levels;
    // 80 readings, one every 100 ms from 1 s to 8.9 s; the world is advanced before each read so
    // its levels can change.
    for (SimTime t = seconds(1); t < seconds(9); t += millis(100)) {
        air->advanceTo(t);
        levels.push_back(level(answer(m, "@RA", t).substr(4)));
    }
    const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LE(*lo, -108) << "the floor between bursts";
    EXPECT_GE(*hi, -103) << "the bursts";
    EXPECT_GT(std::set<int>(levels.begin(), levels.end()).size(), 5u) << "a living trace";
}

}  // namespace
}  // namespace zq2::sim::test
