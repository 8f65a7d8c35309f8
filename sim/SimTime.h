#pragma once
// Time of the simulated world: whole microseconds since the world began. The
// module and the air never read a clock; their callers pass the time in.

#include <cstddef>
#include <cstdint>

namespace zq2::sim {

using SimTime = std::int64_t;

constexpr SimTime millis(std::int64_t ms) {
    return ms * 1000;
}
constexpr SimTime seconds(std::int64_t s) {
    return s * 1000000;
}

// Time on the air of one hop of a packet carrying n bytes: 2.08 ms × n + 100 ms.
constexpr SimTime airTime(std::size_t bytes) {
    return static_cast<SimTime>(bytes) * 2080 + millis(100);
}

// Character timing of a serial line: start bit, data bits, parity, stop bits.
struct LineTiming {
    int baud = 19200;
    int halfBits = 20;  // bits per character × 2 (1.5 stop bits give odd counts)

    // Time from the first bit of the first character until the n-th character has left.
    SimTime duration(std::size_t n) const {
        const auto num = static_cast<std::int64_t>(n) * halfBits * 500000;
        return baud > 0 ? (num + baud - 1) / baud : 0;
    }
};

}  // namespace zq2::sim
