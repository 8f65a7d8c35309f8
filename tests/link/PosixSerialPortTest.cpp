// PosixSerialPort against pseudo-terminal pairs: the port opens the slave side, the test
// plays the module on the master side.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/PosixSerialPort.h"
#include "link/PosixTty.h"

namespace zq2 {
namespace {

using namespace std::chrono_literals;

// The kernel's code for a rate given in bit/s (the C library's header lacks it).
constexpr speed_t kCustomSpeed = 0010000;

constexpr auto kPatience = 5s;  // only reached when something is broken

// Each byte value 0 to 255 once, in order, NUL included, so every value has to cross the port
// unchanged.
std::string allByteValues() {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    return all;
}

// The count includes the "." and ".." entries, so results are only compared with each other; it is
// 0 when the directory cannot be opened.
int countEntries(const char* dir) {
    int n = 0;
    if (DIR* d = ::opendir(dir)) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

// Waits for a condition that another thread makes true.
bool eventually(const std::function<bool()>& done) {
    // kPatience bounds the wait, so a condition that never comes true returns false instead of
    // hanging the test.
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// An openpty pair: the port under test opens `path`, the slave's name, while the test writes and
// reads the master. The master is made raw, so bytes pass through unchanged. If openpty fails,
// `path` stays empty, and the fixture's SetUp stops every test on that.
struct Pty {
    int master = -1;
    int slave = -1;  // kept open for reading the line settings back
    std::string path;

    Pty() {
        char name[128] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        path = name;
        termios t{};
        ::tcgetattr(master, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(master, TCSANOW, &t);
    }
    ~Pty() {
        closeMaster();
        if (slave >= 0) ::close(slave);
    }
    // Resetting to -1 keeps the destructor from closing the same descriptor a second time after a
    // test has closed the master.
    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    void send(std::string_view bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Reads until `count` bytes have arrived or kPatience has passed, polling in 100 ms slices.
    // Each read asks only for what is still missing, so later bytes stay queued for the next call.
    // The result can be short.
    std::string receive(std::size_t count) const {
        std::string got;
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[4096];
            ssize_t n = ::read(master, buf, std::min(sizeof buf, count - got.size()));
            if (n > 0) got.append(buf, std::size_t(n));
        }
        return got;
    }
    // The number of bytes the driver holds at the slave side that the port has not read yet; it
    // stays 0 if ttyInputQueue fails.
    int waitingAtPort() const {
        int n = 0;
        ttyInputQueue(slave, &n);
        return n;
    }
};

// Records every event; reads the bytes as the receive intake does.
class Recorder : public SerialPortEvents {
public:
    explicit Recorder(SerialPort& port) : port_(port) {}

    // Runs on the port's event thread. While ignoreEvents is positive, the event is used up
    // without a read, so the bytes stay at the port. Otherwise the handler reads `count` bytes and
    // records them with the calling thread's id under the mutex.
    void onReceived(std::size_t count) override {
        if (ignoreEvents > 0) {
            --ignoreEvents;
            return;
        }
        Text text = port_.read(count);
        std::lock_guard lock(mutex_);
        received_ += textToBytes(text);
        receiveThreads_.push_back(std::this_thread::get_id());
        // Closing from inside the handler runs on the event thread itself.
        if (closeOnReceive) port_.close();
        // handled_ is counted after the optional close, so a test that sees handled() == 1 knows
        // the close has already returned.
        ++handled_;
    }
    void onTxEmpty() override { ++txEmpty_; }
    void onCtsChanged(bool) override { ++modemEvents_; }
    void onDsrChanged(bool) override { ++modemEvents_; }
    void onLineError(unsigned errors) override {
        std::lock_guard lock(mutex_);
        lineErrors_.push_back(errors);
    }

    std::string received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::vector<std::thread::id> receiveThreads() {
        std::lock_guard lock(mutex_);
        return receiveThreads_;
    }
    std::vector<unsigned> lineErrors() {
        std::lock_guard lock(mutex_);
        return lineErrors_;
    }
    int txEmpty() const { return txEmpty_; }
    int modemEvents() const { return modemEvents_; }
    int handled() const { return handled_; }

    std::atomic<bool> closeOnReceive{false};
    std::atomic<int> ignoreEvents{0};  // received events to leave unread

private:
    SerialPort& port_;
    std::mutex mutex_;
    std::string received_;
    std::vector<std::thread::id> receiveThreads_;
    std::vector<unsigned> lineErrors_;
    // These counters are atomics because the event thread writes them while the test thread reads
    // them.
    std::atomic<int> txEmpty_{0};
    std::atomic<int> modemEvents_{0};
    std::atomic<int> handled_{0};
};

class PosixSerialPortTest : public ::testing::Test {
protected:
    // The Recorder is attached before any open, so the first received event already reaches it.
    void SetUp() override {
        ASSERT_FALSE(pty.path.empty()) << "no pseudo-terminal";
        port.setEvents(&events);
        settings.port = pty.path;
    }
    // The port is closed here, so its event thread ends while the Recorder and pseudo-terminal it
    // uses still exist.
    void TearDown() override { port.close(); }

    void openPort() {
        OpenResult r = port.open(settings);
        ASSERT_TRUE(r) << r.reason;
    }

    // Declared first, so it is destroyed after the port has let go of the slave device.
    Pty pty;
    Recorder events{port};  // outlives the port's event thread
    PosixSerialPort port;
    PortSettings settings;
};

TEST_F(PosixSerialPortTest, CarriesEveryByteValueBothWaysOnItsOwnThread) {
    openPort();
    const std::string all = allByteValues();
    const std::string incoming = all + all + all + all;

    // Four copies of all 256 values, 1024 bytes, which may come through several onReceived calls.
    pty.send(incoming);
    ASSERT_TRUE(eventually([&] { return events.received().size() >= incoming.size(); }));
    EXPECT_EQ(events.received(), incoming);
    // Every handler call ran on one and the same thread, and never on the test thread.
    for (std::thread::id id : events.receiveThreads()) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, events.receiveThreads().front());
    }

    EXPECT_EQ(port.write(bytesToText(all)), all.size());
    EXPECT_EQ(pty.receive(all.size()), all);
    EXPECT_TRUE(eventually([&] { return events.txEmpty() >= 1; }));
    // U+0141 has the low byte 0x41, so 1000 such characters leave as 1000 'A' bytes.
    EXPECT_EQ(port.write(Text(1000, u'\u0141')), 1000u);  // low 8 bits of each character
    EXPECT_EQ(pty.receive(1000), std::string(1000, '\x41'));
}

// A standard rate reads back as its B-constant code. 14400 and 256000 read back as kCustomSpeed.
// ttyOutputSpeed reports the exact bit/s in every case.
TEST_F(PosixSerialPortTest, SettingsReachTheDriver) {
    struct Case {
        int baud;
        StopBits stop;
        FlowControl flow;
        speed_t code;
    };
    // Data bits and parity are left out: a pseudo-terminal always holds 8 bits, no
    // parity (their flags are checked in LineFlagsForDataBitsAndParity).
    const Case cases[] = {
        {19200, StopBits::One, FlowControl::Hardware, B19200},
        {115200, StopBits::Two, FlowControl::Software, B115200},
        {110, StopBits::OnePointFive, FlowControl::None, B110},
        {14400, StopBits::One, FlowControl::Custom, kCustomSpeed},
        {256000, StopBits::Two, FlowControl::None, kCustomSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        settings.baudRate = c.baud;
        settings.stopBits = c.stop;
        settings.flowControl = c.flow;
        openPort();
        termios t{};
        ASSERT_EQ(::tcgetattr(pty.slave, &t), 0);
        EXPECT_EQ(::cfgetospeed(&t), c.code);
        unsigned speed = 0;
        ASSERT_EQ(ttyOutputSpeed(pty.slave, &speed), 0);
        EXPECT_EQ(speed, unsigned(c.baud));
        // OnePointFive sets CSTOPB too, as Two does, so only One leaves the flag clear.
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop != StopBits::One);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.flow == FlowControl::Hardware);
        EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), c.flow == FlowControl::Software);
        // CLOCAL and CREAD must both be set whatever the flow control.
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        // Raw line: nothing translated, echoed or interpreted.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK), 0u);
        // The port is closed each round, so the next openPort applies the new case from a fresh
        // open.
        port.close();
    }

