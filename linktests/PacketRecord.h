#pragma once
// The per-packet record of one arrival-rate run: when each test packet was sent and
// whether and when its echo came back, the one-line summary a link engineer reads
// under the rate, and the table written by "CSV保存".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"

namespace zq2 {

// Wilson score interval of a proportion k/n at z (1.96 for 95 %); {0, 0} for n = 0.
struct Interval {
    double low = 0;
    double high = 0;
};
Interval wilsonInterval(int k, int n, double z = 1.96);
// Median of the values (mean of the middle two for an even count); 0 when empty.
double median(std::vector<double> values);
// Nearest-rank percentile (0 < p <= 100): the value at rank ceil(p/100 × n); 0 when empty.
double percentile(std::vector<double> values, double p);

struct PacketEntry {
    std::int64_t sentMs = 0;  // since the run began
    std::optional<std::int64_t> echoMs;
    std::optional<std::int64_t> roundTripMs() const {
        return echoMs ? std::optional<std::int64_t>(*echoMs - sentMs) : std::nullopt;
    }
};

class PacketRecord {
public:
    void start(std::int64_t nowMs);
    // Echoes are no longer taken (a new acquisition or a reset has begun).
    void close() { open_ = false; }
    void sent(std::int64_t nowMs);
    // An echo belongs to the latest packet sent, when that one has none yet; any other
    // frame is not an echo of this run.
    void echoed(std::int64_t nowMs);

    const std::vector<PacketEntry>& entries() const { return entries_; }
    int sentCount() const { return static_cast<int>(entries_.size()); }
    int echoedCount() const;
    int longestLossRun() const;
    // One direction as the rate counts it (half the round-trip losses each way), in %.
    double oneWayRate() const;
    Interval oneWayInterval() const;
    std::vector<double> roundTrips() const;

    // "送信/応答 n / k   r % (95%: lo-hi)   往復 中央値 m ms  p95 q ms   最長連続ﾛｽ l"
    Text summary() const;
    // packet,sent_ms,echoed,echo_ms,round_trip_ms; one row per packet.
    std::string csv() const;

private:
    std::vector<PacketEntry> entries_;
    std::int64_t startMs_ = 0;
    bool open_ = false;
};

}  // namespace zq2
