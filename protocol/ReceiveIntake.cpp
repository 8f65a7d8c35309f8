/*
 * Runs on the port event thread: each arrival clears IdleDone, appends the bytes to the ring,
 * queues an echo for the UI thread when due, then wakes the idle pass.
 */
#include "protocol/ReceiveIntake.h"

namespace zq2 {

bool ReceiveIntake::echoDue(std::uint8_t operatingMode, std::uint8_t screenContext) {
    // Feature pages consume responses silently; in text and binary mode all is shown.
    return operatingMode != ModeCommand || screenContext == ContextTerminal;
}

Text ReceiveIntake::echoText(const Text& received, std::uint8_t screenMode) {
    return screenMode == ScreenModeHex ? hexDump(received) : received;
}

void ReceiveIntake::onReceived(SerialPort& port, std::size_t count) {
    state_.IdleDone.store(0, std::memory_order_relaxed);
    Text received = port.read(count);
    if (received.empty()) return;
    ring_.write(received.data(), received.size());
    const auto mode = state_.OperatingMode.load(std::memory_order_relaxed);
    const auto context = state_.ScreenContext.load(std::memory_order_relaxed);
    // Mode, page and screen mode are read at arrival, so the echo follows the state when the bytes
    // came, not when the UI thread runs it.
    if (screen_ && echoDue(mode, context)) {
        Text echo = echoText(received, state_.ScreenMode.load(std::memory_order_relaxed));
        // The echo is moved into the closure and the pointer copied, since the closure runs later
        // on the UI thread.
        ScreenSink* screen = screen_;
        handOver_.post([screen, echo = std::move(echo)] { screen->ScreenWrite(echo); });
    }
    platform_.wakeUp();
}

}  // namespace zq2
