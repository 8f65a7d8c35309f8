#pragma once
// The concrete port for a port name: a virtual module for its names ("SIM1"),
// otherwise the system's serial device.

#include <memory>
#include <string>
#include <vector>

#include "link/PortList.h"
#include "link/SerialPort.h"

namespace zq2 {

std::unique_ptr<SerialPort> makePort(const std::string& name);
// The virtual ports the port list offers besides the system's devices.
std::vector<PortInfo> virtualPortInfos();

}  // namespace zq2
