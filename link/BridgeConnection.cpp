/*
 * Drives a LAN bridge's control pin over a socket. connect asks the view for address and port,
 * checks them, starts the socket and polls it between short waits until it connects, fails or
 * times out; each failure goes through fail, which closes the socket and the notice and throws.
 * setPin sends the 9-byte command and drains replies into reply_, appending lines to the screen
 * through Services. connected_ and lost_ tell a peer close, after which setPin reports a network
 * error, from a normal disconnect.
 */
#include "link/BridgeConnection.h"

#include <stdexcept>

namespace zq2 {

namespace {

constexpr char16_t kWaitFirst[] = u" Just moment ";
constexpr char16_t kWaitSecond[] = u" Try connect now ";
constexpr char16_t kErrorFirst[] = u" ﾈｯﾄﾜｰｸｴﾗｰが発生しました!! ";
constexpr char16_t kErrorSecond[] = u" ｱﾌﾟﾘｹｰｼｮﾝを終了します｡ ";

}  // namespace

// The five-digit limit keeps value small enough for an unsigned before the range check: "99999"
// gives 99999, refused as over 65535; "0", "+80" and " 80" are refused too.
std::optional<std::uint16_t> parseBridgePort(const Text& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

BridgeConnection::BridgeConnection(Platform& platform, BridgeSocket& socket, BridgeView& view,
                                   Text address, Text port, Services services)
    : platform_(platform),
      socket_(socket),
      view_(view),
      address_(std::move(address)),
      port_(std::move(port)),
      services_(std::move(services)) {}

std::array<std::uint8_t, 9> BridgeConnection::pinCommand(bool on) {
    // Set configurable pins: mask selects the pin of bit 1, states set or clear it.
    const std::uint8_t state = on ? 2 : 0;
    // On gives {27, 2, 0, 0, 0, 2, 0, 0, 0}; off has 0 in that sixth byte.
    return {27, 2, 0, 0, 0, state, 0, 0, 0};
}

bool BridgeConnection::connect() {
    if (connected_) return true;
    if (!askAddress()) return false;
    const std::string where = toUtf8(address_) + ":" + toUtf8(port_);
    // fail throws, so each failed check ends connect without a return.
    if (address_.empty()) fail("LAN bridge: no IP address given");
    const auto port = parseBridgePort(port_);
    if (!port) fail("LAN bridge: port number \"" + toUtf8(port_) + "\" is not 1 to 65535");
    if (!socket_.start(toUtf8(address_), *port))
        fail("LAN bridge " + where + ": " + socket_.error());
    waitConnected(where);

    connected_ = true;
    lost_ = false;
    append(kBridgeConnectedLine);
    // Up to 10 bytes of reply are shown after connecting; a false drain has already run
    // networkError, so nothing is dumped then.
    if (drain(10)) dumpReply(10);
    return true;
}

bool BridgeConnection::askAddress() {
    const BridgeView::AddressChoice choice = view_.askAddress(address_, port_);
    // Cancel leaves address_ and port_ as they were.
    if (choice.button == BridgeView::Button::Cancel) return false;
    address_ = choice.address;
    port_ = choice.port;
    if (choice.button == BridgeView::Button::Ok) {
        // The notice stays up through the connection attempt until fail or closeWaitingNotice
        // closes it.
        view_.showNotice(kWaitFirst, kWaitSecond);
        platform_.WaitTime(250);
        return true;
    }
    // Save stores the values and connects without the waiting notice.
    const IniResult stored = services_.storeAddress ? services_.storeAddress(address_, port_)
                                                    : IniResult{false, "nowhere to store"};
    if (!stored) {
        // The values still apply to this connection; only the file keeps the old ones.
        platform_.beep();
        platform_.messageBox(u"Could not write the settings file.\n" + fromUtf8(stored.error),
                             Text(), MessageButtons::Ok, MessageIcon::Warning);
    }
    return true;
}

void BridgeConnection::waitConnected(const std::string& where) {
    const std::int64_t deadline = platform_.nowMs() + kConnectTimeoutMs;
    for (;;) {
        switch (socket_.progress()) {
            case BridgeSocket::Progress::Connected:
                return;
            case BridgeSocket::Progress::Failed:
                // fail never returns, so this case does not fall through.
                fail("LAN bridge " + where + ": " + socket_.error());
            case BridgeSocket::Progress::Connecting:
                break;
        }
        // The deadline is checked after progress, so a connection completed on the last poll still
        // succeeds; the message reads "5 s" from 5000 / 1000.
        if (platform_.nowMs() >= deadline)
            fail("LAN bridge " + where + ": no answer within " +
                 std::to_string(kConnectTimeoutMs / 1000) + " s");
        platform_.WaitTime(kPollMs);
    }
}

void BridgeConnection::fail(const std::string& reason) {
    // The open sequence reports it; the waiting notice must not outlive the attempt.
    socket_.close();
    view_.closeNotice();
    throw std::runtime_error(reason);
}

void BridgeConnection::disconnect() {
    // The socket is closed even when no connection was up, releasing a half-started attempt; the
    // screen line appears only for a real connection.
    socket_.close();
    if (!connected_) return;
    connected_ = false;
    append(kBridgeDisconnectedLine);
}

void BridgeConnection::closeWaitingNotice() {
    view_.closeNotice();
}

void BridgeConnection::setPin(bool on) {
    if (!connected_) {
        // Only a connection the peer dropped gets here: its pin can no longer be driven.
        if (lost_) networkError();
        return;
    }
    const auto command = pinCommand(on);
    if (!socket_.send(command.data(), command.size())) {
        networkError();
        return;
    }
    if (drain(5)) dumpReply(5);
}

bool BridgeConnection::drain(std::size_t size) {
    // limit caps the whole drain at 2000 ms, while deadline moves 500 ms past each data read:
    // reads at 0, 400 and 800 ms end the drain near 1300 ms, steady data ends it at 2000 ms.
    const std::int64_t limit = platform_.nowMs() + kDrainLimitMs;
    std::int64_t deadline = platform_.nowMs() + kReplyWaitMs;
    while (platform_.nowMs() < limit) {
        // Each read writes from the start of reply_, so dumpReply shows the latest data.
        const BridgeSocket::Read r = socket_.read(reply_.data(), size);
        switch (r.kind) {
            case BridgeSocket::ReadKind::Data:
                append(kBridgeReadLine);
                deadline = platform_.nowMs() + kReplyWaitMs;
                break;
            case BridgeSocket::ReadKind::Closed:
                lost();
                // A peer close still returns true, so the caller dumps what reply_ holds.
                return true;
            case BridgeSocket::ReadKind::Failed:
                networkError();
                return false;
            case BridgeSocket::ReadKind::Nothing:
                break;
        }
        if (platform_.nowMs() >= deadline) break;
        platform_.WaitTime(kPollMs);
    }
    return true;
}

void BridgeConnection::dumpReply(std::size_t count) {
    // One line per byte, hex then decimal, for count bytes of reply_.
    for (std::size_t i = 0; i < count; ++i)
        append(hex2(reply_[i]) + u"  " + decimal(reply_[i]));
}

void BridgeConnection::lost() {
    socket_.close();
    connected_ = false;
    // lost_ lets a later setPin report the dropped connection.
    lost_ = true;
    append(kBridgeDisconnectedLine);
}

void BridgeConnection::networkError() {
    socket_.close();
    connected_ = false;
    // lost_ is cleared because quit follows, not a later setPin report.
    lost_ = false;
    view_.showNotice(kErrorFirst, kErrorSecond);
    platform_.beep();
    platform_.WaitTime(250);
    if (services_.quit) services_.quit();
}

void BridgeConnection::append(const Text& line) {
    if (services_.appendLine) services_.appendLine(line);
}

}  // namespace zq2
