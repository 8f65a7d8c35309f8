#pragma once
// A TCP listener on a loopback port the system picks, standing in for the LAN bridge:
// it takes one connection and reads what it is sent, every wait bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace zq2::test {

struct LoopbackListener {
    LoopbackListener() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~LoopbackListener() {
        if (peer >= 0) ::close(peer);
        if (fd >= 0) ::close(fd);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Takes the waiting connection (at most 5 s); its reads give up after 5 s.
    bool accept() {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1) return false;
        peer = ::accept(fd, nullptr, nullptr);
        const timeval bound{5, 0};  // a test never hangs on a missing block
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        return peer >= 0;
    }
    // Everything sent so far, the connection taken first when needed.
    std::string received() {
        if (peer < 0 && !accept()) return {};
        std::string out;
        char buf[256];
        for (;;) {
            pollfd p{peer, POLLIN, 0};
            if (::poll(&p, 1, 100) != 1) break;
            const ssize_t n = ::recv(peer, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

    int fd = -1;
    int peer = -1;
    std::uint16_t port = 0;
};

}  // namespace zq2::test
