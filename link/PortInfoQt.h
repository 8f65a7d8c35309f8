#pragma once
// The system's serial ports as the toolkit enumerates them.

#include "link/PortList.h"

namespace zq2 {

class QtPortInfoSource : public PortInfoSource {
public:
    std::vector<PortInfo> availablePorts() const override;
};

}  // namespace zq2
