#pragma once
// The in-process virtual ports, for the port list and for opening a port by name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "link/SerialPort.h"

namespace zq2 {

// Names listed beside the system's ports: "SIM1".
std::vector<std::string> virtualPortNames();
bool isVirtualPortName(std::string_view name);
// A port serving the default world under that name; null for any other name.
std::unique_ptr<SerialPort> makeVirtualPort(std::string_view name);

}  // namespace zq2
