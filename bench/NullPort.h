#pragma once
// A serial port that is always open, takes every write and never has anything to read:
// benchmarks measure the program's own work, not a port's.

#include "link/SerialPort.h"

namespace zq2::bench {

class NullPort : public SerialPort {
public:
    void setEvents(SerialPortEvents*) override {}
    OpenResult open(const PortSettings&) override { return {true, {}}; }
    void close() override {}
    bool isOpen() const override { return true; }
    const PortSettings& settings() const override { return settings_; }
    void setSettings(const PortSettings& s) override { settings_ = s; }
    void setDtr(bool) override {}
    void setRts(bool) override {}
    bool cts() const override { return true; }
    bool dsr() const override { return true; }
    void purge(bool, bool) override {}
    void abort() override {}
    std::size_t write(TextView t) override { return t.size(); }
    Text read(std::size_t) override { return {}; }

private:
    PortSettings settings_;
};

}  // namespace zq2::bench
