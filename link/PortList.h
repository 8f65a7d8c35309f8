#pragma once
// The list of serial ports for the COM port setup dialog: `PortListText` for its
// information box and the plain names for its port choice. The system's ports come
// through PortInfoSource (the toolkit's port enumeration in the program).

#include <string>
#include <vector>

#include "base/Text.h"

namespace zq2 {

struct PortInfo {
    std::string portName;     // system name, "ttyUSB0"
    std::string description;  // descriptive name (UTF-8), "FT232R USB UART"; may be empty
};

class PortInfoSource {
public:
    virtual ~PortInfoSource() = default;
    // The serial ports present, in the order the system reports them. Throws
    // std::system_error when the system cannot list them at all.
    virtual std::vector<PortInfo> availablePorts() const = 0;
};

struct PortList {
    Text text;                       // `PortListText`
    std::vector<std::string> names;  // the port choices, in list order
    int highestNumber = -1;          // largest port number listed; -1 for none
};

// "Name (ttyUSB0)", or the bare port name when there is no description.
Text portDisplayName(const PortInfo& port);

// The system's ports whose names are letters followed by a decimal number, then every
// virtual port ("SIM1"); a name already listed is not listed again.
PortList ListSerialPorts(const PortInfoSource& source,
                         const std::vector<PortInfo>& virtualPorts = {});

}  // namespace zq2