    settings.baudRate = 19200;
    openPort();
    PortSettings faster = settings;
    faster.baudRate = 57600;
    // setSettings on an open port reaches the driver at once: tcgetattr shows B57600 without a
    // reopen.
    port.setSettings(faster);
    termios t{};
    ASSERT_EQ(::tcgetattr(pty.slave, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B57600));
    EXPECT_EQ(port.settings().baudRate, 57600);
}

TEST(PosixSerialPortFlags, LineFlagsForDataBitsAndParity) {
    struct Case {
        int dataBits;
        Parity parity;
        tcflag_t expected;
    };
    const Case cases[] = {
        {5, Parity::None, CS5},
        {6, Parity::Space, CS6 | PARENB | CMSPAR},
        {7, Parity::Even, CS7 | PARENB},
        {8, Parity::Odd, CS8 | PARENB | PARODD},
        {8, Parity::Mark, CS8 | PARENB | PARODD | CMSPAR},
    };
    for (const Case& c : cases) {
        PortSettings s;
        s.dataBits = c.dataBits;
        s.parity = c.parity;
        TtyFlags f;
        ASSERT_EQ(ttyFlagsFor(s, &f), 0);
        EXPECT_EQ(f.cflag & (CSIZE | PARENB | PARODD | CMSPAR), c.expected) << c.dataBits;
    }
    // Data bits outside 5 to 8 and a baud rate of zero or below are refused with EINVAL.
    for (auto [bits, baud] : {std::pair{4, 19200}, {9, 19200}, {8, 0}, {8, -9600}}) {
        PortSettings s;
        s.dataBits = bits;
        s.baudRate = baud;
        TtyFlags f;
        EXPECT_EQ(ttyFlagsFor(s, &f), EINVAL) << bits << " " << baud;
    }
}

