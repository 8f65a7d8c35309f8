#pragma once
// The radio channels of the world: a noise floor around -115 dBm that drifts
// slowly on each channel, and a few interferers that key on and off.

#include <cstdint>
#include <vector>

#include "sim/ModuleSettings.h"
#include "sim/SimTime.h"

namespace zq2::sim {

struct Interferer {
    int channel = 0;
    int levelDbm = -90;
    SimTime period = seconds(1);  // it is on for the first onTime of every period
    SimTime onTime = seconds(1);
    SimTime phase = 0;
    bool activeAt(SimTime t) const;
};

class Channels {
public:
    static constexpr int kFloorDbm = -115;
    static constexpr int kLowestDbm = -140;
    static constexpr int kHighestDbm = -60;
    static constexpr double kFlutterDb = 2.5;  // quick random movement of the floor
    static constexpr double kFadeDb = 3.0;     // slow fading of an interferer that is on

    // Drift of every channel's floor is fixed by the seed.
    explicit Channels(std::uint64_t seed);

    // Noise and interference on a channel at a time, in dBm (stations not included).
    double level(int channel, SimTime t) const;

    void addInterferer(const Interferer& interferer) { interferers_.push_back(interferer); }
    void clearInterferers() { interferers_.clear(); }
    const std::vector<Interferer>& interferers() const { return interferers_; }

    // Adds `count` interferers on channels of the band other than its lowest.
    void addDefaultInterferers(const Band& band, std::uint64_t seed, int count = 5);

private:
    struct Drift {
        double periodS;
        double phase;
    };
    std::vector<Drift> drift_;  // one per channel number 0..255
    std::vector<Interferer> interferers_;
};

// Whole dBm within the levels a module reports.
int clampLevel(double dbm);
// A level as the module reports it: two hex digits of its magnitude (-110 dBm → "6E").
std::string levelText(int dbm);

}  // namespace zq2::sim
