#pragma once
// The one port the tool talks through, whatever it is: on open it creates the
// concrete port for the configured name (a real device or a virtual module) and
// forwards every operation and event to it.

#include <functional>
#include <memory>

#include "link/SerialPort.h"

namespace zq2 {

class PortSwitch : public SerialPort {
public:
    using Factory = std::function<std::unique_ptr<SerialPort>(const std::string& name)>;

    explicit PortSwitch(Factory factory) : factory_(std::move(factory)) {}
    ~PortSwitch() override;

    void setEvents(SerialPortEvents* events) override;
    OpenResult open(const PortSettings& settings) override;
    void close() override;
    bool isOpen() const override { return port_ && port_->isOpen(); }
    const PortSettings& settings() const override { return settings_; }
    void setSettings(const PortSettings& settings) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;
    bool cts() const override { return port_ && port_->cts(); }
    bool dsr() const override { return port_ && port_->dsr(); }
    void purge(bool input, bool output) override;
    void abort() override;
    std::size_t write(TextView text) override;
    Text read(std::size_t max) override;

    // The concrete port while one is open (test hooks of the virtual module).
    SerialPort* current() const { return port_.get(); }

private:
    Factory factory_;
    std::unique_ptr<SerialPort> port_;
    SerialPortEvents* events_ = nullptr;
    PortSettings settings_;
};

}  // namespace zq2
