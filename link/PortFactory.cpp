/*
 * Gives a POSIX serial port for any name and offers no virtual ports.
 */
#include "link/PortFactory.h"

#include "link/PosixSerialPort.h"

namespace zq2 {

std::unique_ptr<SerialPort> makePort(const std::string&) {
    return std::make_unique<PosixSerialPort>();
}

std::vector<PortInfo> virtualPortInfos() {
    return {};
}

}  // namespace zq2
