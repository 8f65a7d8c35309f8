#pragma once
// Thin wrappers over the Linux tty ioctls the serial port needs. They live in their own
// file because the kernel's termios2 header cannot be included together with <termios.h>.
// Every function returns 0 or the errno value of the failed call.

#include "link/SerialPort.h"

namespace zq2 {

// Raw line flags for the settings, with the kernel's flag values. The speed is a standard
// B-code in cflag's baud field, or BOTHER with customSpeed set for any other rate.
struct TtyFlags {
    unsigned cflag = 0;
    unsigned iflag = 0;
    unsigned oflag = 0;
    unsigned lflag = 0;
    unsigned speed = 0;
    bool customSpeed = false;
};

// Fails with EINVAL for a non-positive rate or data bits outside 5..8.
int ttyFlagsFor(const PortSettings& settings, TtyFlags* flags);
int ttyApplySettings(int fd, const PortSettings& settings);
// The output speed in bit/s as the driver holds it (also for custom rates).
int ttyOutputSpeed(int fd, unsigned* speed);

struct ModemLines {
    bool cts = false;
    bool dsr = false;
};
int ttyModemLines(int fd, ModemLines* lines);
int ttySetDtr(int fd, bool on);
int ttySetRts(int fd, bool on);

int ttyInputQueue(int fd, int* count);
int ttyOutputQueue(int fd, int* count);
// Whether the transmitter's shift register is empty too (UART drivers only).
int ttyTransmitterEmpty(int fd, bool* empty);

struct TtyErrorCounts {
    unsigned frame = 0;
    unsigned parity = 0;
    unsigned overrun = 0;
    unsigned brk = 0;
    unsigned bufOverrun = 0;
};
int ttyErrorCounts(int fd, TtyErrorCounts* counts);
// LineError bits for the counters that grew from before to after.
unsigned lineErrorsBetween(const TtyErrorCounts& before, const TtyErrorCounts& after);

int ttyFlush(int fd, bool input, bool output);
// Refuses further opens of the tty by other users (root may still open it).
int ttySetExclusive(int fd, bool on);

// The driver has no such operation (a pseudo-terminal has no modem lines or counters).
bool ttyUnsupported(int err);

}  // namespace zq2
