#pragma once
// The worlds the tool runs against: SIM1's, and zq2sim's with two full modules.

#include <cstdint>
#include <memory>

#include "sim/Air.h"

namespace zq2::sim {

// Equipment IDs of the default world.
constexpr std::uint8_t kOwnId = 0x01;
constexpr std::uint8_t kSecondId = 0x05;
constexpr std::uint8_t kRepeaterId = 0x0A;
constexpr std::uint8_t kMirrorId = 0x1B;
constexpr std::uint8_t kBoard1Id = 0x02;
constexpr std::uint8_t kBoard2Id = 0x03;

// A full module with a host, on the lowest channel of its band, talking to `destination`.
StationConfig moduleConfig(std::uint8_t id, std::uint8_t destination, Position position);

// The world of SIM1: our module (01), a repeater (0A), the mirror peer (1B), the
// design-kit I/O boards (02, 03), and interferers on a few channels. Station 0 is ours.
std::unique_ptr<Air> makeDefaultWorld(std::uint64_t seed);

// The same world with a second full module, B (05). Stations 0 and 1 are A and B.
std::unique_ptr<Air> makeTwoModuleWorld(std::uint64_t seed);

}  // namespace zq2::sim
