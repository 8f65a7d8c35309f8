// The virtual module behind the SerialPort interface, on its own thread.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "sim/SerialOutput.h"
#include "sim/VirtualPort.h"
#include "sim/VirtualPorts.h"
#include "sim/Worlds.h"

namespace zq2::sim::test {
namespace {

using namespace std::chrono_literals;

// Records the port's events; reads every byte as it arrives, as the intake does.
struct Recorder : SerialPortEvents {
    // Reads exactly the announced count, then appends and notifies under the lock so waiting tests
    // see it.
    void onReceived(std::size_t count) override {
        const std::string bytes = textToBytes(port->read(count));
        std::lock_guard lock(mutex);
        received += bytes;
        changed.notify_all();
    }
    void onTxEmpty() override {
        std::lock_guard lock(mutex);
        // Each time is kept so the baud-rate test can check when the transmitter went empty.
        txEmpty.push_back(std::chrono::steady_clock::now());
        changed.notify_all();
    }
    void onCtsChanged(bool on) override { record(on ? "CTS on" : "CTS off"); }
    void onDsrChanged(bool on) override {
        std::lock_guard lock(mutex);
        // Records how many bytes had arrived when DSR dropped, so a later test can check that
        // nothing came after it.
        if (!on) receivedAtDsrOff = received.size();
        lines.emplace_back(on ? "DSR on" : "DSR off");
        changed.notify_all();
    }
    void onLineError(unsigned errors) override {
        std::lock_guard lock(mutex);
        lineErrors.push_back(errors);
        changed.notify_all();
    }
    void record(const char* what) {
        std::lock_guard lock(mutex);
        lines.emplace_back(what);
        changed.notify_all();
    }
    // Waits until the condition holds; the bound only keeps a broken port from hanging the test.
    bool waitFor(const std::function<bool()>& done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, done);
    }
    // Waits for the received text to hold `answer`, then forgets what came before it.
    bool receive(const std::string& answer) {
        std::unique_lock lock(mutex);
        // Waits up to five seconds for the answer to appear in what has arrived.
        if (!changed.wait_for(lock, 5s, [&] { return received.find(answer) != std::string::npos; }))
            return false;
        // Removes everything up to and including the first match, so later checks see only what
        // came after it.
        received.erase(0, received.find(answer) + answer.size());
        return true;
    }

    // Set before setEvents, because onReceived reads from it.
    SerialPort* port = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    std::string received;
    std::size_t receivedAtDsrOff = 0;
    std::vector<std::chrono::steady_clock::time_point> txEmpty;
    std::vector<std::string> lines;
    std::vector<unsigned> lineErrors;
};

// Events are attached before the port opens at 115200 baud, so no event is missed.
class VirtualPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = makeVirtualPort("SIM1");
        ASSERT_TRUE(port);
        events.port = port.get();
        port->setEvents(&events);
        settings.baudRate = 115200;
        ASSERT_TRUE(port->open(settings));
    }
    // The cast relies on the SIM1 port being a VirtualPort, and it reaches the power, injection
    // and world hooks.
    VirtualPort& sim() { return static_cast<VirtualPort&>(*port); }
    std::size_t txEmptyCount() {
        std::lock_guard lock(events.mutex);
        return events.txEmpty.size();
    }

    PortSettings settings;
    Recorder events;
    std::unique_ptr<SerialPort> port;
};

// Names match regardless of case, and any name but SIM1 gives no port.
TEST(VirtualPorts, Sim1IsListedAndMadeByName) {
    EXPECT_EQ(virtualPortNames(), std::vector<std::string>{"SIM1"});
    EXPECT_TRUE(makeVirtualPort("sim1"));
    EXPECT_FALSE(makeVirtualPort("COM1"));
    EXPECT_FALSE(makeVirtualPort("/dev/ttyUSB0"));
}

