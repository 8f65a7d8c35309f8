/*
 * Tests the binary sender, a grid of up to 255 columns holding hex and character cells. Cells are
 * filled by keypad, code table or memory boxes. send hands the raw bytes of the first dataSize
 * cells, followed by CRLF, to a CommandQueue. The fixture builds that queue over a ScriptedPort
 * and counts error callbacks. sendStep runs one queue step after marking the previous line done.
 * The last test sends through the SIM1 virtual port and waits for the mirror peer's echo.
 */
#include "console/BinarySend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "sim/VirtualPorts.h"
#include "support/ScriptedPort.h"

namespace zq2::test {
namespace {

class BinarySendTest : public ::testing::Test {
protected:
    // Members are built in declaration order: state and port exist before the queue that uses
    // them, and errors exists before the sender whose error callback increments it.
    BinarySendTest() : queue(state, port), sender(queue, [this] { ++errors; }) {
        port.open(PortSettings{});
        // Marks transmission done so the first sender step is allowed to write.
        state.TxDone = 1;
    }
    // One sender step, as the idle pass makes it; the bytes written.
    std::string sendStep() {
        state.TxDone = 1;  // the line before has left the port
        queue.senderStep();
        return port.takeWritten();
    }
    void press(std::u16string_view keys) {
        for (char16_t k : keys)
            sender.keypad().press(k);
    }

    SharedState state;
    ScriptedPort port;
    CommandQueue queue;
    int errors = 0;
    BinarySender sender;
};

// A new sender holds six cells reading "@DT01!", with column 1 current.
TEST_F(BinarySendTest, SendingAtOnceSendsTheStartCommand) {
    EXPECT_EQ(sender.dataSize(), 6);
    EXPECT_EQ(sender.current(), 1);
    ASSERT_TRUE(sender.send());
    EXPECT_EQ(sendStep(), "@DT01!\r\n");
    EXPECT_EQ(errors, 0);
}

TEST_F(BinarySendTest, KeypadCodeTableAndMemoryFillTheCurrentCellAndMoveOn) {
    struct Case {
        const char* what;
        std::function<void()> action;
        Text hex;
        Text character;
    };
    // Each action fills the current column, moves to the next one and leaves the keypad entry
    // empty. Typing 1, F, F keeps the value within a byte: 255.
    const Case cases[] = {
        {"hex 1 F F, セット",
         [&] {
             press(u"1FF");
             EXPECT_EQ(sender.keypad().value(), 255);
             sender.set();
         },
         u"FF", Text(1, u'\u00FF')},
        {"decimal 6 5, セット",
         [&] {
             sender.keypad().setMode(KeypadMode::Decimal);
             press(u"65");
             sender.set();
         },
         u"41", u"A"},
        {"00セット keeps the character", [&] { sender.set00(); }, u"00", u"T"},
        {"memory box 4", [&] { sender.memoryClicked(3); }, u"2F", u"/"},
        {"code table row 126", [&] { sender.tableChosen(126); }, u"7E", u"~"},
    };
    int column = 1;
    for (const Case& c : cases) {
        c.action();
        EXPECT_EQ(sender.hexCell(column), c.hex) << c.what;
        EXPECT_EQ(sender.charCell(column), c.character) << c.what;
        EXPECT_EQ(sender.current(), column + 1) << c.what;
        EXPECT_TRUE(sender.keypad().entry().empty()) << c.what;
        ++column;
    }
    EXPECT_EQ(BinarySender::tableKey(65), u"65: A");
    EXPECT_EQ(BinarySender::tableValue(65), u"41");
}

TEST_F(BinarySendTest, DataSizeCountsFilledCellsFromTheFirst) {
    // clearAll empties every cell and returns to column 1.
    sender.clearAll();
    EXPECT_EQ(sender.dataSize(), 0);
    EXPECT_EQ(sender.current(), 1);
    // dataSize counts consecutive filled cells from column 1. Selecting a later column does not
    // change it, and a gap at column 2 cuts three filled cells down to one.
    sender.selectCell(7);
    EXPECT_EQ(sender.dataSize(), 0) << "after clearing all";
    sender.selectCell(1);
    for (int i = 0; i < 3; ++i)
        sender.set00();
    sender.selectCell(9);
    EXPECT_EQ(sender.dataSize(), 3);
    sender.selectCell(2);
    sender.clearCell();
    EXPECT_EQ(sender.dataSize(), 1) << "a gap at column 2";

    // Moving right stops at column 255. Filling the last column does not advance past it.
    for (int i = 0; i < 300; ++i)
        sender.right();
    EXPECT_EQ(sender.current(), 255);
    sender.set00();
    EXPECT_EQ(sender.current(), 255) << "never beyond the last column";
    for (int i = 0; i < 300; ++i)
        sender.left();
    EXPECT_EQ(sender.current(), 1);
}

TEST_F(BinarySendTest, EmptyOrNonHexCellsSendNothingAndReportTheError) {
    struct Case {
        const char* what;
        int column;
        Text hex;
        int size;
        bool sent;
        std::string bytes;
    };
    const Case cases[] = {
        {"size beyond the filled cells", 1, u"40", 7, false, ""},
        {"not hex", 2, u"4G", 6, false, ""},
        {"above FF: low 8 bits", 2, u"1a44", 6, true, "@DT01!\r\n"},
        {"size 0: an empty line", 1, u"40", 0, true, "\r\n"},
    };
    // Each case uses a fresh sender with the starting "@DT01!" cells but shares the fixture's
    // queue. clearPending then drops anything left so it cannot reach the next case. Worked
    // example: "1a44" keeps its low 8 bits, 0x44, which is "D", so column 2 is unchanged and
    // "@DT01!" is still sent. A refused send calls the error callback exactly once and writes
    // nothing.
    for (const Case& c : cases) {
        BinarySender s(queue, [this] { ++errors; });
        errors = 0;
        s.editHexCell(c.column, c.hex);
        s.setDataSize(c.size);
        EXPECT_EQ(s.send(), c.sent) << c.what;
        EXPECT_EQ(errors, c.sent ? 0 : 1) << c.what;
        EXPECT_EQ(sendStep(), c.bytes) << c.what;
        queue.clearPending();
    }
}

// Cells for the codes from..to-1, from column 1.
void fillCodes(BinarySender& s, int from, int to) {
    s.clearAll();
    for (int code = from; code < to; ++code)
        s.tableChosen(code);
    s.selectCell(1);
}

TEST_F(BinarySendTest, EveryByteValueReachesThePortUnchanged) {
    std::string expected;
    std::string written;
    // 256 values cannot fit in 255 columns, so they go as two sends: codes 0 to 254, then 255.
    // Each send ends with CRLF.
    for (auto [from, to] : {std::pair{0, 255}, std::pair{255, 256}}) {
        fillCodes(sender, from, to);
        ASSERT_EQ(sender.dataSize(), to - from);
        ASSERT_TRUE(sender.send());
        written += sendStep();
        for (int code = from; code < to; ++code)
            expected.push_back(static_cast<char>(code));
        expected += "\r\n";
    }
    EXPECT_EQ(written, expected);
}

// The virtual module's mirror peer (1B) returns a data packet as it arrived.
struct Collector : SerialPortEvents {
    void onReceived(std::size_t count) override {
        std::lock_guard lock(mutex);
        received += textToBytes(port->read(count));
        changed.notify_all();
    }
    void onTxEmpty() override {}
    void onCtsChanged(bool) override {}
    void onDsrChanged(bool) override {}
    void onLineError(unsigned) override {}
    // Returns false if the text has not arrived within 10 seconds.
    bool waitFor(const std::string& what) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10),
                                [&] { return received.find(what) != std::string::npos; });
    }
    SerialPort* port = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    std::string received;
};

