#pragma once
// A protocol engine over a scripted port on virtual time, with recording views.

#include <gtest/gtest.h>

#include "protocol/ProtocolEngine.h"
#include "support/FakePlatform.h"
#include "support/RecordingViews.h"
#include "support/ScriptedPort.h"

namespace zq2::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : engine(state, platform, port) {
        engine.setViews({&screen, &status, &hooks, &lamps, nullptr});
        port.open(PortSettings{});
    }

    // Bytes arrive from the module; their echo reaches the screen as the UI would.
    void receive(std::string_view bytes) {
        port.feed(bytes);
        platform.runPosted();
    }
    // Runs idle passes until the ring is empty and the loop would sleep (or limit).
    int pump(int limit = 10000) {
        int passes = 0;
        while (passes < limit) {
            ++passes;
            if (engine.ProtocolPass() && engine.ring.RingCount() == 0) break;
        }
        return passes;
    }
    void passes(int n) {
        for (int i = 0; i < n; ++i)
            engine.ProtocolPass();
    }

    SharedState state;
    FakePlatform platform;
    ScriptedPort port;
    RecordingScreen screen;
    RecordingStatus status;
    RecordingHooks hooks;
    RecordingLamps lamps;
    ProtocolEngine engine;
};

}  // namespace zq2::test
