/*
 * Joins a simulated module to the SerialPort interface by mapping the wall clock onto world time:
 * nowLocked adds the microseconds since wallEpoch_ to airEpoch_. Host writes are timed by
 * sendLocked into inFlight_ and handed to the module once their last byte would have arrived.
 * stepLocked also ticks the module, paces its output through fromModule_ into received_, and turns
 * CTS and DSR changes into pending events. The worker thread in run steps, then fires the gathered
 * events with mutex_ released, or sleeps until the next thing is due. close freezes world time at
 * that moment, and the next open resumes from it.
 */
#include "sim/VirtualPort.h"

#include <algorithm>

namespace zq2::sim {

namespace {

using Clock = std::chrono::steady_clock;

// However busy the line, the thread looks again at least this often.
constexpr SimTime kLongestSleep = millis(200);
// Bytes of the module are handed over in batches at most this close together.
constexpr SimTime kShortestSleep = 500;

}  // namespace

// air_ is declared before module_, so it already owns the world when station() is called; module_
// refers into that Air. CTS and DSR are mirrored here so cts() and dsr() answer before the first
// open.
VirtualPort::VirtualPort(std::unique_ptr<Air> air, std::size_t station)
    : air_(std::move(air)), module_(air_->station(station)) {
    cts_ = module_.cts();
    dsr_ = module_.dsr();
}

VirtualPort::~VirtualPort() {
    close();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) {
            // Joining the thread from itself would throw, so it is left to leave run on its own
            // once it sees stop_ after the handler returns.
            thread_.detach();  // destroyed from its own event handler
        } else {
            thread_.join();
        }
    }
}

// A thread left from an earlier session is joined first; called from that very thread, the open is
// refused because it cannot join itself.
OpenResult VirtualPort::open(const PortSettings& settings) {
    if (thread_.joinable()) {
        // Closed from its own event thread earlier: that thread ends on its own.
        if (thread_.get_id() == std::this_thread::get_id())
            return {false, "Device or resource busy"};
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    settings_ = settings;
    // Already open: only the settings and line timing change, and the buffers and world time are
    // kept.
    if (open_) {
        applyTimingLocked();
        return {true, {}};
    }
    applyTimingLocked();
    // The new wall epoch pairs with the frozen airEpoch_, so world time continues from where close
    // stopped it.
    wallEpoch_ = Clock::now();
    open_ = true;
    stop_ = false;
    pending_.clear();
    received_.clear();
    overflowed_ = false;
    inFlight_.clear();
    held_.clear();
    fromModule_.clear();
    lineFreeAt_ = airEpoch_;
    // Output the module made while closed is discarded.
    module_.takeOutput();             // nobody was listening
    module_.setDtr(true, airEpoch_);  // DTR is asserted when a port opens
    cts_ = module_.cts();
    dsr_ = module_.dsr();
    thread_ = std::thread(&VirtualPort::run, this);
    return {true, {}};
}

// stop_ is set under the lock, but the join happens outside it, because run needs mutex_ to wake
// and see stop_. A second close, or a close of a closed port, returns at once.
void VirtualPort::close() {
    {
        std::lock_guard lock(mutex_);
        if (!open_ || stop_) return;
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    std::lock_guard lock(mutex_);
    // now is taken while open_ is still true, so airEpoch_ becomes the world time at closing; from
    // then on nowLocked returns that value.
    const SimTime now = nowLocked();
    module_.setDtr(false, now);
    airEpoch_ = now;
    open_ = false;
    inFlight_.clear();
    held_.clear();
    fromModule_.clear();
    received_.clear();
    pending_.clear();
}

bool VirtualPort::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_ && !stop_;
}

void VirtualPort::setSettings(const PortSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
    if (open_) applyTimingLocked();
}

// One timing serves both directions: sendLocked paces host writes with timing_, and the module and
// fromModule_ pace its output.
void VirtualPort::applyTimingLocked() {
    timing_ = lineTiming(settings_.baudRate, settings_.dataBits, settings_.parity != Parity::None,
                         settings_.stopBits == StopBits::Two,
                         settings_.stopBits == StopBits::OnePointFive);
    module_.setLineTiming(timing_);
    fromModule_.setTiming(timing_);
}

void VirtualPort::setDtr(bool on) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    const SimTime now = nowLocked();
    // Writes already due reach the module before the DTR change, so it sees both in line order.
    stepLocked(now);
    module_.setDtr(on, now);
    wake_.notify_all();
}