TEST(BinarySendSim1, EveryByteValueCrossesTheVirtualModuleUnchanged) {
    std::unique_ptr<SerialPort> port = makeVirtualPort("SIM1");
    Collector events;
    events.port = port.get();
    port->setEvents(&events);
    PortSettings settings;
    settings.baudRate = 115200;
    ASSERT_TRUE(port->open(settings));
    // Selects the mirror peer as destination. The module confirms with "*DI=1B".
    port->write(u"@DI1B\r\n");
    ASSERT_TRUE(events.waitFor("*DI=1B\r\n"));

    SharedState state;
    CommandQueue queue(state, *port);
    int errors = 0;
    BinarySender sender(queue, [&] { ++errors; });
    // Each half sends the five header cells "@DT80" plus 128 payload bytes, 133 columns in all.
    // 0x80 is that 128-byte length.
    for (int half = 0; half < 2; ++half) {
        std::string payload;
        for (int code = half * 128; code < half * 128 + 128; ++code)
            payload.push_back(static_cast<char>(code));
        sender.clearAll();
        // Iterating the u"" literal also yields its terminating zero, which "if (c)" skips.
        for (char16_t c : u"@DT80")
            if (c) sender.tableChosen(c);
        for (char c : payload)
            sender.tableChosen(static_cast<unsigned char>(c));
        sender.selectCell(1);
        ASSERT_EQ(sender.dataSize(), 5 + 128);
        ASSERT_TRUE(sender.send());
        state.TxDone = 1;
        queue.senderStep();
        // The peer's packet comes back as "*DR=80" followed by the same 128 bytes.
        EXPECT_TRUE(events.waitFor("*DR=80" + payload + "\r\n")) << "half " << half;
    }
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace zq2::test
