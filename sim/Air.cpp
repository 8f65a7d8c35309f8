/*
 * Simulates the radio medium between virtual modules as a discrete-event queue. transmit stamps a
 * packet with the sender's link settings and delays its start until no audible transmission
 * overlaps. It then records the transmission and schedules deliver at its end, and advanceTo runs
 * due events in time order. Level falls with log distance, and a signal counts only where it is at
 * least kSnrDb above the channel level.
 */
#include "sim/Air.h"

#include <algorithm>
#include <cmath>

namespace zq2::sim {

namespace {

// Orders by time, then sequence; as the heap comparator it keeps the earliest event, and of equal
// times the first scheduled, at the front.
bool later(const auto& a, const auto& b) {
    return a.at != b.at ? a.at > b.at : a.seq > b.seq;
}

bool sameLink(const ModuleSettings& s, const Packet& p) {
    return s.channel == p.channel && s.groupId == p.groupId && s.userId == p.userId;
}

}  // namespace

Air::Air(std::uint64_t seed) : seed_(seed), random_(seed), channels_(seed) {}

Air::~Air() = default;

VirtualModule& Air::addStation(StationConfig config) {
    stations_.push_back(std::make_unique<VirtualModule>(*this, std::move(config)));
    // txFreeAt_ runs parallel to stations_, one entry per station at the same index.
    txFreeAt_.push_back(0);
    return *stations_.back();
}

VirtualModule* Air::find(std::uint8_t id) {
    for (auto& s : stations_)
        if (s->settings().equipmentId == id) return s.get();
    return nullptr;
}

void Air::advanceTo(SimTime t) {
    // A call made from inside a running event returns at once; the outer loop still runs events it
    // scheduled if they are due by t.
    if (advancing_) return;
    advancing_ = true;
    while (!events_.empty() && events_.front().at <= t) {
        std::pop_heap(events_.begin(), events_.end(), later<Event, Event>);
        Event e = std::move(events_.back());
        events_.pop_back();
        now_ = std::max(now_, e.at);
        e.action();
    }
    now_ = std::max(now_, t);
    advancing_ = false;
}

std::optional<SimTime> Air::nextEventTime() const {
    if (events_.empty()) return std::nullopt;
    return events_.front().at;
}

void Air::setLossRate(double rate) {
    lossRate_ = std::clamp(rate, 0.0, 1.0);
}

void Air::schedule(SimTime at, std::function<void()> action) {
    // Times before now_ are raised to now_, so no event runs in the past.
    events_.push_back({std::max(at, now_), nextSeq_++, std::move(action)});
    std::push_heap(events_.begin(), events_.end(), later<Event, Event>);
}

double Air::pathLevel(const VirtualModule& from, const VirtualModule& to) const {
    const Position a = from.config().position;
    const Position b = to.config().position;
    const double d = std::max(1.0, std::hypot(a.x - b.x, a.y - b.y));
    const double power = from.settings().lowPower ? 0.0 : 10.0;
    // 40 dB plus 30 dB per decade of distance off power 10 (0 at low power): at distance 100 the
    // level is 10 - 100 = -90; distances under 1 count as 1.
    return power - (40.0 + 30.0 * std::log10(d));
}

bool Air::audible(const Transmission& tx, const VirtualModule& at, SimTime t) const {
    return tx.from != &at && tx.channel == at.settings().channel && tx.from->powered() &&
           pathLevel(*tx.from, at) >= channels_.level(tx.channel, t) + kSnrDb;
}

bool Air::blocked(const VirtualModule& station, SimTime t) const {
    const int ch = station.settings().channel;
    if (channels_.level(ch, t) >= kBusyDbm) return true;
    for (const auto& tx : transmissions_)
        if (tx.carrier && tx.start <= t && t < tx.end && audible(tx, station, t)) return true;
    return false;
}

// Like blocked, but any audible transmission counts, not only carrier ones.
bool Air::channelBusy(const VirtualModule& station, SimTime t) const {
    if (blocked(station, t)) return true;
    for (const auto& tx : transmissions_)
        if (tx.start <= t && t < tx.end && audible(tx, station, t)) return true;
    return false;
}

int Air::measure(const VirtualModule& station, int channel, SimTime t) {
    double level = channels_.level(channel, t);
    for (const auto& tx : transmissions_)
        if (tx.from != &station && tx.channel == channel && tx.start <= t && t < tx.end &&
            tx.from->powered())
            level = std::max(level, pathLevel(*tx.from, station));
    return clampLevel(level + random_.between(-1, 1));
}

SimTime Air::transmit(VirtualModule& from, Packet packet, SimTime now, bool carrier) {
    prune();
    const auto index =
        static_cast<std::size_t>(std::find_if(stations_.begin(), stations_.end(),
                                              [&](const auto& s) { return s.get() == &from; }) -
                                 stations_.begin());
    const ModuleSettings& s = from.settings();
    packet.channel = s.channel;
    packet.groupId = s.groupId;
    packet.userId = s.userId;
    const SimTime duration = airTime(packet.payload.size());
    SimTime start = std::max(now, index < txFreeAt_.size() ? txFreeAt_[index] : now);
    // Listen before talk: wait until nobody in earshot is sending.
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& tx : transmissions_)
            if (tx.start < start + duration && start < tx.end && audible(tx, from, start)) {
                start = tx.end;
                moved = true;
            }
    }
    const SimTime end = start + duration;
    if (index < txFreeAt_.size()) txFreeAt_[index] = end;
    transmissions_.push_back({&from, start, end, s.channel, carrier});
    // Delivery runs at end, judged by power, positions, settings and noise at that moment.
    schedule(end, [this, sender = &from, p = std::move(packet), end] { deliver(sender, p, end); });
    return end;
}

void Air::deliver(const VirtualModule* from, const Packet& packet, SimTime at) {
    // A sender switched off before the end delivers nothing.
    if (!from->powered() || packet.path.empty()) return;
    for (auto& s : stations_) {
        VirtualModule& to = *s;
        if (&to == from || !to.powered() || !sameLink(to.settings(), packet) ||
            to.settings().equipmentId != packet.receiver())
            continue;
        const double level = pathLevel(*from, to);
        if (level < channels_.level(packet.channel, at) + kSnrDb) continue;  // out of range
        if (random_.chance(lossRate_)) continue;
        to.hear(packet, clampLevel(level + random_.between(-2, 2)), at);
    }
}

void Air::prune() {
    // Drops transmissions that ended over a second before now_; newer ones stay for the busy and
    // level checks.
    const SimTime horizon = now_ - seconds(1);
    std::erase_if(transmissions_, [&](const Transmission& tx) { return tx.end < horizon; });
}

}  // namespace zq2::sim
