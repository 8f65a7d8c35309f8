#pragma once
// The serial port on a Linux tty device: termios line settings (any rate through
// termios2), and an event thread that reports received bytes, transmit-empty, CTS and
// DSR changes and line errors. Also opens pseudo-terminals (the standalone virtual
// module, tests); a device without modem lines counts as DSR and CTS on.

#include <future>
#include <memory>
#include <thread>

#include "link/SerialPort.h"

namespace zq2 {

class PosixSerialPort : public SerialPort {
public:
    // Longest time write() waits for room in the output queue.
    static constexpr int kWriteTimeoutMs = 3000;

    PosixSerialPort() = default;
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    void setEvents(SerialPortEvents* events) override { events_ = events; }
    // The port name is stored as its system name (portDevicePath/systemPortName).
    OpenResult open(const PortSettings& settings) override;
    void close() override;
    bool isOpen() const override { return line_ != nullptr; }
    const PortSettings& settings() const override { return settings_; }
    // Line settings take effect at once; a new port name at the next open.
    void setSettings(const PortSettings& settings) override;

    void setDtr(bool on) override;
    // Ignored under hardware flow control, where the driver drives RTS.
    void setRts(bool on) override;
    bool cts() const override;
    bool dsr() const override;

    void purge(bool input, bool output) override;
    void abort() override;
    std::size_t write(TextView text) override;
    Text read(std::size_t max) override;

private:
    struct Line;  // the open device, shared with the event thread
    static void eventLoop(std::shared_ptr<Line> line, std::future<void> go,
                          std::promise<void> done);

    std::shared_ptr<Line> line_;
    std::thread thread_;
    std::future<void> threadDone_;
    SerialPortEvents* events_ = nullptr;
    PortSettings settings_;
};

}  // namespace zq2
