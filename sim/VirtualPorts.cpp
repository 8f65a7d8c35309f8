/*
 * Offers one in-process port name, SIM1, matched regardless of case, and gives every port made
 * under it a new default world with the same fixed seed.
 */
#include "sim/VirtualPorts.h"

#include <algorithm>
#include <cctype>

#include "sim/VirtualPort.h"
#include "sim/Worlds.h"

namespace zq2 {

namespace {

constexpr std::string_view kSim1 = "SIM1";
constexpr std::uint64_t kSim1Seed = 1;

bool sameName(std::string_view a, std::string_view b) {
    // The four-iterator std::equal also compares lengths, so a prefix does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::vector<std::string> virtualPortNames() {
    return {std::string(kSim1)};
}

bool isVirtualPortName(std::string_view name) {
    return sameName(name, kSim1);
}

std::unique_ptr<SerialPort> makeVirtualPort(std::string_view name) {
    if (!isVirtualPortName(name)) return nullptr;
    return std::make_unique<sim::VirtualPort>(sim::makeDefaultWorld(kSim1Seed));
}

}  // namespace zq2
