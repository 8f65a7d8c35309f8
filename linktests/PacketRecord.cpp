/*
 * Each PacketEntry holds a send time and an optional echo time, both counted from start(). The
 * statistics are worked out again on every call from that vector, and summary and csv read the
 * same entries.
 */
#include "linktests/PacketRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zq2 {

// Example k=8, n=10, z=1.96: p=0.8 and z²/n=0.384, so the centre is about 0.717 and the half-width
// about 0.227, giving {0.490, 0.943}. Both ends are clamped to [0, 1].
Interval wilsonInterval(int k, int n, double z) {
    if (n <= 0) return {};
    const double p = static_cast<double>(k) / n;
    const double z2n = z * z / n;
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = z / (1 + z2n) * std::sqrt(p * (1 - p) / n + z2n / (4 * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Takes a copy, so sorting does not reorder the caller's values. Example: {3,1,2,4} sorts to
// 1,2,3,4 and gives (2+3)/2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Example p=95 with 10 values: ceil(9.5)=10, so the result is the largest value. The clamp
    // turns rank 0 (p=0) into the first value.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * values.size()));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

void PacketRecord::start(std::int64_t nowMs) {
    entries_.clear();
    startMs_ = nowMs;
    open_ = true;
}

void PacketRecord::sent(std::int64_t nowMs) {
    if (open_) entries_.push_back({nowMs - startMs_, std::nullopt});
}

void PacketRecord::echoed(std::int64_t nowMs) {
    // Duplicate echoes are ignored, and an echo that comes after a newer send can only attach to
    // that newer packet.
    if (!open_ || entries_.empty() || entries_.back().echoMs) return;
    entries_.back().echoMs = nowMs - startMs_;
}

int PacketRecord::echoedCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e.echoMs; }));
}

int PacketRecord::longestLossRun() const {
    int longest = 0, run = 0;
    for (const PacketEntry& e : entries_) {
        // Any echo resets the run. Example: echoed, lost, lost, echoed, lost gives 2.
        run = e.echoMs ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

double PacketRecord::oneWayRate() const {
    const int n = sentCount();
    // Example: 8 of 10 echoed gives 50 + 40 = 90 %. With nothing sent it returns 0.
    return n ? 50.0 + 50.0 * echoedCount() / n : 0;
}

Interval PacketRecord::oneWayInterval() const {
    const Interval i = wilsonInterval(echoedCount(), sentCount());
    // The Wilson bounds get the same 50 + 50·x mapping: {0.490, 0.943} becomes {74.5, 97.1}.
    return sentCount() ? Interval{50 + 50 * i.low, 50 + 50 * i.high} : Interval{};
}

std::vector<double> PacketRecord::roundTrips() const {
    std::vector<double> out;
    for (const PacketEntry& e : entries_)
        if (auto rt = e.roundTripMs()) out.push_back(static_cast<double>(*rt));
    return out;
}

Text PacketRecord::summary() const {
    if (entries_.empty()) return Text();
    const Interval ci = oneWayInterval();
    const std::vector<double> rt = roundTrips();
    char buf[200];
    std::snprintf(buf, sizeof buf, "%d / %d   %.1f %% (95%%: %.1f-%.1f)", sentCount(),
                  echoedCount(), oneWayRate(), ci.low, ci.high);
    Text out = u"送信/応答 " + fromUtf8(buf);
    // The round-trip part appears only when at least one echo came back.
    if (!rt.empty()) {
        std::snprintf(buf, sizeof buf, "%.0f ms  p95 %.0f ms", median(rt), percentile(rt, 95));
        out += u"   往復 中央値 " + fromUtf8(buf);
    }
    return out + u"   最長連続ﾛｽ " + decimal(longestLossRun());
}

std::string PacketRecord::csv() const {
    std::string out = "packet,sent_ms,echoed,echo_ms,round_trip_ms\n";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const PacketEntry& e = entries_[i];
        out += std::to_string(i + 1) + ',' + std::to_string(e.sentMs) + ',' +
               (e.echoMs ? "1," + std::to_string(*e.echoMs) + ',' + std::to_string(*e.roundTripMs())
                         : std::string("0,,")) +
               '\n';
    }
    return out;
}

}  // namespace zq2