void VirtualPort::setRts(bool on) {
    std::lock_guard lock(mutex_);
    rts_ = on;
}

// Output purge drops both undelivered and held writes and frees the line now, so the next write
// starts at once; bytes already coming from the module are kept.
void VirtualPort::purge(bool input, bool output) {
    std::lock_guard lock(mutex_);
    if (input) received_.clear();
    if (output) {
        inFlight_.clear();
        held_.clear();
        lineFreeAt_ = nowLocked();
    }
}

// The returned count covers held bytes too: under hardware flow control with CTS off, each write
// waits whole in held_ until stepLocked sees CTS come on.
std::size_t VirtualPort::write(TextView text) {
    std::string bytes = textToBytes(text);
    std::lock_guard lock(mutex_);
    if (!open_ || bytes.empty()) return 0;
    const std::size_t n = bytes.size();
    if (settings_.flowControl == FlowControl::Hardware && !cts_) {
        held_.push_back(std::move(bytes));  // goes out when CTS comes back
    } else {
        sendLocked(std::move(bytes), nowLocked());
    }
    // Wakes the thread so it recomputes its sleep for the new delivery time.
    wake_.notify_all();
    return n;
}

Text VirtualPort::read(std::size_t max) {
    std::lock_guard lock(mutex_);
    const std::size_t n = std::min(max, received_.size());
    Text out = bytesToText(std::string_view(received_).substr(0, n));
    received_.erase(0, n);
    return out;
}

void VirtualPort::setPower(bool on) {
    std::lock_guard lock(mutex_);
    const SimTime now = nowLocked();
    // Stepping before the change delivers what was already due while still powered; stepping after
    // raises the CTS and DSR events the change causes.
    if (open_) stepLocked(now);
    module_.setPower(on, now);
    if (!on) fromModule_.clear();  // what was on its way stops with the module
    if (open_) {
        stepLocked(now);
    } else {
        cts_ = module_.cts();
        dsr_ = module_.dsr();
    }
    wake_.notify_all();
}

void VirtualPort::injectLineError(unsigned errors) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    pending_.push_back({EventKind::LineError, errors});
    wake_.notify_all();
}

void VirtualPort::injectRaw(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    appendReceivedLocked(bytes);
    wake_.notify_all();
}

void VirtualPort::setLossRate(double rate) {
    std::lock_guard lock(mutex_);
    air_->setLossRate(rate);
}

void VirtualPort::withWorld(const std::function<void(Air&, VirtualModule&)>& fn) {
    std::lock_guard lock(mutex_);
    fn(*air_, module_);
    wake_.notify_all();
}

// With airEpoch_ at 5,000,000 and 1.5 s of wall time since open, this gives 6,500,000.
SimTime VirtualPort::nowLocked() const {
    if (!open_) return airEpoch_;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - wallEpoch_);
    return airEpoch_ + elapsed.count();
}

// Writes queue back to back on the line: if duration(4) were 2,000, two 4-byte writes at 0 and 500
// would arrive at 2,000 and 4,000.
void VirtualPort::sendLocked(std::string bytes, SimTime now) {
    const SimTime start = std::max(now, lineFreeAt_);
    lineFreeAt_ = start + timing_.duration(bytes.size());
    inFlight_.push_back({std::move(bytes), lineFreeAt_});
}

