/*
 * Tests BridgeConnection against a FakePlatform, whose clock the tests read through nowMs and
 * whose waits, beeps and messages are recorded, and a ScriptedBridgeSocket, which replays timed
 * events after connecting and after each send. A RecordingBridgeView answers the address prompt
 * with a preset choice and records notices. The fixture's three service callbacks collect appended
 * lines, stored settings and quit requests. Each test drives connect, setPin or disconnect, then
 * checks the bytes sent, the lines dumped, the simulated time spent and whether the program was
 * asked to quit.
 */
#include "link/BridgeConnection.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/FakePlatform.h"
#include "support/ScriptedBridgeSocket.h"

namespace zq2::test {
namespace {

using Bytes = ScriptedBridgeSocket::Bytes;
using Event = ScriptedBridgeSocket::Event;
using Kind = ScriptedBridgeSocket::EventKind;
using Lines = std::vector<Text>;

// Returns the same preset answer to every address prompt and keeps each address and port it was
// shown. Each notice is stored as its two texts joined by "|" and marks the notice open until
// closeNotice.
struct RecordingBridgeView : BridgeView {
    AddressChoice askAddress(const Text& address, const Text& port) override {
        asked.push_back({address, port});
        return answer;
    }
    void showNotice(const Text& first, const Text& second) override {
        notices.push_back(first + u"|" + second);
        noticeOpen = true;
    }
    void closeNotice() override { noticeOpen = false; }

    AddressChoice answer{Button::Ok, u"127.0.0.1", u"30704"};
    std::vector<std::pair<Text, Text>> asked;
    std::vector<Text> notices;
    bool noticeOpen = false;
};

class BridgeConnectionTest : public ::testing::Test {
protected:
    // The braced list fills Services in order: the line appender, the settings store (which
    // records the pair and returns storeResult), then the quit request, counted in quits.
    BridgeConnection::Services services() {
        return {[this](const Text& line) { lines.push_back(line); },
                [this](const Text& a, const Text& p) {
                    stored.push_back({a, p});
                    return storeResult;
                },
                [this] { ++quits; }};
    }
    // Connects and forgets what connecting appended.
    void connectQuietly() {
        // An ASSERT inside a helper leaves only this helper on failure, so the caller goes on with
        // an unconnected bridge.
        ASSERT_TRUE(bridge.connect());
        lines.clear();
    }

