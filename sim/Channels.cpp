#include "sim/Channels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/Random.h"

namespace zq2::sim {

bool Interferer::activeAt(SimTime t) const {
    if (period <= 0 || onTime >= period) return true;
    SimTime at = (t + phase) % period;
    if (at < 0) at += period;
    return at < onTime;
}

Channels::Channels(std::uint64_t seed) {
    Random random(seed ^ 0xC4A77E15ull);
    drift_.reserve(256);
    for (int ch = 0; ch < 256; ++ch)
        drift_.push_back({30.0 + 60.0 * random.unit(), 2 * std::numbers::pi * random.unit()});
}

namespace {

// A value in [-1, 1] fixed by the channel and the 200 ms slot of the time.
double flutter(int channel, SimTime t) {
    Random r(static_cast<std::uint64_t>(t / millis(200)) * 0x9E3779B97F4A7C15ull ^
             static_cast<std::uint64_t>(channel) * 0xD1B54A32D192ED03ull);
    return 2 * r.unit() - 1;
}

}  // namespace

double Channels::level(int channel, SimTime t) const {
    const Drift& d = drift_[static_cast<std::size_t>(channel & 0xFF)];
    const double seconds = static_cast<double>(t) / 1e6;
    // A slow drift and a quick flutter, well below the level that blocks sending.
    double level = kFloorDbm +
                   2.0 * std::sin(2 * std::numbers::pi * seconds / d.periodS + d.phase) +
                   kFlutterDb * flutter(channel, t);
    for (const Interferer& i : interferers_) {
        if (i.channel != channel || !i.activeAt(t)) continue;
        // Interferers fade a few dB while they are on.
        const double fade =
            kFadeDb * std::sin(2 * std::numbers::pi * seconds / (6.0 + channel % 5));
        level = std::max(level, i.levelDbm + fade);
    }
    return level;
}

void Channels::addDefaultInterferers(const Band& band, std::uint64_t seed, int count) {
    Random random(seed ^ 0x1A7E6F3Bull);
    // A steady carrier, one that keys for seconds at a time, a short burster, a strong
    // station on air half the time and a weak, quick burster.
    static constexpr Interferer kKinds[] = {
        {0, -78, seconds(1), seconds(1), 0},     {0, -92, seconds(5), seconds(2), 0},
        {0, -99, seconds(4), millis(500), 0},    {0, -84, seconds(6), seconds(3), 0},
        {0, -104, millis(1500), millis(300), 0},
    };
    std::vector<int> used;
    for (int n = 0; n < count && band.channels > 1; ++n) {
        Interferer i = kKinds[n % std::size(kKinds)];
        do {
            i.channel = band.minCh + 1 + static_cast<int>(random.below(band.channels - 1));
        } while (std::find(used.begin(), used.end(), i.channel) != used.end() &&
                 static_cast<int>(used.size()) < band.channels - 1);
        used.push_back(i.channel);
        i.phase = static_cast<SimTime>(random.below(static_cast<std::uint64_t>(i.period)));
        interferers_.push_back(i);
    }
}

int clampLevel(double dbm) {
    return std::clamp(static_cast<int>(std::lround(dbm)), Channels::kLowestDbm,
                      Channels::kHighestDbm);
}

std::string levelText(int dbm) {
    return hexByte(static_cast<unsigned>(-clampLevel(dbm)));
}

}  // namespace zq2::sim
