/*
 * Builds the port list text and the port choices. Each accepted port adds one display line under a
 * header, with CRLF line ends, and adds its name to the choices. System ports are added before the
 * virtual ones, so a virtual port with a system port's name is dropped.
 */
#include "link/PortList.h"

#include <algorithm>

#include "link/PortNames.h"

namespace zq2 {

namespace {
const Text kHeader = u"【使用可能COMﾎﾟｰﾄ】";
const Text kNewLine = u"\r\n";
}  // namespace

Text portDisplayName(const PortInfo& port) {
    Text name = fromUtf8(port.portName);
    if (port.description.empty()) return name;
    Text described = fromUtf8(port.description);
    // Some drivers already put the port name into the description.
    if (described.find(u"(" + name + u")") != Text::npos) return described;
    // For example "FT232R USB UART" on ttyUSB0 gives "FT232R USB UART (ttyUSB0)".
    return described + u" (" + name + u")";
}

PortList ListSerialPorts(const PortInfoSource& source, const std::vector<PortInfo>& virtualPorts) {
    PortList list;
    list.text = kHeader + kNewLine;
    auto add = [&list](const PortInfo& port, bool isVirtual) {
        int number = -1;
        // System names must be letters then digits; virtual ports skip that test, and an
        // unnumbered one leaves number at -1, so highestNumber is unchanged.
        if (!isNumberedPortName(port.portName, &number) && !isVirtual) return;
        if (port.portName.empty()) return;
        if (std::find(list.names.begin(), list.names.end(), port.portName) != list.names.end())
            return;
        list.text += portDisplayName(port) + kNewLine;
        list.names.push_back(port.portName);
        list.highestNumber = std::max(list.highestNumber, number);
    };
    for (const PortInfo& port : source.availablePorts())
        add(port, false);
    for (const PortInfo& port : virtualPorts)
        add(port, true);
    return list;
}

}  // namespace zq2
