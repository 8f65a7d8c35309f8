#pragma once
// The LAN bridge's pin-control connection: the address window's results, the
// connection's life, the 9-byte pin command that stands in for DTR, the reply
// drains and the lines they append to the terminal screen.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/IniFile.h"
#include "base/Platform.h"
#include "link/BridgeSocket.h"
#include "link/LanBridge.h"

namespace zq2 {

inline constexpr char16_t kBridgeConnectedLine[] = u"XPortが接続されました";
inline constexpr char16_t kBridgeReadLine[] = u"XPortからデータを受信しました";
inline constexpr char16_t kBridgeDisconnectedLine[] = u"XPort切断されました";

// The address window and the second caution window as the connection sees them.
class BridgeView {
public:
    enum class Button { Ok, Cancel, Save };
    struct AddressChoice {
        Button button = Button::Cancel;
        Text address;
        Text port;
    };

    virtual ~BridgeView() = default;
    // Shows the address window modally with the current values.
    virtual AddressChoice askAddress(const Text& address, const Text& port) = 0;
    virtual void showNotice(const Text& first, const Text& second) = 0;
    virtual void closeNotice() = 0;
};

class BridgeConnection : public LanBridge {
public:
    static constexpr int kReplyWaitMs = 500;
    // A connection attempt gives up after this; the window keeps running meanwhile.
    static constexpr int kConnectTimeoutMs = 5000;
    // A peer that never stops sending cannot hold a drain longer than this.
    static constexpr int kDrainLimitMs = 2000;
    static constexpr int kPollMs = 10;
    static constexpr std::size_t kReplySize = 104;

    struct Services {
        std::function<void(const Text&)> appendLine;  // a new last line of the screen
        std::function<IniResult(const Text& address, const Text& port)> storeAddress;
        std::function<void()> quit;  // ends the application, without restoring the module
    };

    // address and port as read from the settings file.
    BridgeConnection(Platform& platform, BridgeSocket& socket, BridgeView& view, Text address,
                     Text port, Services services);

    bool connected() const override { return connected_; }
    // Throws std::runtime_error with the reason when the bridge cannot be reached.
    bool connect() override;
    void disconnect() override;
    void setPin(bool on) override;
    void closeWaitingNotice() override;

    static std::array<std::uint8_t, 9> pinCommand(bool on);

    // The stored values, read from the settings file at program start.
    void setAddress(Text address, Text port) {
        address_ = std::move(address);
        port_ = std::move(port);
    }
    const Text& remoteAddress() const { return address_; }
    const Text& portNumber() const { return port_; }
    const std::array<std::uint8_t, kReplySize>& reply() const { return reply_; }

private:
    bool askAddress();
    void waitConnected(const std::string& where);
    [[noreturn]] void fail(const std::string& reason);
    // Reads replies of up to `size` bytes while they keep coming within 500 ms.
    // False when the connection broke (the network error has been handled).
    bool drain(std::size_t size);
    void dumpReply(std::size_t count);
    void lost();
    void networkError();
    void append(const Text& line);

    Platform& platform_;
    BridgeSocket& socket_;
    BridgeView& view_;
    Text address_;
    Text port_;
    Services services_;
    bool connected_ = false;
    bool lost_ = false;  // the peer closed the connection while it was up
    std::array<std::uint8_t, kReplySize> reply_{};
};

// "30704" → 30704; nothing unless a decimal number 1..65535.
std::optional<std::uint16_t> parseBridgePort(const Text& text);

}  // namespace zq2
