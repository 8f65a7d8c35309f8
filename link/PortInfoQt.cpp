/*
 * Copies the toolkit's serial port list into PortInfo entries, keeping each system name and
 * description in the reported order.
 */
#include "link/PortInfoQt.h"

#include <QSerialPortInfo>

namespace zq2 {

std::vector<PortInfo> QtPortInfoSource::availablePorts() const {
    std::vector<PortInfo> ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos)
        ports.push_back({info.portName().toStdString(), info.description().toStdString()});
    return ports;
}

}  // namespace zq2
