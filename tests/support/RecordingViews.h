#pragma once
// Fake views for the protocol engine: record what the screen, the status bar,
// the hooks and the lamps were told.

#include <map>
#include <string>
#include <vector>

#include "protocol/ProtocolViews.h"

namespace zq2::test {

struct RecordingScreen : ScreenSink {
    void ScreenWrite(const Text& text) override { screen += text; }
    Text screen;
};

struct RecordingStatus : StatusBarView {
    void setStatusText(int panel, const Text& text) override { panels[panel] = text; }
    std::map<int, Text> panels;
};

struct RecordingHooks : ProtocolHooks {
    struct Frame {
        std::string code;
        int length;
        std::string body;  // the first `length` bytes of the frame's buffer
    };
    void HandleDataFrame(const ParsedFrames& f, int length) override;
    void levelMeasured(int level, bool raw) override {
        levels.push_back(level);
        rawLevels.push_back(raw);
    }
    void moduleModeAnswered(int word) override { modes.push_back(word); }
    void showEquipmentId(const Text& hex) override { equipmentIds.push_back(hex); }
    void stopIntervalTimer() override { ++intervalStops; }
    void packetCounted(int count) override { packetCounts.push_back(count); }

    std::vector<Frame> frames;
    std::vector<int> levels;
    std::vector<bool> rawLevels;  // RS answers
    std::vector<int> modes;
    std::vector<Text> equipmentIds;
    std::vector<int> packetCounts;
    int intervalStops = 0;
    bool throwInFrame = false;
};

struct RecordingLamps : TransferLamps {
    void sendLampRed() override { ++sendLamps; }
    void ackLamp(bool on) override { ack.push_back(on); }
    int sendLamps = 0;
    std::vector<bool> ack;
};

}  // namespace zq2::test
