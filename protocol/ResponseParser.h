#pragma once
// The answer parser and the idle pass. One state-machine step per pass turns the
// ring's characters into answers ("*" + code + "=" + value) and data frames, shows
// code and value on the status bar and hands each to its handler.

#include <cstdint>
#include <stdexcept>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "link/SerialPort.h"
#include "protocol/CommandQueue.h"
#include "protocol/ProtocolViews.h"
#include "protocol/ResponseTables.h"
#include "protocol/RingBuffer.h"

namespace zq2 {

// A value that does not parse; caught by the pass's recovery.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr char16_t kReceiveErrorMessage[] =
    u"受信中にｴﾗｰが発生しました。ﾘｽﾀｰﾄﾎﾞﾀﾝを押してください。";

class ResponseParser {
public:
    struct Views {
        StatusBarView* status = nullptr;
        ScreenSink* screen = nullptr;
        ProtocolHooks* hooks = nullptr;
        TransferLamps* lamps = nullptr;
    };

    ResponseParser(SharedState& state, RingBuffer& ring, CommandQueue& queue, Platform& platform,
                   SerialPort& port)
        : state_(state), ring_(ring), queue_(queue), platform_(platform), port_(port) {}

    void setViews(const Views& views) { views_ = views; }

    // One idle pass: parser step, then sender step and capture step. Returns
    // IdleDone (true = the loop may sleep until the next message).
    bool ProtocolPass();

    int FindResponseCode(TextView code);
    int ParseValue(TextView code, TextView value, int count);
    void DispatchResponse(int index, int value);

    // Port open and close: back to looking for "*".
    void resetState() {
        ParserState = 0;
        ResponseValue.clear();
    }

    int ParserState = 0;
    Text ResponseValue;
    int FrameLength = 0;
    int FramePos = 0;
    int IdleRounds = 0;
    int CpuPower = 1;
    int PacketCount = 0;
    ParsedFrames frames;  // code, index and body buffers of the current frame

private:
    void parserStep();
    void frameStepDsDr();
    void frameStepDc();
    void frameStepPr();
    void frameStepRc();
    void finishShortResponse(int valueLength);
    void countPacket();
    void captureStep();
    void errorGuardA();
    void errorGuardB();
    ProtocolHooks& hooks();

    SharedState& state_;
    RingBuffer& ring_;
    CommandQueue& queue_;
    Platform& platform_;
    SerialPort& port_;
    Views views_;
    int capturedChannel_ = 0;
    int capturedEquipmentId_ = 0;
};

}  // namespace zq2
