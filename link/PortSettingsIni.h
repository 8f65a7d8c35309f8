#pragma once
// The serial port's settings in its own section of the settings file ([ComPort1]):
// port, baud rate ("Custom" plus "CustomBaudRate" for a rate not in the list), stop
// bits, data bits, parity and flow control, with the texts the setup dialog shows.

#include <array>
#include <optional>

#include "base/IniFile.h"
#include "base/Text.h"
#include "link/SerialPort.h"

namespace zq2 {

// The baud rates the setup dialog lists besides "Custom"; any other rate is custom.
inline constexpr std::array<int, 15> StandardBaudRates{110,   300,   600,    1200,   2400,
                                                       4800,  9600,  14400,  19200,  38400,
                                                       56000, 57600, 115200, 128000, 256000};
bool isStandardBaudRate(int rate);

// The stored texts: "1" "1.5" "2"; "None" "Odd" "Even" "Mark" "Space";
// "Hardware" "Software" "None" "Custom".
Text stopBitsText(StopBits value);
Text parityText(Parity value);
Text flowControlText(FlowControl value);
// Texts back to values (without regard to case); nullopt for any other text.
std::optional<StopBits> parseStopBits(TextView text);
std::optional<Parity> parseParity(TextView text);
std::optional<FlowControl> parseFlowControl(TextView text);

// Reads the stored settings; a missing or unreadable key keeps the value in current.
// "CustomBaudRate" is read only when "BaudRate" is "Custom".
PortSettings loadPortSettings(const IniFile& ini, const PortSettings& current);
// Writes all six settings; "CustomBaudRate" only when the rate is custom.
// False when a value is refused (see IniFile::writeString).
bool storePortSettings(IniFile& ini, const PortSettings& settings);

}  // namespace zq2