TEST_F(VirtualPortTest, StartupCommandsAreAnsweredThroughTheEvents) {
    EXPECT_TRUE(port->dsr());
    EXPECT_TRUE(port->cts());
    port->setDtr(false);
    // The answers to "@CH" and "@EI" are waited for only up to "=", and the value and line end are
    // read from what is left.
    const std::pair<const char*, const char*> exchange[] = {
        {"@MDCD\r\n", "*MD=CD\r\n"}, {"@CH\r\n", "*CH="}, {"@EI\r\n", "*EI="}};
    std::string channel;
    std::string equipmentId;
    for (std::size_t i = 0; i < std::size(exchange); ++i) {
        const auto [command, answer] = exchange[i];
        EXPECT_EQ(port->write(fromUtf8(command)), std::string_view(command).size());
        ASSERT_TRUE(events.receive(answer)) << command;
        // There is one transmit-empty event per write, so after exchange i there are i + 1.
        ASSERT_TRUE(events.waitFor([&] { return events.txEmpty.size() == i + 1; }));
        if (i > 0) {
            ASSERT_TRUE(events.waitFor([&] { return events.received.size() >= 4; }));
            std::lock_guard lock(events.mutex);
            (i == 1 ? channel : equipmentId) = events.received.substr(0, 2);
            EXPECT_EQ(events.received.substr(2, 2), "\r\n");
            events.received.erase(0, 4);
        }
    }
    EXPECT_EQ(channel, "07");
    EXPECT_EQ(equipmentId, "01");
    EXPECT_EQ(txEmptyCount(), 3u);
}

TEST_F(VirtualPortTest, TransmitEmptyComesOnlyOnceTheBytesHaveLeftAtTheBaudRate) {
    settings.baudRate = 9600;
    port->setSettings(settings);
    const auto written = std::chrono::steady_clock::now();
    // 100 bits at 9600 baud take 10.4 ms.
    port->write(u"@CH\r\n@EI\r\n");  // ten characters of ten bits: 10.4 ms at 9600 baud
    ASSERT_TRUE(events.receive("*EI=01\r\n"));
    std::lock_guard lock(events.mutex);
    ASSERT_EQ(events.txEmpty.size(), 1u);
    EXPECT_GE(events.txEmpty[0] - written, 10400us);
}

TEST_F(VirtualPortTest, PowerOffDropsDsrAndCtsAndHoldsWritesUntilPowerReturns) {
    sim().setPower(false);
    // DSR goes off first, then CTS.
    ASSERT_TRUE(events.waitFor([&] { return events.lines.size() == 2; }));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"DSR off", "CTS off"}));
    EXPECT_FALSE(port->dsr());
    EXPECT_FALSE(port->cts());
    // The write is held, not lost, and reaches the module once power returns.
    port->write(u"@CH\r\n");  // hardware flow control: waits for CTS
    sim().setPower(true);
    ASSERT_TRUE(events.receive("*CH=07\r\n"));
    std::lock_guard lock(events.mutex);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"DSR off", "CTS off", "DSR on", "CTS on"}));
}

TEST_F(VirtualPortTest, NothingArrivesAfterDsrDrops) {
    // 86 bytes of ten bits at 9600 baud take about 90 ms, so cutting power just after "*RC="
    // arrives cuts the answer short.
    settings.baudRate = 9600;  // the 86 bytes of the answer take 90 ms
    port->setSettings(settings);
    port->write(u"@RC\r\n");
    ASSERT_TRUE(events.waitFor([&] { return events.received.find("*RC=") != std::string::npos; }));
    sim().setPower(false);
    ASSERT_TRUE(events.waitFor([&] { return events.lines.size() == 2; }));
    // 150 ms is longer than the rest of the answer would need, so any bytes delivered after DSR
    // dropped would show up.
    std::this_thread::sleep_for(150ms);
    std::lock_guard lock(events.mutex);
    EXPECT_EQ(events.received.size(), events.receivedAtDsrOff) << events.received;
    EXPECT_LT(events.received.size(), 86u) << "the answer was to be cut short";
}

