/*
 * Tests the receive side: the RingBuffer that carries UTF-16 characters from the port thread to
 * the protocol loop, and the engine's echo of arriving bytes to the screen. The ring tests pin its
 * size, its overflow rule of keeping the oldest and dropping the newest, the difference between
 * ClearRingBuf and reset, and use by one producer and one consumer thread at once. The intake
 * tests use EngineFixture to check which mode, page and screen mode produce an echo and in what
 * form, and that each byte is stored whether shown or not.
 */
#include <thread>

#include "EngineFixture.h"

namespace zq2::test {
namespace {

// The write index coming back to 0 after 1025 characters shows the ring has 1025 slots.
TEST(RingBuffer, FillsTo1025WithTheWriteIndexBackAtZero) {
    RingBuffer ring;
    std::u16string data(1025, u'a');
    EXPECT_EQ(ring.write(data.data(), data.size()), 1025u);
    EXPECT_EQ(ring.RingCount(), 1025u);
    EXPECT_EQ(ring.RingWritePos(), 0u);
    EXPECT_EQ(ring.droppedCount(), 0u);
}

TEST(RingBuffer, OverflowDropsTheNewestAndCountsThem) {
    RingBuffer ring;
    std::u16string first(1000, u'a');
    std::u16string more = u"0123456789" + std::u16string(30, u'z');
    ring.write(first.data(), first.size());
    // With 1000 of 1025 slots in use only 25 of the 40 new characters fit: '0' to '9' and 15 'z'
    // are kept, and the last 15 are dropped and counted.
    EXPECT_EQ(ring.write(more.data(), more.size()), 25u);
    EXPECT_EQ(ring.droppedCount(), 15u);
    for (int i = 0; i < 1000; ++i)
        ring.ReadChar();
    EXPECT_EQ(ring.ReadChar(), u'0') << "the oldest unread characters are kept";
}

TEST(RingBuffer, ClearKeepsTheProducerIndexAndResetRestartsAtZero) {
    RingBuffer ring;
    std::u16string data = u"*CH=05\r\n";
    ring.write(data.data(), data.size());
    ring.ReadChar();
    // Clearing moves the read index up to the write index, 8 here, and leaves the producer's
    // position alone; reset later puts both at 0.
    ring.ClearRingBuf();
    EXPECT_EQ(ring.RingCount(), 0u);
    EXPECT_EQ(ring.RingWritePos(), 8u);
    EXPECT_EQ(ring.RingReadPos(), 8u);
    ring.write(u"x", 1);
    EXPECT_EQ(ring.ReadChar(), u'x');
    ring.reset();
    EXPECT_EQ(ring.RingWritePos(), 0u);
    EXPECT_EQ(ring.RingReadPos(), 0u);
    EXPECT_EQ(ring.RingCount(), 0u);
}

// Run under the sanitizers: a producer and a consumer thread exchange a million
// characters; every character arrives once and in order.
TEST(RingBuffer, ProducerAndConsumerThreadsLoseAndReorderNothing) {
    RingBuffer ring;
    constexpr std::uint32_t kTotal = 1'000'000;
    std::thread producer([&] {
        std::uint32_t next = 0;
        char16_t chunk[7];
        while (next < kTotal) {
            std::size_t n = 0;
            while (n < 7 && next + n < kTotal) {
                // Each character carries its sequence number modulo 65536, so the consumer checks
                // order by counting.
                chunk[n] = static_cast<char16_t>((next + n) & 0xFFFF);
                ++n;
            }
            // Only offer what fits, so the test measures transfer, not dropping.
            while (RingBuffer::kSlots - ring.RingCount() < n)
                std::this_thread::yield();
            // Free space was checked first and only this thread writes, so the whole chunk must be
            // accepted.
            ASSERT_EQ(ring.write(chunk, n), n);
            next += static_cast<std::uint32_t>(n);
        }
    });
    std::uint32_t received = 0;
    bool inOrder = true;
    while (received < kTotal) {
        if (ring.RingCount() == 0) {
            std::this_thread::yield();
            continue;
        }
        if (ring.ReadChar() != static_cast<char16_t>(received & 0xFFFF)) inOrder = false;
        ++received;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.RingCount(), 0u);
    EXPECT_EQ(ring.droppedCount(), 0u);
}

using IntakeTest = EngineFixture;

TEST_F(IntakeTest, EchoFollowsModePageAndScreenMode) {
    // In command mode the echo appears only on the terminal page, as text or as two upper-case hex
    // digits per byte; text and binary data are echoed on any page; bytes 0x80 and above become
    // the characters with the same code.
    struct Case {
        std::uint8_t mode;
        std::uint8_t context;
        std::uint8_t screenMode;
        std::string input;
        Text echo;
    } cases[] = {
        {ModeCommand, ContextTerminal, ScreenModeText, "*CH=0A\r\n", u"*CH=0A\r\n"},
        {ModeCommand, ContextTerminal, ScreenModeHex, "*CH=0A\r\n", u"2A43483D30410D0A"},
        {ModeCommand, ContextFrequencyDomain, ScreenModeText, "*RA=6E\r\n", u""},
        {ModeCommand, ContextBulletin, ScreenModeHex, "*DR=00\r\n", u""},
        {ModeText, ContextBulletin, ScreenModeText, "hello", u"hello"},
        {ModeBinary, ContextTimeDomain, ScreenModeHex, "\x01\xff", u"01FF"},
        {ModeCommand, ContextTerminal, ScreenModeText, "\x80\xff", u"\u0080\u00ff"},
    };
    for (const Case& c : cases) {
        screen.screen.clear();
        state.OperatingMode = c.mode;
        state.ScreenContext = c.context;
        state.ScreenMode = c.screenMode;
        receive(c.input);
        EXPECT_EQ(screen.screen, c.echo)
            << c.input << " mode " << int(c.mode) << " page " << int(c.context);
        EXPECT_EQ(engine.ring.RingCount(), c.input.size()) << "stored whether shown or not";
        engine.ring.ClearRingBuf();
    }
}

TEST_F(IntakeTest, EchoUsesTheModeAtArrivalAndKeepsArrivalOrder) {
    state.ScreenContext = ContextTerminal;
    // The echo format is fixed when bytes arrive: 'ab' came in text mode and 'c' after the switch
    // to hex, giving 'ab' then '63' once the posted work runs.
    port.feed("ab");
    state.ScreenMode = ScreenModeHex;  // changed before the UI thread shows the first echo
    port.feed("c");
    EXPECT_TRUE(screen.screen.empty()) << "the echo is shown on the UI thread";
    platform.runPosted();
    EXPECT_EQ(screen.screen, u"ab63");
    // Each feed wakes the UI loop, so there are at least two wake-ups.
    EXPECT_GE(platform.wakeUps, 2);
}

}  // namespace
}  // namespace zq2::test
