#include "protocol/RingBuffer.h"

#include <algorithm>

namespace zq2 {

std::size_t RingBuffer::write(const char16_t* data, std::size_t n) {
    // The consumer only ever lowers the count, so this view of free space is safe.
    const std::size_t free = kSlots - count_.load(std::memory_order_acquire);
    const std::size_t stored = std::min(n, free);
    std::size_t w = writePos_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < stored; ++i) {
        slots_[w] = data[i];
        w = w + 1 == kSlots ? 0 : w + 1;
    }
    writePos_.store(w, std::memory_order_release);
    if (stored > 0) count_.fetch_add(stored, std::memory_order_release);
    if (stored < n) dropped_.fetch_add(n - stored, std::memory_order_relaxed);
    return stored;
}

char16_t RingBuffer::ReadChar() {
    std::size_t r = readPos_.load(std::memory_order_relaxed);
    const char16_t c = slots_[r];
    readPos_.store(r + 1 == kSlots ? 0 : r + 1, std::memory_order_relaxed);
    count_.fetch_sub(1, std::memory_order_release);
    return c;
}

void RingBuffer::ClearRingBuf() {
    // Drop exactly the characters published so far; later ones stay for the parser.
    const std::size_t waiting = count_.load(std::memory_order_acquire);
    const std::size_t r = readPos_.load(std::memory_order_relaxed);
    readPos_.store((r + waiting) % kSlots, std::memory_order_relaxed);
    count_.fetch_sub(waiting, std::memory_order_release);
}

void RingBuffer::reset() {
    std::fill(slots_.begin(), slots_.end() - 1, u'0');
    writePos_.store(0, std::memory_order_relaxed);
    readPos_.store(0, std::memory_order_relaxed);
    count_.store(0, std::memory_order_release);
}

}  // namespace zq2