TEST_F(PosixSerialPortTest, RefusedSettingsLeaveThePortClosed) {
    settings.dataBits = 9;
    OpenResult r = port.open(settings);
    EXPECT_FALSE(r);
    EXPECT_NE(r.reason.find("does not take these settings"), std::string::npos) << r.reason;
    EXPECT_FALSE(port.isOpen());
    settings.dataBits = 8;
    openPort();  // the failed open kept no lock on the device
}

TEST_F(PosixSerialPortTest, BytesLeftUnreadAreOfferedAgain) {
    // The first two received events are left unread. The test passes only if the port reports the
    // same "abc" again without new input.
    events.ignoreEvents = 2;
    openPort();
    pty.send("abc");  // nothing more arrives: the port itself must offer them again
    EXPECT_TRUE(eventually([&] { return events.received() == "abc"; }));
}

TEST_F(PosixSerialPortTest, PurgeDropsWaitingInput) {
    port.setEvents(nullptr);  // nobody reads: the bytes stay with the driver
    openPort();
    pty.send("abcdef");
    // The port has no events, so the 6 bytes stay queued in the driver.
    ASSERT_TRUE(eventually([&] { return pty.waitingAtPort() == 6; }));
    // After the purge the driver queue is empty and read finds nothing. Bytes sent afterwards are
    // read normally.
    port.purge(true, true);
    EXPECT_EQ(pty.waitingAtPort(), 0);
    EXPECT_TRUE(port.read(100).empty());
    pty.send("xyz");
    ASSERT_TRUE(eventually([&] { return pty.waitingAtPort() == 3; }));
    EXPECT_EQ(port.read(100), u"xyz");
}

TEST_F(PosixSerialPortTest, PseudoTerminalCountsAsDsrAndCtsOnWithoutChanges) {
    // Before open, cts() is false, and after close dsr() is false again.
    EXPECT_FALSE(port.cts());
    openPort();
    EXPECT_TRUE(port.cts());
    EXPECT_TRUE(port.dsr());
    // Dropping DTR and RTS on a pseudo-terminal produces no CTS or DSR event, which is why
    // modemEvents stays 0 after the later receive.
    port.setDtr(false);
    port.setRts(false);
    pty.send("x");
    ASSERT_TRUE(eventually([&] { return events.received() == "x"; }));
    EXPECT_EQ(events.modemEvents(), 0);
    port.close();
    EXPECT_FALSE(port.dsr());
}