TEST_F(VirtualPortTest, InjectedLineErrorsAndRawBytesArriveAsEvents) {
    // The error and the raw bytes are injected at the port without going through the module.
    sim().injectLineError(LineErrorFrame | LineErrorOverrun);
    sim().injectRaw("\x01junk");
    ASSERT_TRUE(events.receive("\x01junk"));
    ASSERT_TRUE(events.waitFor([&] { return !events.lineErrors.empty(); }));
    EXPECT_EQ(events.lineErrors, std::vector<unsigned>{LineErrorFrame | LineErrorOverrun});
}

TEST_F(VirtualPortTest, DtrDropReturnsTheModuleToCommandMode) {
    port->setDtr(true);
    port->write(u"@MD TX\r\n");
    ASSERT_TRUE(events.receive("*MD=TX\r\n"));
    port->setDtr(false);
    port->write(u"@CH\r\n");
    EXPECT_TRUE(events.receive("*CH=07\r\n"));
}

TEST_F(VirtualPortTest, LossRateHookReachesTheAir) {
    sim().setLossRate(0.25);
    double rate = 0;
    // withWorld hands the callback the world and the module, so the test can read back the rate
    // the air now holds.
    sim().withWorld([&](Air& air, VirtualModule&) { rate = air.lossRate(); });
    EXPECT_EQ(rate, 0.25);
}

// Closing twice does no harm, and a write on a closed port sends nothing. Channel 0B, set before
// the close, is still answered after reopening.
TEST_F(VirtualPortTest, CloseIsIdempotentAndTheModuleKeepsItsState) {
    port->write(u"@CH0B\r\n");
    ASSERT_TRUE(events.receive("*CH=0B\r\n"));
    port->close();
    port->close();
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(port->write(u"@CH\r\n"), 0u);
    ASSERT_TRUE(port->open(settings));
    port->write(u"@CH\r\n");
    EXPECT_TRUE(events.receive("*CH=0B\r\n"));
}

TEST_F(VirtualPortTest, CloseFromAnEventHandlerDoesNotHang) {
    // This handler closes the port from inside the receive event.
    struct Closer : Recorder {
        void onReceived(std::size_t count) override {
            Recorder::onReceived(count);
            port->close();
        }
    } closer;
    // The fixture's port is closed first so the handler can be swapped before reopening.
    port->close();
    closer.port = port.get();
    port->setEvents(&closer);
    ASSERT_TRUE(port->open(settings));
    port->write(u"@CH\r\n");
    ASSERT_TRUE(closer.waitFor([&] { return !closer.received.empty(); }));
    EXPECT_TRUE(closer.waitFor([&] { return !port->isOpen(); }));
    ASSERT_TRUE(port->open(settings));  // and it opens again
    port->close();
}

TEST_F(VirtualPortTest, PurgeDropsWhatIsWaitingInEitherDirection) {
    sim().injectRaw("stale");
    ASSERT_TRUE(events.receive("stale"));
    port->purge(true, true);
    EXPECT_TRUE(port->read(100).empty());
}

TEST(SerialOutput, BytesBecomeReadableAsTheirLastBitArrives) {
    SerialOutput line;
    // Ten bits at 9600 baud take 1041.7 µs, rounded to 1042.
    line.setTiming(lineTiming(9600, 8, false, false));  // 10 bits: 1042 µs per byte
    line.push({1000, "ab"});
    EXPECT_EQ(line.nextDue(), 1000 + 1042);
    // A byte pushed at 1000 is due at 2042, not 2041. The second byte follows one byte time later,
    // before 10000.
    EXPECT_EQ(line.takeDue(2041), "");
    EXPECT_EQ(line.takeDue(2042), "a");
    EXPECT_EQ(line.takeDue(10000), "b");
    EXPECT_FALSE(line.nextDue());
    // The timing is counted in half bits: these arguments give 22, or eleven bits, and the fifth
    // argument set gives 21.
    EXPECT_EQ(lineTiming(19200, 7, true, true).halfBits, 2 * 11);
    EXPECT_EQ(lineTiming(19200, 8, false, false, true).halfBits, 21);
}

}  // namespace
}  // namespace zq2::sim::test
