/*
 * Implements the bridge's non-blocking TCP client. start() opens the socket and begins the
 * connect, and progress() is polled until it reports Connected or Failed. send() and read() work
 * only once connected. Any failure goes through failWith(), which records the system's message and
 * closes the socket, so later calls find no socket until start() runs again.
 */
#include "link/PosixBridgeSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zq2 {

bool PosixBridgeSocket::start(const std::string& host, std::uint16_t port) {
    // Drops any earlier socket so that start() can be called again.
    close();
    error_.clear();
    // Numeric only: a name lookup could hold the window for as long as the resolver likes.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        error_ = "\"" + host + "\" is not an IP address";
        return false;
    }
    // Only the first address found is used.
    fd_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        freeaddrinfo(found);
        return failWith(errno);
    }
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // the pin block goes at once
    const int rc = ::connect(fd_, found->ai_addr, found->ai_addrlen);
    // errno is saved before freeaddrinfo(), which may change it.
    const int err = errno;
    freeaddrinfo(found);
    if (rc == 0) {
        connected_ = true;
        return true;
    }
    if (err != EINPROGRESS) return failWith(err);
    // EINPROGRESS means the connect goes on in the background; progress() reports how it ends.
    return true;
}

BridgeSocket::Progress PosixBridgeSocket::progress() {
    if (fd_ < 0) return Progress::Failed;
    if (connected_) return Progress::Connected;
    pollfd p{fd_, POLLOUT, 0};
    // A zero timeout makes this a check, not a wait; the socket turns writable when the connect
    // finishes either way, and SO_ERROR tells which.
    if (::poll(&p, 1, 0) <= 0) return Progress::Connecting;
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
        failWith(err);
        return Progress::Failed;
    }
    connected_ = true;
    return Progress::Connected;
}

bool PosixBridgeSocket::send(const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0 || !connected_) {
        error_ = "not connected";
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a signal; partial sends
        // continue from where they stopped.
        const ssize_t n = ::send(fd_, data + done, size - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // A 9-byte block into an empty socket buffer never has to wait; a full one is broken.
        if (n <= 0) return failWith(n < 0 ? errno : EPIPE);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

BridgeSocket::Read PosixBridgeSocket::read(std::uint8_t* into, std::size_t max) {
    if (fd_ < 0 || !connected_) return {ReadKind::Failed};
    for (;;) {
        const ssize_t n = ::recv(fd_, into, max, MSG_DONTWAIT);
        if (n > 0) return {ReadKind::Data, static_cast<std::size_t>(n)};
        // A zero-byte receive means the peer closed the connection, while EAGAIN means nothing has
        // arrived yet.
        if (n == 0) return {ReadKind::Closed};
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {ReadKind::Nothing};
        failWith(errno);
        return {ReadKind::Failed};
    }
}

void PosixBridgeSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connected_ = false;
}

bool PosixBridgeSocket::failWith(int err) {
    error_ = std::strerror(err);
    close();
    return false;
}

}  // namespace zq2
