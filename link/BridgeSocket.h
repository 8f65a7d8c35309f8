#pragma once
// The TCP client under the LAN bridge connection. Nothing here waits: the
// connection polls it between message-pumping waits, so the window stays live.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zq2 {

class BridgeSocket {
public:
    enum class Progress { Connecting, Connected, Failed };
    enum class ReadKind { Data, Nothing, Closed, Failed };
    struct Read {
        ReadKind kind;
        std::size_t count = 0;
    };

    virtual ~BridgeSocket() = default;
    // Starts connecting to a numeric address; false (with error()) when it cannot start.
    virtual bool start(const std::string& host, std::uint16_t port) = 0;
    virtual Progress progress() = 0;
    // Sends the whole block; false (with error()) when the connection is broken.
    virtual bool send(const std::uint8_t* data, std::size_t size) = 0;
    // Takes what has arrived, up to max bytes.
    virtual Read read(std::uint8_t* into, std::size_t max) = 0;
    virtual void close() = 0;
    // The system's reason for the last failure.
    virtual std::string error() const = 0;
};

}  // namespace zq2
