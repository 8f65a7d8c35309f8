#pragma once
// A SerialPort served by one module of a simulated world, on its own thread on
// the wall clock: written bytes reach the module at the set baud rate, its
// output comes back paced the same way, and the port raises the events a real
// port raises. The world's time stands still while the port is closed.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/SerialPort.h"
#include "sim/Air.h"
#include "sim/SerialOutput.h"

namespace zq2::sim {

class VirtualPort : public SerialPort {
public:
    static constexpr std::size_t kInputBufferSize = 65536;

    // Serves station `station` of `air`.
    explicit VirtualPort(std::unique_ptr<Air> air, std::size_t station = 0);
    ~VirtualPort() override;

    void setEvents(SerialPortEvents* events) override { events_ = events; }
    OpenResult open(const PortSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    const PortSettings& settings() const override { return settings_; }
    void setSettings(const PortSettings& settings) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;
    bool cts() const override { return cts_; }
    bool dsr() const override { return dsr_; }
    void purge(bool input, bool output) override;
    void abort() override { purge(false, true); }
    std::size_t write(TextView text) override;
    Text read(std::size_t max) override;

    // ---- test hooks, from any thread ----
    // Power of the module: off drops DSR and CTS.
    void setPower(bool on);
    // Raises a line-error event with these LineError bits.
    void injectLineError(unsigned errors);
    // Bytes that arrive as if the module had sent them.
    void injectRaw(std::string_view bytes);
    void setLossRate(double rate);
    // Runs fn on the world while the port's thread keeps off it.
    void withWorld(const std::function<void(Air&, VirtualModule&)>& fn);

private:
    enum class EventKind { Received, TxEmpty, Cts, Dsr, LineError };
    struct Event {
        EventKind kind;
        unsigned value;
    };
    struct Write {
        std::string bytes;
        SimTime arrives;  // when its last byte has reached the module
    };

    void run();
    SimTime nowLocked() const;
    void stepLocked(SimTime now);
    void sendLocked(std::string bytes, SimTime now);
    void appendReceivedLocked(std::string_view bytes);
    void applyTimingLocked();
    void fire(const std::vector<Event>& events);

    std::unique_ptr<Air> air_;
    VirtualModule& module_;
    SerialPortEvents* events_ = nullptr;
    PortSettings settings_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool open_ = false;
    bool stop_ = false;
    std::chrono::steady_clock::time_point wallEpoch_;
    SimTime airEpoch_ = 0;  // world time at wallEpoch_; the frozen time while closed
    LineTiming timing_;
    std::deque<Write> inFlight_;
    std::deque<std::string> held_;  // written while CTS is off under hardware flow control
    SimTime lineFreeAt_ = 0;
    SerialOutput fromModule_;
    std::string received_;
    bool overflowed_ = false;
    std::vector<Event> pending_;
    std::atomic<bool> cts_{false};
    std::atomic<bool> dsr_{false};
    bool rts_ = false;
};

}  // namespace zq2::sim
