#pragma once
// The module's side of a serial line: output chunks become readable byte by
// byte, each once its last bit has arrived at the set character timing.

#include <deque>
#include <optional>
#include <string>

#include "sim/SimTime.h"
#include "sim/VirtualModule.h"

namespace zq2::sim {

class SerialOutput {
public:
    void setTiming(const LineTiming& timing) { timing_ = timing; }
    void push(OutputChunk chunk);
    // Every byte that has fully arrived by `now`, in order.
    std::string takeDue(SimTime now);
    // When the next byte will have arrived.
    std::optional<SimTime> nextDue() const;
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }

private:
    struct Pending {
        SimTime at;
        std::string bytes;
        std::size_t taken = 0;
    };
    std::deque<Pending> pending_;
    LineTiming timing_;
};

// Character timing of a line with these settings.
LineTiming lineTiming(int baud, int dataBits, bool parity, bool twoStopBits,
                      bool oneAndHalfStopBits = false);

}  // namespace zq2::sim