TEST_F(PosixSerialPortTest, CloseWhileTheThreadWaitsLeavesNothingBehind) {
    const int fdsBefore = countEntries("/proc/self/fd");
    const int threadsBefore = countEntries("/proc/self/task");
    for (int i = 0; i < 3; ++i) {
        openPort();
        EXPECT_TRUE(port.isOpen());
        // Each open adds exactly one thread, and each close takes it away again.
        EXPECT_EQ(countEntries("/proc/self/task"), threadsBefore + 1);
        port.close();
        EXPECT_FALSE(port.isOpen());
        port.close();  // idempotent
    }
    // Back to the starting descriptor and thread counts after three open/close rounds, with a
    // second close each round.
    EXPECT_EQ(countEntries("/proc/self/fd"), fdsBefore);
    EXPECT_EQ(countEntries("/proc/self/task"), threadsBefore);
    // On a closed port, write sends nothing and read returns empty text.
    EXPECT_EQ(port.write(u"x"), 0u);
    EXPECT_TRUE(port.read(10).empty());
}

TEST_F(PosixSerialPortTest, OtherEndClosedGivesOneIoError) {
    openPort();
    pty.closeMaster();
    // Closing the master makes the port report a line error from its event thread.
    ASSERT_TRUE(eventually([&] { return !events.lineErrors().empty(); }));
    EXPECT_EQ(port.write(u"@CH\r\n"), 0u);
    EXPECT_TRUE(port.read(10).empty());
    std::this_thread::sleep_for(30ms);  // room for a wrong second report
    port.close();
    // Exactly one report, carrying only LineErrorIo.
    EXPECT_EQ(events.lineErrors(), std::vector<unsigned>{LineErrorIo});
}

TEST_F(PosixSerialPortTest, CloseFromAnEventHandlerDoesNotDeadlock) {
    events.closeOnReceive = true;
    openPort();
    pty.send("x");
    ASSERT_TRUE(eventually([&] { return events.handled() == 1; }));
    EXPECT_FALSE(port.isOpen());
    // The event thread releases the device as it ends: the port opens again.
    PosixSerialPort again;
    // Retried because the device is released only as the event thread finishes, which can be after
    // isOpen() has turned false.
    ASSERT_TRUE(eventually([&] { return bool(again.open(settings)); }));
}

TEST_F(PosixSerialPortTest, OpensThroughASymlinkAndKeepsItsName) {
    std::filesystem::path link =
        std::filesystem::temp_directory_path() / ("zq2-port-" + std::to_string(::getpid()));
    std::filesystem::remove(link);
    std::filesystem::create_symlink(pty.path, link);
    settings.port = link.string();
    OpenResult r = port.open(settings);
    // The link is removed straight after open; reading "ok" afterwards shows the open port no
    // longer needs it, and settings() still reports the link's name.
    std::filesystem::remove(link);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(port.settings().port, link.string());
    pty.send("ok");
    EXPECT_TRUE(eventually([&] { return events.received() == "ok"; }));
}

TEST_F(PosixSerialPortTest, OpenFailuresGiveTheReason) {
    struct Case {
        std::string port;
        std::string reason;
    };
    // A bare name such as ttyZQ99 is looked for under /dev, as its expected reason shows.
    const Case cases[] = {
        {"/dev/zq2-no-such-port",
         "No such file or directory (/dev/zq2-no-such-port): no such device"},
        {"ttyZQ99", "No such file or directory (/dev/ttyZQ99): no such device"},
        {"/dev/null", "(/dev/null): not a serial port"},
    };
    for (const Case& c : cases) {
        settings.port = c.port;
        OpenResult r = port.open(settings);
        EXPECT_FALSE(r);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_FALSE(port.isOpen());
    }

    settings.port = pty.path;
    openPort();
    // The first port still holds the device open, so a second instance on the same path is refused
    // with a reason containing "busy".
    PosixSerialPort second;
    OpenResult busy = second.open(settings);
    EXPECT_FALSE(busy);
    EXPECT_NE(busy.reason.find("busy"), std::string::npos) << busy.reason;
}

TEST_F(PosixSerialPortTest, OpenWithoutPermissionNamesTheDialoutGroup) {
    // Mode 0 on the slave. Root ignores permission bits, so a root run switches to an unprivileged
    // user id for the open and returns to 0 before the mode is restored to 0620.
    ASSERT_EQ(::fchmod(pty.slave, 0), 0);
    const bool root = ::geteuid() == 0;
    if (root && ::seteuid(65534) != 0) GTEST_SKIP() << "cannot drop privileges";
    OpenResult r = port.open(settings);
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ::fchmod(pty.slave, 0620);
    EXPECT_FALSE(r);
    EXPECT_NE(r.reason.find("Permission denied"), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find("dialout"), std::string::npos) << r.reason;
}

}  // namespace
}  // namespace zq2
