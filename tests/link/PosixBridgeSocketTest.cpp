/*
 * Tests PosixBridgeSocket over loopback TCP against a LoopbackListener that plays the far end.
 * start() begins a connection attempt and reports success before the outcome is known; progress()
 * is polled until it settles. After that, send() and a non-blocking read() exchange bytes with the
 * listener's accepted peer. Failures appear as text from error(). The helpers settle and readSome
 * poll in 1 ms steps up to 5000 times, so a broken socket fails a test within about five seconds
 * instead of hanging it.
 */
#include "link/PosixBridgeSocket.h"
#include "support/LoopbackListener.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

namespace zq2::test {
namespace {

using Progress = BridgeSocket::Progress;
using ReadKind = BridgeSocket::ReadKind;

// Polls until the attempt settles; bounded.
Progress settle(BridgeSocket& s) {
    for (int i = 0; i < 5000; ++i) {
        const Progress p = s.progress();
        if (p != Progress::Connecting) return p;
        ::usleep(1000);
    }
    // Returning Connecting after the bound makes the caller's ASSERT_EQ fail rather than wait on.
    return Progress::Connecting;
}

BridgeSocket::Read readSome(BridgeSocket& s, std::uint8_t* into, std::size_t max) {
    for (int i = 0; i < 5000; ++i) {
        const auto r = s.read(into, max);
        if (r.kind != ReadKind::Nothing) return r;
        ::usleep(1000);
    }
    return {ReadKind::Nothing};
}

TEST(PosixBridgeSocket, ExchangesBlocksAndSeesThePeerClose) {
    LoopbackListener listener;
    PosixBridgeSocket s;
    ASSERT_TRUE(s.start("127.0.0.1", listener.port)) << s.error();
    ASSERT_EQ(settle(s), Progress::Connected);
    ASSERT_TRUE(listener.accept());

    const std::uint8_t block[9] = {0x1B, 2, 0, 0, 0, 2, 0, 0, 0};
    ASSERT_TRUE(s.send(block, sizeof block));
    std::uint8_t got[16] = {};
    ASSERT_EQ(::recv(listener.peer, got, 9, MSG_WAITALL), 9);
    EXPECT_EQ(std::memcmp(got, block, 9), 0);

    std::uint8_t reply[16] = {};
    // read returns at once with Nothing when no bytes are queued; it does not block.
    EXPECT_EQ(s.read(reply, 5).kind, ReadKind::Nothing) << "nothing sent yet, and no wait";
    ASSERT_EQ(::send(listener.peer, "\x1b\x02\0\0\0\x07", 6, 0), 6);
    const auto r = readSome(s, reply, 5);
    EXPECT_EQ(r.kind, ReadKind::Data);
    EXPECT_EQ(r.count, 5u) << "never more than asked";

    ::close(listener.peer);
    listener.peer = -1;
    // The peer sent 6 bytes and 5 were read, so the 1 remaining byte comes before the close is
    // reported.
    EXPECT_EQ(readSome(s, reply, 5).count, 1u) << "the rest first";
    EXPECT_EQ(readSome(s, reply, 5).kind, ReadKind::Closed);
}

TEST(PosixBridgeSocket, ReportsWhyItCannotConnect) {
    std::uint16_t closedPort = 0;
    {
        LoopbackListener gone;
        // The listener closes when this block ends, leaving a port number that is expected to
        // refuse connections.
        closedPort = gone.port;
    }
    PosixBridgeSocket s;
    // The refusal arrives asynchronously, so start still succeeds and the failure shows only
    // through settle and error().
    ASSERT_TRUE(s.start("127.0.0.1", closedPort)) << s.error();
    EXPECT_EQ(settle(s), Progress::Failed);
    EXPECT_EQ(s.error(), "Connection refused");

    const std::uint8_t block[1] = {0};
    EXPECT_FALSE(s.send(block, 1)) << "no connection, no send";

    // Only numeric addresses are accepted, and start refuses a host name at once.
    EXPECT_FALSE(s.start("bridge.example", 30704)) << "names are not looked up";
    EXPECT_EQ(s.error(), "\"bridge.example\" is not an IP address");
}

}  // namespace
}  // namespace zq2::test
