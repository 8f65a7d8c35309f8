#pragma once
// Serial port names: the system name ("ttyUSB0") is what the tool stores and shows; a
// full path (a pseudo-terminal, a stable symlink) is kept as given, and "COMn" from a
// settings file written on Windows means /dev/ttyS(n-1).

#include <string>
#include <string_view>

namespace zq2 {

// The device file to open for a port name.
std::string portDevicePath(std::string_view name);
// The name to store and show: "/dev/ttyUSB0" and "ttyUSB0" give "ttyUSB0", "COM1" gives
// "ttyS0"; other paths are kept as they are.
std::string systemPortName(std::string_view name);
// A usable port name is letters followed by a decimal number (ttyS0, ttyUSB0, SIM1);
// the number is stored in *number when given.
bool isNumberedPortName(std::string_view name, int* number = nullptr);

}  // namespace zq2
