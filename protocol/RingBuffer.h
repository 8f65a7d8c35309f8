#pragma once
// The receive ring: 1025 character slots between the port's event thread (the only
// producer) and the UI thread's parser (the only consumer). Lock-free: the producer
// fills slots, then publishes them through the write index and the atomic count
// with release ordering; the consumer acquires the count before reading slots.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zq2 {

class RingBuffer {
public:
    static constexpr std::size_t kSlots = 1025;

    RingBuffer() { reset(); }

    // Producer: appends up to n characters; those that find the ring full are
    // dropped (the newest) and counted. Returns how many were stored.
    std::size_t write(const char16_t* data, std::size_t n);

    // Consumer: characters written and not yet read (RingCount).
    std::size_t RingCount() const { return count_.load(std::memory_order_acquire); }
    // Consumer: the next character. Only called when RingCount() > 0.
    char16_t ReadChar();
    // Consumer: empties the consumer's view (read index := write index) without
    // touching the producer's index, so it is safe while bytes keep arriving.
    void ClearRingBuf();
    // Full reset to the start state: both indices 0 and slots 0..1023 set to "0".
    // Only while no producer runs (start-up, port closed).
    void reset();

    std::size_t RingWritePos() const { return writePos_.load(std::memory_order_acquire); }
    std::size_t RingReadPos() const { return readPos_.load(std::memory_order_relaxed); }
    // Characters dropped because the ring was full, since start.
    std::uint64_t droppedCount() const { return dropped_.load(std::memory_order_relaxed); }

private:
    std::array<char16_t, kSlots> slots_{};
    std::atomic<std::size_t> writePos_{0};  // written by the producer only
    std::atomic<std::size_t> readPos_{0};   // written by the consumer only
    std::atomic<std::size_t> count_{0};     // +producer, -consumer
    std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace zq2
