#pragma once
// What the protocol engine needs from the screen and from features built on top
// of it. Every hook has a do-nothing default so the engine runs on its own.

#include <array>
#include <cstdint>

#include "base/Text.h"

namespace zq2 {

// The terminal screen: inserts text at its caret (UI thread).
class ScreenSink {
public:
    virtual ~ScreenSink() = default;
    virtual void ScreenWrite(const Text& text) = 0;
};

// The status bar's panels, numbered from 1.
class StatusBarView {
public:
    virtual ~StatusBarView() = default;
    virtual void setStatusText(int panel, const Text& text) = 0;
};

// The frame just parsed and the buffers it was read into.
struct ParsedFrames {
    Text ResponseCode;                             // "DR", "DS", "DC", "PR" or "RC"
    int ResponseIndex = 255;                       // position in the response-code table
    std::array<char16_t, 2> DsHeader{};            // signal level of a DS frame (two hex digits)
    std::array<std::uint8_t, 256> DataFrameBuf{};  // DS, DR and RC bodies
    std::array<std::uint8_t, 256> DcFrameBuf{};    // DC bodies
    std::array<std::uint8_t, 255> PrFrameBuf{};    // PR bodies (a whole 255-byte frame fits)
};

// Effects of answers on features that live outside the engine, called in the
// order the parser meets them.
class ProtocolHooks {
public:
    virtual ~ProtocolHooks() = default;
    // A complete data frame (DR, DS, RC, PR, DC) of the given body length.
    virtual void HandleDataFrame(const ParsedFrames& /*frames*/, int /*length*/) {}
    // RA answer (level already negated) or RS answer (raw = true, the value as sent):
    // measurement steps.
    virtual void levelMeasured(int /*level*/, bool /*raw*/) {}
    // MD answer: 0 CD, 1 TX, 2 BI, 255 unknown.
    virtual void moduleModeAnswered(int /*word*/) {}
    // The equipment-ID field of the route panel shows this ID (two hex digits).
    virtual void showEquipmentId(const Text& /*hex*/) {}
    // A packet arrived while the arrival-rate sub-page is active.
    virtual void stopIntervalTimer() {}
    virtual void packetCounted(int /*packetCount*/) {}
};

// Lamps of the file and JPEG transfer that the engine switches.
class TransferLamps {
public:
    virtual ~TransferLamps() = default;
    virtual void sendLampRed() {}  // a transfer line has just been written
    virtual void ackLamp(bool /*on*/) {}
};

}  // namespace zq2
