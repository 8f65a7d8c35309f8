#pragma once
// A bridge peer on virtual time: connects (or refuses, or never answers) after a
// delay, records every block sent, and plays scripted replies after the connection
// and after each block it is sent.

#include <deque>
#include <optional>
#include <vector>

#include "base/Platform.h"
#include "link/BridgeSocket.h"

namespace zq2::test {

class ScriptedBridgeSocket : public BridgeSocket {
public:
    using Bytes = std::vector<std::uint8_t>;
    enum class EventKind { Data, Close, Fail };
    struct Event {
        int delayMs;  // after the connection or the block that starts the script
        EventKind kind = EventKind::Data;
        Bytes bytes;
    };

    explicit ScriptedBridgeSocket(const Platform& platform) : platform_(platform) {}

    bool start(const std::string& host, std::uint16_t port) override;
    Progress progress() override;
    bool send(const std::uint8_t* data, std::size_t size) override;
    Read read(std::uint8_t* into, std::size_t max) override;
    void close() override;
    std::string error() const override { return errorText; }

    // The script.
    bool startFails = false;
    int connectDelayMs = 20;
    std::optional<Progress> outcome = Progress::Connected;  // nothing: never answers
    std::string errorText = "Connection refused";
    std::vector<Event> onConnect;
    std::deque<std::vector<Event>> onSend;  // one script per block sent, in order
    bool sendFails = false;

    // What happened.
    std::string host;
    std::uint16_t port = 0;
    int starts = 0;
    int closes = 0;
    std::vector<Bytes> sent;

private:
    struct Due {
        std::int64_t at;
        EventKind kind;
        Bytes bytes;
    };
    void schedule(const std::vector<Event>& events);

    const Platform& platform_;
    std::int64_t connectAt_ = 0;
    bool open_ = false;
    bool connectedSeen_ = false;
    std::deque<Due> due_;
};

}  // namespace zq2::test
