#pragma once
// The serial-port component the tool talks through: a real termios port, the
// in-process virtual module, or a scripted port in tests. Events arrive on the
// port's own thread; handlers must not block.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Text.h"

namespace zq2 {

enum class Parity : std::uint8_t { None, Odd, Even, Mark, Space };
enum class StopBits : std::uint8_t { One, OnePointFive, Two };
// Custom: RTS is left to the program (the RTS toggle), CTS is not watched.
enum class FlowControl : std::uint8_t { Hardware, Software, None, Custom };

struct PortSettings {
    std::string port = "COM1";  // system name (ttyUSB0), full path, COMn or virtual name
    int baudRate = 19200;       // any positive rate; non-standard rates are custom
    int dataBits = 8;           // 5..8
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    FlowControl flowControl = FlowControl::Hardware;
    bool operator==(const PortSettings&) const = default;
};

// Line errors, as bits of one event.
enum LineError : unsigned {
    LineErrorFrame = 1u << 0,
    LineErrorParity = 1u << 1,
    LineErrorOverrun = 1u << 2,
    LineErrorBreak = 1u << 3,
    LineErrorRxOverflow = 1u << 4,  // driver's input buffer overflowed
    LineErrorIo = 1u << 5,          // device gone or unreadable; reported once
    LineErrorMode = 1u << 6,        // the requested mode is not supported
    LineErrorTxFull = 1u << 7,      // driver's output buffer full
};

// Receiver of port events; called on the port's event thread.
class SerialPortEvents {
public:
    virtual ~SerialPortEvents() = default;
    virtual void onReceived(std::size_t count) = 0;  // count >= 1 bytes waiting
    virtual void onTxEmpty() = 0;
    virtual void onCtsChanged(bool on) = 0;
    virtual void onDsrChanged(bool on) = 0;
    virtual void onLineError(unsigned errors) = 0;  // LineError bits
};

struct OpenResult {
    bool ok = false;
    std::string reason;  // the system's reason when !ok ("Permission denied ...")
    explicit operator bool() const { return ok; }
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual void setEvents(SerialPortEvents* events) = 0;  // before open; may be null

    virtual OpenResult open(const PortSettings& settings) = 0;
    virtual void close() = 0;  // never hangs; idempotent
    virtual bool isOpen() const = 0;
    virtual const PortSettings& settings() const = 0;
    virtual void setSettings(const PortSettings& settings) = 0;  // applied now when open

    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;
    virtual bool cts() const = 0;
    virtual bool dsr() const = 0;

    virtual void purge(bool input, bool output) = 0;
    virtual void abort() = 0;  // cancels pending writes

    // Writes the low 8 bits of each character. Returns the count written.
    virtual std::size_t write(TextView text) = 0;
    // Reads up to max bytes that are waiting, each widened to one character.
    virtual Text read(std::size_t max) = 0;
};

}  // namespace zq2
