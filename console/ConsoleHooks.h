#pragma once
// The protocol engine's hooks as the console answers them: data frames to the
// received-data handler, MD answers to the operating modes, the equipment ID to
// the route panel; measurement and packet hooks go on to the features that own them.

#include <vector>

#include "console/RouteEditor.h"
#include "protocol/DataFrameHandler.h"
#include "protocol/OperatingModes.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

class ConsoleHooks : public ProtocolHooks {
public:
    ConsoleHooks(DataFrameHandler& frames, OperatingModes& modes, RouteEditor& route)
        : frames_(frames), modes_(modes), route_(route) {}

    // The features of the link tests and the air monitor (levels, packets), each told in
    // the order they were added.
    void addOthers(ProtocolHooks* others) {
        if (others) others_.push_back(others);
    }

    void HandleDataFrame(const ParsedFrames& frames, int length) override {
        frames_.HandleDataFrame(frames, length);
    }
    void moduleModeAnswered(int word) override { modes_.FollowModuleMode(word); }
    void showEquipmentId(const Text& hex) override { route_.showEquipmentId(hex); }
    void levelMeasured(int level, bool raw) override {
        for (ProtocolHooks* o : others_)
            o->levelMeasured(level, raw);
    }
    void stopIntervalTimer() override {
        for (ProtocolHooks* o : others_)
            o->stopIntervalTimer();
    }
    void packetCounted(int packetCount) override {
        for (ProtocolHooks* o : others_)
            o->packetCounted(packetCount);
    }

private:
    DataFrameHandler& frames_;
    OperatingModes& modes_;
    RouteEditor& route_;
    std::vector<ProtocolHooks*> others_;
};

}  // namespace zq2
