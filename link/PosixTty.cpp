/*
 * Turns PortSettings into kernel termios2 flags and wraps the tty ioctls for modem lines, queue
 * sizes, line status, error counters, flushing and exclusive mode. ttyFlagsFor builds the flags,
 * and ttyApplySettings merges them into the termios2 it first reads back from the device. Each
 * wrapper returns 0 or the failed call's errno, so callers can chain the calls and use
 * ttyUnsupported to tell a driver that lacks an operation from a real failure.
 */
#include "link/PosixTty.h"

// Only the kernel's own termios definitions here: <termios.h> would clash with them.
#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace zq2 {

namespace {

struct StandardRate {
    unsigned rate;
    unsigned code;
};

// Rates with a kernel B-code; any positive rate not listed here is set as a custom speed through
// BOTHER.
constexpr StandardRate kStandardRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// Returns errno rather than -1, so callers can write if (int err = call(...)) and pass the code up
// unchanged.
int call(int fd, unsigned long request, void* arg) {
    return ::ioctl(fd, request, arg) == 0 ? 0 : errno;
}

// TIOCMBIS raises and TIOCMBIC drops only the lines in the mask, so the other modem lines keep
// their state.
int setModemBit(int fd, int bit, bool on) {
    return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit) == 0 ? 0 : errno;
}

}  // namespace

int ttyFlagsFor(const PortSettings& s, TtyFlags* f) {
    static constexpr unsigned kSizes[] = {CS5, CS6, CS7, CS8};
    // Checked before kSizes is indexed with dataBits - 5: 5 selects CS5 and 8 selects CS8.
    if (s.baudRate <= 0 || s.dataBits < 5 || s.dataBits > 8) return EINVAL;
    *f = TtyFlags{};
    // CREAD enables the receiver, CLOCAL ignores carrier detect, and HUPCL drops the modem lines
    // on the last close.
    f->cflag = CREAD | CLOCAL | HUPCL | kSizes[s.dataBits - 5];
    switch (s.parity) {
        case Parity::None:
            break;
        case Parity::Odd:
            f->cflag |= PARENB | PARODD;
            break;
        case Parity::Even:
            f->cflag |= PARENB;
            break;
        // With CMSPAR set, PARODD makes the parity bit always 1 (mark), and leaving PARODD clear
        // makes it always 0 (space).
        case Parity::Mark:
            f->cflag |= PARENB | CMSPAR | PARODD;
            break;
        case Parity::Space:
            f->cflag |= PARENB | CMSPAR;
            break;
    }
    // Linux has no 1.5 stop bits: 2 is the nearest (a UART sends 1.5 with 5 data bits).
    if (s.stopBits != StopBits::One) f->cflag |= CSTOPB;
    switch (s.flowControl) {
        case FlowControl::Hardware:
            f->cflag |= CRTSCTS;
            break;
        case FlowControl::Software:
            f->iflag |= IXON | IXOFF;
            break;
        // Neither sets any flow flag; under Custom the program keeps control of RTS.
        case FlowControl::None:
        case FlowControl::Custom:
            break;
    }
    f->speed = static_cast<unsigned>(s.baudRate);
    f->customSpeed = true;
    // For example, 115200 finds B115200 and clears customSpeed, while 250000 matches no entry and
    // keeps customSpeed, so BOTHER is set below and the rate travels in c_ispeed and c_ospeed.
    for (const StandardRate& r : kStandardRates) {
        if (r.rate == f->speed) {
            f->cflag |= r.code;
            f->customSpeed = false;
        }
    }
    if (f->customSpeed) f->cflag |= BOTHER;
    return 0;
}

