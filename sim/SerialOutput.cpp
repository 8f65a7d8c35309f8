/*
 * Queues output chunks with their start times and releases them byte by byte, front chunk first,
 * once each byte's whole character time has passed.
 */
#include "sim/SerialOutput.h"

namespace zq2::sim {

void SerialOutput::push(OutputChunk chunk) {
    if (!chunk.bytes.empty()) pending_.push_back({chunk.at, std::move(chunk.bytes)});
}

std::string SerialOutput::takeDue(SimTime now) {
    std::string out;
    while (!pending_.empty()) {
        Pending& p = pending_.front();
        // Byte n of a chunk has arrived at at + duration(n + 1): at 19200 baud and 20 half-bits,
        // byte 0 arrives 521 µs after at.
        while (p.taken < p.bytes.size() && p.at + timing_.duration(p.taken + 1) <= now)
            out += p.bytes[p.taken++];
        if (p.taken < p.bytes.size()) break;
        pending_.pop_front();
    }
    return out;
}

std::optional<SimTime> SerialOutput::nextDue() const {
    if (pending_.empty()) return std::nullopt;
    const Pending& p = pending_.front();
    return p.at + timing_.duration(p.taken + 1);
}

LineTiming lineTiming(int baud, int dataBits, bool parity, bool twoStopBits,
                      bool oneAndHalfStopBits) {
    const int stopHalfBits = oneAndHalfStopBits ? 3 : twoStopBits ? 4 : 2;
    // 8N1 gives 2 × (1 + 8) + 2 = 20 half-bits.
    return {baud > 0 ? baud : 19200, 2 * (1 + dataBits + (parity ? 1 : 0)) + stopHalfBits};
}

}  // namespace zq2::sim
