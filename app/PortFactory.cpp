/*
 * Picks a concrete port by name, asking the virtual modules first and falling back to a system
 * serial device, and describes the virtual ports for the port list.
 */
#include "app/PortFactory.h"

#include "link/PosixSerialPort.h"
#include "sim/VirtualPorts.h"

namespace zq2 {

std::unique_ptr<SerialPort> makePort(const std::string& name) {
    if (auto virtualPort = makeVirtualPort(name)) return virtualPort;
    return std::make_unique<PosixSerialPort>();
}

std::vector<PortInfo> virtualPortInfos() {
    std::vector<PortInfo> ports;
    for (const std::string& name : virtualPortNames()) {
        ports.push_back({name, "ZQ-2 virtual module"});
    }
    return ports;
}

}  // namespace zq2