int ttyApplySettings(int fd, const PortSettings& s) {
    TtyFlags f;
    if (int err = ttyFlagsFor(s, &f)) return err;
    struct termios2 t {};
    // Reads the current settings first, so fields not set below, such as the line discipline and
    // the other control characters, keep the driver's values.
    if (int err = call(fd, TCGETS2, &t)) return err;
    t.c_cflag = f.cflag;  // input speed field 0: input runs at the output speed
    t.c_iflag = f.iflag;
    t.c_oflag = f.oflag;
    t.c_lflag = f.lflag;
    t.c_ispeed = f.speed;
    t.c_ospeed = f.speed;
    // VMIN 1 with VTIME 0 makes a blocking read return as soon as one byte is there, with no
    // inter-byte timer.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // XON and XOFF, the characters that software flow control (IXON/IXOFF) sends and obeys.
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
    return call(fd, TCSETS2, &t);
}

int ttyOutputSpeed(int fd, unsigned* speed) {
    struct termios2 t {};
    if (int err = call(fd, TCGETS2, &t)) return err;
    *speed = t.c_ospeed;
    return 0;
}

int ttyModemLines(int fd, ModemLines* lines) {
    int bits = 0;
    if (int err = call(fd, TIOCMGET, &bits)) return err;
    lines->cts = (bits & TIOCM_CTS) != 0;
    lines->dsr = (bits & TIOCM_DSR) != 0;
    return 0;
}

int ttySetDtr(int fd, bool on) {
    return setModemBit(fd, TIOCM_DTR, on);
}

int ttySetRts(int fd, bool on) {
    return setModemBit(fd, TIOCM_RTS, on);
}

int ttyInputQueue(int fd, int* count) {
    return call(fd, TIOCINQ, count);
}

int ttyOutputQueue(int fd, int* count) {
    return call(fd, TIOCOUTQ, count);
}

int ttyTransmitterEmpty(int fd, bool* empty) {
    unsigned lsr = 0;
    // Plain UART drivers support this ioctl; other drivers fail it, and ttyUnsupported recognises
    // that error.
    if (int err = call(fd, TIOCSERGETLSR, &lsr)) return err;
    *empty = (lsr & TIOCSER_TEMT) != 0;
    return 0;
}

int ttyErrorCounts(int fd, TtyErrorCounts* counts) {
    struct serial_icounter_struct ic {};
    // The kernel counters are cumulative, so a caller keeps the last snapshot and compares it with
    // lineErrorsBetween.
    if (int err = call(fd, TIOCGICOUNT, &ic)) return err;
    counts->frame = static_cast<unsigned>(ic.frame);
    counts->parity = static_cast<unsigned>(ic.parity);
    counts->overrun = static_cast<unsigned>(ic.overrun);
    counts->brk = static_cast<unsigned>(ic.brk);
    counts->bufOverrun = static_cast<unsigned>(ic.buf_overrun);
    return 0;
}

// Compares with != rather than >, so any change sets the bit, a wrapped counter included: frame
// going from 3 to 4 with the rest unchanged gives LineErrorFrame alone.
unsigned lineErrorsBetween(const TtyErrorCounts& a, const TtyErrorCounts& b) {
    unsigned errors = 0;
    if (b.frame != a.frame) errors |= LineErrorFrame;
    if (b.parity != a.parity) errors |= LineErrorParity;
    if (b.overrun != a.overrun) errors |= LineErrorOverrun;
    if (b.brk != a.brk) errors |= LineErrorBreak;
    if (b.bufOverrun != a.bufOverrun) errors |= LineErrorRxOverflow;
    return errors;
}

int ttyFlush(int fd, bool input, bool output) {
    if (!input && !output) return 0;
    int which = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
    // TCFLSH takes the selector by value, not through a pointer, so call() cannot be used here.
    return ::ioctl(fd, TCFLSH, which) == 0 ? 0 : errno;
}

int ttySetExclusive(int fd, bool on) {
    // TIOCEXCL and TIOCNXCL take no argument.
    return ::ioctl(fd, on ? TIOCEXCL : TIOCNXCL) == 0 ? 0 : errno;
}

bool ttyUnsupported(int err) {
    // The errno values a driver returns for an ioctl it does not implement.
    return err == ENOTTY || err == EINVAL || err == EOPNOTSUPP;
}

}  // namespace zq2
