#pragma once
// Two full modules (A 01, B 05) and the default surroundings on virtual time.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sim/Worlds.h"

namespace zq2::sim::test {

class SimFixture : public ::testing::Test {
protected:
    explicit SimFixture(std::uint64_t seed = 7)
        : air(makeTwoModuleWorld(seed)), a(air->station(0)), b(air->station(1)) {}

    // Writes bytes to a module at the current time; returns what it printed at once.
    std::string type(VirtualModule& m, std::string_view bytes) {
        m.receive(bytes, now);
        return text(m);
    }
    // A command line: the first answer line, without CR LF.
    std::string ask(VirtualModule& m, std::string_view command) {
        std::string out = type(m, std::string(command) + "\r\n");
        return out.substr(0, out.find("\r\n"));
    }
    // Lets the world run.
    void run(SimTime duration) {
        now += duration;
        air->advanceTo(now);
    }
    // Everything the module printed since the last look.
    static std::string text(VirtualModule& m) {
        std::string out;
        for (auto& chunk : m.takeOutput())
            out += chunk.bytes;
        return out;
    }

    std::unique_ptr<Air> air;
    VirtualModule& a;
    VirtualModule& b;
    SimTime now = seconds(1);
};

}  // namespace zq2::sim::test
