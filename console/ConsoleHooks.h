#pragma once
// The protocol engine's hooks as the console answers them: data frames to the
// received-data handler, MD answers to the operating modes, the equipment ID to
// the route panel; measurement and packet hooks go on to the features that own them.

#include "console/RouteEditor.h"
#include "protocol/DataFrameHandler.h"
#include "protocol/OperatingModes.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

class ConsoleHooks : public ProtocolHooks {
public:
    ConsoleHooks(DataFrameHandler& frames, OperatingModes& modes, RouteEditor& route)
        : frames_(frames), modes_(modes), route_(route) {}

    // The features of the link tests and the air monitor (levels, packets); may be null.
    void setOthers(ProtocolHooks* others) { others_ = others; }

    void HandleDataFrame(const ParsedFrames& frames, int length) override {
        frames_.HandleDataFrame(frames, length);
    }
    void moduleModeAnswered(int word) override { modes_.FollowModuleMode(word); }
    void showEquipmentId(const Text& hex) override { route_.showEquipmentId(hex); }
    void levelMeasured(int level) override {
        if (others_) others_->levelMeasured(level);
    }
    void stopIntervalTimer() override {
        if (others_) others_->stopIntervalTimer();
    }
    void packetCounted(int packetCount) override {
        if (others_) others_->packetCounted(packetCount);
    }

private:
    DataFrameHandler& frames_;
    OperatingModes& modes_;
    RouteEditor& route_;
    ProtocolHooks* others_ = nullptr;
};

}  // namespace zq2
