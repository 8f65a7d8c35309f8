#pragma once
// The bridge's TCP client on POSIX sockets: a non-blocking connect to a numeric
// IPv4 or IPv6 address, polled, so no call ever waits for the network.

#include "link/BridgeSocket.h"

namespace zq2 {

class PosixBridgeSocket : public BridgeSocket {
public:
    PosixBridgeSocket() = default;
    PosixBridgeSocket(const PosixBridgeSocket&) = delete;
    PosixBridgeSocket& operator=(const PosixBridgeSocket&) = delete;
    ~PosixBridgeSocket() override { close(); }

    bool start(const std::string& host, std::uint16_t port) override;
    Progress progress() override;
    bool send(const std::uint8_t* data, std::size_t size) override;
    Read read(std::uint8_t* into, std::size_t max) override;
    void close() override;
    std::string error() const override { return error_; }

private:
    bool failWith(int err);

    int fd_ = -1;
    bool connected_ = false;
    std::string error_;
};

}  // namespace zq2
