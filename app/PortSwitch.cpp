/*
 * Forwards each serial-port call to the port the factory made at the last open; with no port,
 * calls do nothing, reads come back empty and writes report zero.
 */
#include "app/PortSwitch.h"

namespace zq2 {

PortSwitch::~PortSwitch() {
    close();
}

void PortSwitch::setEvents(SerialPortEvents* events) {
    events_ = events;
    if (port_) port_->setEvents(events);
}

OpenResult PortSwitch::open(const PortSettings& settings) {
    settings_ = settings;
    if (port_ && port_->isOpen()) port_->close();
    // Each open makes a fresh port, so a changed name takes effect here and the previous port is
    // released by this assignment.
    port_ = factory_ ? factory_(settings.port) : nullptr;
    if (!port_) return {false, "No such port: " + settings.port};
    port_->setEvents(events_);
    return port_->open(settings);
}

void PortSwitch::close() {
    if (port_) port_->close();
}

void PortSwitch::setSettings(const PortSettings& settings) {
    // A new port name only applies at the next open; changes for the same name go straight to an
    // open port.
    const bool samePort = settings.port == settings_.port;
    settings_ = settings;
    if (port_ && port_->isOpen() && samePort) port_->setSettings(settings);
}

void PortSwitch::setDtr(bool on) {
    if (port_) port_->setDtr(on);
}

void PortSwitch::setRts(bool on) {
    if (port_) port_->setRts(on);
}

void PortSwitch::purge(bool input, bool output) {
    if (port_) port_->purge(input, output);
}

void PortSwitch::abort() {
    if (port_) port_->abort();
}

std::size_t PortSwitch::write(TextView text) {
    return port_ ? port_->write(text) : 0;
}

Text PortSwitch::read(std::size_t max) {
    return port_ ? port_->read(max) : Text();
}

}  // namespace zq2
