#pragma once
// What the two air-monitor pages share: the level arrays of the spectrum and of the
// time trace, the sweep range and position, the next sample point and the clicked
// point of the analysis cross-hair.

#include <array>
#include <cstdint>

namespace zq2 {

// A channel or sample point that holds no measurement; also the bottom of the level axis.
inline constexpr int EmptyLevel = -140;
inline constexpr int kTopLevel = -60;
// The level axis of both graphs.
inline constexpr double EmptyLevelAxisMin = EmptyLevel;
inline constexpr double EmptyLevelAxisMax = kTopLevel;
inline constexpr int kChannelCount = 128;
inline constexpr int kTimePoints = 5001;  // sample points 0..5000; point 0 is never measured

// Kind of the clicked point.
enum : std::int32_t { SelectionNone = 0, SelectionLevel = 1, SelectionPeak = 3 };

struct AirMonitorState {
    AirMonitorState() {
        RssiLevels.fill(EmptyLevel);
        PeakLevels.fill(EmptyLevel);
        TimeSamples.fill(EmptyLevel);
    }

    std::array<std::int32_t, kChannelCount> RssiLevels;  // latest level per channel, dBm
    std::array<std::int32_t, kChannelCount> PeakLevels;  // highest level since the last clear
    std::array<std::int32_t, kTimePoints> TimeSamples;   // sample per point, dBm

    std::int32_t SweepStartCh = 0;
    std::int32_t SweepEndCh = 127;
    std::uint8_t SweepChannel = 0;  // wraps as an 8-bit value
    std::int32_t SampleIndex = 1;   // point the next sample goes to, 1..N

    // Sample range of the time data of the last loaded graph file.
    std::int32_t MinTm = 0;
    std::int32_t MaxTm = kTimePoints - 1;

    std::int32_t AnalysisSelection = SelectionNone;
    std::int32_t SelectedFreqPoint = 0;
    std::int32_t SelectedTimePoint = 0;
};

// The level at which a point counts as over the threshold (the slider's value).
inline bool overThreshold(double level, double threshold) {
    return level >= threshold;
}

}  // namespace zq2