    FakePlatform platform;
    ScriptedBridgeSocket socket{platform};
    RecordingBridgeView view;
    Lines lines;
    std::vector<std::pair<Text, Text>> stored;
    IniResult storeResult;
    int quits = 0;
    // Declared last so that it is built after the platform, socket, view and recorders it refers
    // to, since members are initialised in declaration order.
    BridgeConnection bridge{platform, socket, view, u"192.168.0.20", u"30704", services()};
};

// Each byte becomes two hex digits, two spaces, then its decimal value, e.g. 0x41 gives "41  65".
Lines dump(const Bytes& bytes) {
    Lines out;
    for (std::uint8_t b : bytes)
        out.push_back(hex2(b) + u"  " + decimal(b));
    return out;
}

Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The block starts with 0x1B and 2; only the byte at index 5 follows the argument, 2 for true and
// 0 for false.
TEST(BridgePinCommand, IsNineBytesSelectingThePinOfBitOne) {
    EXPECT_EQ(BridgeConnection::pinCommand(true),
              (std::array<std::uint8_t, 9>{0x1B, 2, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(BridgeConnection::pinCommand(false),
              (std::array<std::uint8_t, 9>{0x1B, 2, 0, 0, 0, 0, 0, 0, 0}));
}

// Only plain decimal digits in range pass: a leading space, a sign, a letter, 0 and anything above
// 65535 all give no port.
TEST(BridgePort, AcceptsOnlyDecimalOneTo65535) {
    const struct {
        const char16_t* text;
        std::optional<std::uint16_t> port;
    } cases[] = {{u"30704", 30704}, {u"1", 1},    {u"65535", 65535}, {u"0", {}},  {u"65536", {}},
                 {u"", {}},         {u"12a", {}}, {u" 30704", {}},   {u"-1", {}}, {u"999999", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(parseBridgePort(c.text), c.port) << toUtf8(c.text);
}

// The greeting is three bytes, but ten lines are dumped, so the remaining seven read as zero.
TEST_F(BridgeConnectionTest, OkShowsTheWaitingNoticeConnectsAndDumpsTheGreeting) {
    socket.onConnect = {{100, Kind::Data, {0x41, 0x42, 0x43}}};
    ASSERT_TRUE(bridge.connect());

    ASSERT_EQ(view.asked.size(), 1u);
    EXPECT_EQ(view.asked[0], (std::pair<Text, Text>{u"192.168.0.20", u"30704"}))
        << "the window starts with the stored values";
    EXPECT_EQ(view.notices, (Lines{u" Just moment | Try connect now "}));
    // The first recorded wait is the 250 ms that follows showing the notice.
    EXPECT_EQ(platform.waits.front(), 250);
    EXPECT_EQ(socket.host, "127.0.0.1");
    EXPECT_EQ(socket.port, 30704);
    EXPECT_TRUE(bridge.connected());
    EXPECT_EQ(bridge.remoteAddress(), u"127.0.0.1");
    EXPECT_TRUE(stored.empty()) << "OK does not write the settings file";
    EXPECT_EQ(lines, concat({kBridgeConnectedLine, kBridgeReadLine},
                            dump({0x41, 0x42, 0x43, 0, 0, 0, 0, 0, 0, 0})));

    bridge.closeWaitingNotice();
    EXPECT_FALSE(view.noticeOpen);
    // A second connect while connected returns true without starting the socket again, so starts
    // stays 1.
    EXPECT_TRUE(bridge.connect()) << "an open connection is kept";
    EXPECT_EQ(socket.starts, 1);
}

TEST_F(BridgeConnectionTest, CancelNeitherConnectsNorSaysAnything) {
    view.answer.button = BridgeView::Button::Cancel;
    EXPECT_FALSE(bridge.connect());
    EXPECT_EQ(socket.starts, 0);
    EXPECT_TRUE(view.notices.empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(bridge.remoteAddress(), u"192.168.0.20");
}

// Each round uses a fresh bridge with an empty stored address. Save stores the typed pair once and
// shows no notice. A refused write adds exactly one platform message but still connects with the
// typed values.
TEST_F(BridgeConnectionTest, SaveStoresBothFieldsAndConnectsWithoutTheNotice) {
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "file written" : "file refused");
        BridgeConnection b{platform, socket, view, u"", u"30704", services()};
        stored.clear();
        platform.messages.clear();
        storeResult = writable ? IniResult{} : IniResult{false, "read-only file system"};
        view.answer = {BridgeView::Button::Save, u"127.0.0.2", u"30705"};
        ASSERT_TRUE(b.connect());
        EXPECT_EQ(stored, (std::vector<std::pair<Text, Text>>{{u"127.0.0.2", u"30705"}}));
        EXPECT_TRUE(view.notices.empty());
        EXPECT_EQ(socket.port, 30705);
        EXPECT_TRUE(b.connected()) << "a refused write still connects with the values";
        EXPECT_EQ(platform.messages.size(), writable ? 0u : 1u);
        // Disconnecting here means the next round starts from a closed socket, because the socket
        // is shared between rounds.
        b.disconnect();
    }
}

// The second command gets no reply, yet it dumps the same five bytes again without a new read
// line: 1 + 5 + 5 = 11 lines in all.
TEST_F(BridgeConnectionTest, PinCommandSendsTheBlockAndDumpsFiveReplyBytes) {
    connectQuietly();
    socket.onSend = {{{30, Kind::Data, {0x1B, 0x02, 0x00, 0x00, 0x00}}}};
    bridge.setPin(true);
    bridge.setPin(false);  // no reply: the area still holds the first one
    ASSERT_EQ(socket.sent.size(), 2u);
    EXPECT_EQ(socket.sent[0], (Bytes{0x1B, 2, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(socket.sent[1], (Bytes{0x1B, 2, 0, 0, 0, 0, 0, 0, 0}));
    const Lines reply = dump({0x1B, 0x02, 0x00, 0x00, 0x00});
    EXPECT_EQ(lines, concat(concat({kBridgeReadLine}, reply), reply));
}

// Each read writes from the start of the area, and at most five bytes are dumped. 1..5 fill it,
// then 6 and 7 overwrite the first two, then 0xAA the first, leaving AA 7 3 4 5. The wait runs on
// past the last chunk, hence at least 500 + kReplyWaitMs.
TEST_F(BridgeConnectionTest, ReadsOverwriteTheReplyFromItsStartWhileDataKeepComing) {
    connectQuietly();
    // The second chunk comes 400 ms after the first: still within the wait.
    socket.onSend = {{{100, Kind::Data, {1, 2, 3, 4, 5, 6, 7}}, {500, Kind::Data, {0xAA}}}};
    const std::int64_t start = platform.nowMs();
    bridge.setPin(true);
    EXPECT_EQ(lines,
              concat({kBridgeReadLine, kBridgeReadLine, kBridgeReadLine}, dump({0xAA, 7, 3, 4, 5})))
        << "5 bytes, then 2 more, then 1, each read from the start";
    EXPECT_GE(platform.nowMs() - start, 500 + BridgeConnection::kReplyWaitMs);
}

// With no reply, the call waits kReplyWaitMs, give or take under two polls. It dumps the first
// five greeting bytes still held from connecting.
TEST_F(BridgeConnectionTest, AReplyThatNeverComesCostsFiveHundredMilliseconds) {
    socket.onConnect = {{0, Kind::Data, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}};
    connectQuietly();
    const std::int64_t start = platform.nowMs();
    bridge.setPin(false);
    const std::int64_t waited = platform.nowMs() - start;
    EXPECT_GE(waited, BridgeConnection::kReplyWaitMs);
    EXPECT_LT(waited, BridgeConnection::kReplyWaitMs + 2 * BridgeConnection::kPollMs);
    EXPECT_EQ(lines, dump({9, 8, 7, 6, 5})) << "whatever the area holds";
}

// Bytes keep coming every 5 ms for 10 s, but setPin returns within kDrainLimitMs plus one poll.
// The last dumped line is still the zero the area started with.
TEST_F(BridgeConnectionTest, APeerThatNeverStopsSendingCannotHoldTheWindow) {
    std::vector<Event> flood;
    for (int t = 0; t < 10000; t += 5)
        flood.push_back({t, Kind::Data, {0x55}});
    socket.onSend = {flood};
    connectQuietly();
    const std::int64_t start = platform.nowMs();
    bridge.setPin(true);
    EXPECT_LE(platform.nowMs() - start,
              BridgeConnection::kDrainLimitMs + BridgeConnection::kPollMs);
    EXPECT_EQ(lines.back(), u"00  0");
}

// Each bad outcome surfaces as a runtime_error carrying the reason text. It finishes within the
// 250 ms notice wait plus the connect timeout and one poll, leaving no open notice, no lines and
// no quit request.
TEST_F(BridgeConnectionTest, FailuresToConnectAreReportedWithTheReason) {
    const struct {
        const char* name;
        Text address;
        Text port;
        bool startFails;
        std::optional<BridgeSocket::Progress> outcome;
        std::string reason;
    } cases[] = {
        {"refused", u"127.0.0.1", u"30704", false, BridgeSocket::Progress::Failed,
         "LAN bridge 127.0.0.1:30704: Connection refused"},
        {"never answers", u"127.0.0.1", u"30704", false, std::nullopt,
         "LAN bridge 127.0.0.1:30704: no answer within 5 s"},
        {"not an address",
         u"bridge.local",
         u"30704",
         true,
         {},
         "LAN bridge bridge.local:30704: Connection refused"},
        {"no address", u"", u"30704", false, {}, "LAN bridge: no IP address given"},
        {"bad port",
         u"127.0.0.1",
         u"70000",
         false,
         {},
         "LAN bridge: port number \"70000\" is not 1 to 65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.answer = {BridgeView::Button::Ok, c.address, c.port};
        socket.startFails = c.startFails;
        socket.outcome = c.outcome;
        const std::int64_t start = platform.nowMs();
        // connect must throw here; if it returns, the case is recorded as a failure and checking
        // continues.
        try {
            bridge.connect();
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
        EXPECT_LE(platform.nowMs() - start,
                  250 + BridgeConnection::kConnectTimeoutMs + BridgeConnection::kPollMs);
        EXPECT_FALSE(bridge.connected());
        EXPECT_FALSE(view.noticeOpen) << "the waiting notice goes with the attempt";
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(quits, 0) << "a failed open leaves the program running";
    }
}

// The second disconnect adds no line and does not close the socket again. A pin command afterwards
// sends nothing and does not end the program.
TEST_F(BridgeConnectionTest, DisconnectAppendsItsLineOnlyWhileConnected) {
    connectQuietly();
    bridge.disconnect();
    bridge.disconnect();
    EXPECT_EQ(lines, (Lines{kBridgeDisconnectedLine}));
    EXPECT_FALSE(bridge.connected());
    EXPECT_EQ(socket.closes, 1);
    bridge.setPin(false);
    EXPECT_EQ(socket.sent.size(), 0u) << "no pin command without a connection";
    EXPECT_EQ(quits, 0);
}

TEST_F(BridgeConnectionTest, APeerThatClosesMidCommandIsADisconnection) {
    connectQuietly();
    socket.onSend = {{{50, Kind::Data, {0x1B}}, {60, Kind::Close, {}}}};
    bridge.setPin(true);
    // The 0x1B received before the close is dumped, followed by four zeros.
    EXPECT_EQ(lines, concat({kBridgeReadLine, kBridgeDisconnectedLine}, dump({0x1B, 0, 0, 0, 0})));
    EXPECT_FALSE(bridge.connected());
    EXPECT_EQ(quits, 0);

    // The pin can no longer be driven: the network error ends the program.
    bridge.setPin(false);
    EXPECT_EQ(view.notices.back(), u" ﾈｯﾄﾜｰｸｴﾗｰが発生しました!! | ｱﾌﾟﾘｹｰｼｮﾝを終了します｡ ");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(quits, 1);
}

// Both a failed send and a failed read end in the same way: the network-error notice, one beep, a
// final 250 ms wait, a quit request, no dump, and a closed bridge.
TEST_F(BridgeConnectionTest, ABrokenConnectionEndsTheProgramWithTheNetworkError) {
    const struct {
        const char* name;
        bool sendFails;
        std::vector<Event> reply;
    } cases[] = {{"send fails", true, {}}, {"read fails", false, {{40, Kind::Fail, {}}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BridgeConnection b{platform, socket, view, u"", u"30704", services()};
        ASSERT_TRUE(b.connect());
        lines.clear();
        view.notices.clear();
        // The recorders are reset after connecting, so the checks below see only what setPin
        // caused.
        platform.waits.clear();
        platform.beeps = 0;
        quits = 0;
        socket.sendFails = c.sendFails;
        socket.onSend = {c.reply};
        b.setPin(true);
        EXPECT_EQ(view.notices, (Lines{u" ﾈｯﾄﾜｰｸｴﾗｰが発生しました!! | ｱﾌﾟﾘｹｰｼｮﾝを終了します｡ "}));
        EXPECT_EQ(platform.beeps, 1);
        EXPECT_EQ(platform.waits.back(), 250);
        EXPECT_EQ(quits, 1);
        EXPECT_FALSE(b.connected());
        EXPECT_TRUE(lines.empty()) << "no dump after the error";
        // Sends are made to work again so the next case begins unaffected.
        socket.sendFails = false;
    }
}

}  // namespace
}  // namespace zq2::test