// received_ never exceeds kInputBufferSize: with 65,000 bytes held and 1,000 arriving, 536 are
// kept and one overflow error is queued. overflowed_ blocks a repeat error only across consecutive
// truncated batches; any batch that fits, even an empty one, clears it.
void VirtualPort::appendReceivedLocked(std::string_view bytes) {
    const std::size_t room = kInputBufferSize - std::min(kInputBufferSize, received_.size());
    if (bytes.size() > room) {
        if (!overflowed_) pending_.push_back({EventKind::LineError, LineErrorRxOverflow});
        overflowed_ = true;
        bytes = bytes.substr(0, room);
    } else {
        overflowed_ = false;
    }
    if (bytes.empty()) return;
    received_ += bytes;
    // The Received event carries the total now buffered, not the count just added.
    pending_.push_back({EventKind::Received, static_cast<unsigned>(received_.size())});
}

void VirtualPort::stepLocked(SimTime now) {
    while (!inFlight_.empty() && inFlight_.front().arrives <= now) {
        Write w = std::move(inFlight_.front());
        inFlight_.pop_front();
        // Each write is stamped with its own arrival time, not now, so the module sees the true
        // spacing of bytes; one TxEmpty follows each delivered write.
        module_.receive(w.bytes, w.arrives);
        pending_.push_back({EventKind::TxEmpty, 0});
    }
    module_.tick(now);
    for (OutputChunk& chunk : module_.takeOutput())
        fromModule_.push(std::move(chunk));
    // fromModule_ releases only bytes whose line time has passed, so output trickles in at the
    // baud rate.
    appendReceivedLocked(fromModule_.takeDue(now));
    const bool dsr = module_.dsr();
    if (dsr != dsr_) {
        dsr_ = dsr;
        pending_.push_back({EventKind::Dsr, dsr});
    }
    const bool cts = module_.cts();
    if (cts != cts_) {
        cts_ = cts;
        pending_.push_back({EventKind::Cts, cts});
        // Only a rising CTS releases held writes, in the order written, starting from now.
        for (; cts && !held_.empty(); held_.pop_front())
            sendLocked(std::move(held_.front()), now);
    }
}

void VirtualPort::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const SimTime now = nowLocked();
        stepLocked(now);
        if (!pending_.empty()) {
            std::vector<Event> events;
            events.swap(pending_);
            // Handlers run without the lock, so they can call write, read or close; the loop then
            // steps again because they may have changed the world.
            lock.unlock();
            fire(events);
            lock.lock();
            continue;
        }
        // The sleep ends at the earliest of the next write arrival, the next module byte and the
        // next air event, at most 200 ms and at least 500 µs ahead; wake_ cuts it short when a
        // call changes the state.
        SimTime next = now + kLongestSleep;
        if (!inFlight_.empty()) next = std::min(next, inFlight_.front().arrives);
        if (auto due = fromModule_.nextDue()) next = std::min(next, *due);
        if (auto event = air_->nextEventTime()) next = std::min(next, *event);
        next = std::max(next, now + kShortestSleep);
        // The world deadline is turned back into wall time through the same pair of epochs
        // nowLocked uses.
        wake_.wait_until(lock, wallEpoch_ + std::chrono::microseconds(next - airEpoch_));
    }
}

void VirtualPort::fire(const std::vector<Event>& events) {
    // With no sink set, the events are lost, since run has already swapped them out of pending_.
    SerialPortEvents* sink = events_;
    if (!sink) return;
    for (const Event& e : events) {
        switch (e.kind) {
            case EventKind::Received:
                sink->onReceived(e.value);
                break;
            case EventKind::TxEmpty:
                sink->onTxEmpty();
                break;
            case EventKind::Cts:
                sink->onCtsChanged(e.value != 0);
                break;
            case EventKind::Dsr:
                sink->onDsrChanged(e.value != 0);
                break;
            case EventKind::LineError:
                sink->onLineError(e.value);
                break;
        }
    }
}

}  // namespace zq2::sim
