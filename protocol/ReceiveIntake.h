#pragma once
// Takes received bytes off the port on its event thread: stores them in the ring,
// hands the echo to the UI thread in arrival order and wakes the idle pass.

#include <cstddef>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "link/SerialPort.h"
#include "protocol/HandOver.h"
#include "protocol/ProtocolViews.h"
#include "protocol/RingBuffer.h"

namespace zq2 {

class ReceiveIntake {
public:
    ReceiveIntake(SharedState& state, RingBuffer& ring, Platform& platform)
        : state_(state), ring_(ring), platform_(platform), handOver_(platform) {}

    void setScreen(ScreenSink* screen) { screen_ = screen; }

    // The ordered hand-over of everything the port's events show.
    HandOver& handOver() { return handOver_; }

    // Port event thread: count bytes are waiting on the port.
    void onReceived(SerialPort& port, std::size_t count);

    // Whether received bytes are shown, from the mode and page at arrival time.
    static bool echoDue(std::uint8_t operatingMode, std::uint8_t screenContext);
    // The echo of received characters in the given screen mode.
    static Text echoText(const Text& received, std::uint8_t screenMode);

private:
    SharedState& state_;
    RingBuffer& ring_;
    Platform& platform_;
    ScreenSink* screen_ = nullptr;
    HandOver handOver_;
};

}  // namespace zq2
