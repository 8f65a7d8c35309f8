#pragma once
// Station 0 of SIM1's world behind a scripted port, on the fake platform's virtual time:
// lines written reach the module, its output is fed back once it has left.

#include <deque>
#include <memory>

#include "sim/Worlds.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPort.h"

namespace zq2::test {

struct SimLink {
    explicit SimLink(std::uint64_t seed = 11)
        : world(sim::makeDefaultWorld(seed)), module(world->station(0)) {}

    sim::SimTime at(const FakePlatform& platform) const {
        return sim::seconds(1) + sim::millis(platform.nowMs());
    }
    // Hands the written bytes to the module, runs the world up to now, feeds what left.
    void exchange(ScriptedPort& port, const FakePlatform& platform) {
        const sim::SimTime now = at(platform);
        const std::string written = port.takeWritten();
        if (!written.empty()) module.receive(written, now);
        world->advanceTo(now);
        for (auto& chunk : module.takeOutput())
            pending.push_back(std::move(chunk));
        while (!pending.empty() && pending.front().at <= now) {
            port.feed(pending.front().bytes);
            pending.pop_front();
        }
    }

    std::unique_ptr<sim::Air> world;
    sim::VirtualModule& module;
    std::deque<sim::OutputChunk> pending;
};

}  // namespace zq2::test
