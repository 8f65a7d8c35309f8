#include "link/PortFactory.h"

namespace zq2 {

std::unique_ptr<SerialPort> makePort(const std::string&) { return nullptr; }

std::vector<std::string> virtualPortNameList() { return {}; }

}  // namespace zq2
