/*
 * Owns one ring, intake, output queue and parser over a single port and acts as that port's event
 * receiver from construction to destruction. Received bytes go to the intake; transmit-empty sets
 * TxDone and wakes the idle loop.
 */
#include "protocol/ProtocolEngine.h"

namespace zq2 {

ProtocolEngine::ProtocolEngine(SharedState& s, Platform& p, SerialPort& sp)
    : state(s),
      platform(p),
      port(sp),
      intake(s, ring, p),
      queue(s, sp),
      parser(s, ring, queue, p, sp) {
    // Registered in the body, after every member is built, so no port event reaches a half-built
    // engine.
    port.setEvents(this);
}

ProtocolEngine::~ProtocolEngine() {
    port.setEvents(nullptr);
}

void ProtocolEngine::setViews(const Views& v) {
    intake.setScreen(v.screen);
    queue.setScreen(v.screen);
    queue.setLamps(v.lamps);
    parser.setViews({v.status, v.screen, v.hooks, v.lamps});
    lineEvents_ = v.lineEvents;
}

void ProtocolEngine::clearRing() {
    if (port.isOpen()) {
        ring.ClearRingBuf();
    } else {
        ring.reset();
    }
}

void ProtocolEngine::onReceived(std::size_t count) {
    intake.onReceived(port, count);
}

void ProtocolEngine::onTxEmpty() {
    // TxDone is stored with release order before wakeUp, so the woken pass can observe it.
    state.TxDone.store(1, std::memory_order_release);
    platform.wakeUp();
}

void ProtocolEngine::onCtsChanged(bool on) {
    if (lineEvents_) lineEvents_->onCtsChanged(on);
}

void ProtocolEngine::onDsrChanged(bool on) {
    if (lineEvents_) lineEvents_->onDsrChanged(on);
}

void ProtocolEngine::onLineError(unsigned errors) {
    if (lineEvents_) lineEvents_->onLineError(errors);
}

}  // namespace zq2
