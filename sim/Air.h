#pragma once
// The simulated radio world: stations at positions, channels with noise and
// interference, and every packet on its way with its air time and its chance of
// being lost. One event queue on virtual time drives all of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sim/Channels.h"
#include "sim/Packet.h"
#include "sim/Random.h"
#include "sim/SimTime.h"
#include "sim/VirtualModule.h"

namespace zq2::sim {

class Air {
public:
    static constexpr int kSnrDb = 6;       // a packet is heard this far above the noise
    static constexpr int kBusyDbm = -100;  // interference at or above this blocks sending

    explicit Air(std::uint64_t seed = 1);
    Air(const Air&) = delete;
    Air& operator=(const Air&) = delete;
    ~Air();

    VirtualModule& addStation(StationConfig config);
    std::size_t stationCount() const { return stations_.size(); }
    VirtualModule& station(std::size_t index) { return *stations_.at(index); }
    // The first station whose equipment ID in force is `id`.
    VirtualModule* find(std::uint8_t id);

    SimTime now() const { return now_; }
    // Runs every event due up to t, in time order, and leaves the clock at t.
    void advanceTo(SimTime t);
    std::optional<SimTime> nextEventTime() const;

    // Share of hops lost at random, 0..1.
    void setLossRate(double rate);
    double lossRate() const { return lossRate_; }
    Channels& channels() { return channels_; }
    std::uint64_t seed() const { return seed_; }

    // ---- services for the modules ----
    void schedule(SimTime at, std::function<void()> action);
    // Puts a packet on the air: after what the station is already sending and after
    // the transmissions of others it can hear (listen before talk). A carrier is
    // continuous test data. Returns when the packet has left.
    SimTime transmit(VirtualModule& from, Packet packet, SimTime now, bool carrier = false);
    // Interference at or above kBusyDbm, or another station's test carrier in earshot.
    bool blocked(const VirtualModule& station, SimTime t) const;
    // Carrier sense: blocked, or any transmission in earshot under way.
    bool channelBusy(const VirtualModule& station, SimTime t) const;
    // The level on a channel as the station measures it, in whole dBm.
    int measure(const VirtualModule& station, int channel, SimTime t);
    // Mean level of `from` at `to` in dBm: 10 mW (or 1 mW) less the path loss.
    double pathLevel(const VirtualModule& from, const VirtualModule& to) const;

private:
    struct Transmission {
        const VirtualModule* from;
        SimTime start;
        SimTime end;
        int channel;
        bool carrier;
    };
    struct Event {
        SimTime at;
        std::uint64_t seq;
        std::function<void()> action;
    };

    bool audible(const Transmission& tx, const VirtualModule& at, SimTime t) const;
    void deliver(const VirtualModule* from, const Packet& packet, SimTime at);
    void prune();

    std::uint64_t seed_;
    Random random_;
    Channels channels_;
    double lossRate_ = 0;
    SimTime now_ = 0;
    bool advancing_ = false;
    std::vector<std::unique_ptr<VirtualModule>> stations_;
    std::vector<SimTime> txFreeAt_;
    std::vector<Transmission> transmissions_;
    std::vector<Event> events_;  // a min-heap on (at, seq)
    std::uint64_t nextSeq_ = 0;
};

}  // namespace zq2::sim
