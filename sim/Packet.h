#pragma once
// One radio packet as it travels hop by hop from its origin along a path of
// stations (repeaters, then the target).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zq2::sim {

enum class PacketKind : std::uint8_t {
    Data,             // DT, text and binary mode: payload for the target's host
    Reply,            // an answer on its way back to the origin; never answered itself
    EchoRequest,      // CP: the target returns the payload
    LevelRequest,     // CR: the target returns its signal and noise levels
    SpectrumRequest,  // CA: the target returns the levels of all its channels
    SettingsRequest,  // CK/Q: the target returns its settings block
    Command,          // DT /C: the target executes the payload
    CommandAll,       // DT /F: every station of the path executes the payload
    TestData,         // CT: continuous test data
};

struct Packet {
    PacketKind kind = PacketKind::Data;
    std::uint8_t origin = 0;
    std::vector<std::uint8_t> path;  // stations after the origin; the last one is the target
    std::size_t hop = 0;             // index in path of the station this hop is for
    bool ackRequested = false;       // /A, %A: the target acknowledges with an empty reply
    bool reportLevel = false;        // %R, %A: the target shows the signal level (DS frame)
    std::string payload;

    // Link identity of the station sending this hop.
    std::uint8_t channel = 0;
    std::uint8_t groupId = 0;
    std::uint16_t userId = 0;

    std::uint8_t receiver() const { return path.at(hop); }
    bool atTarget() const { return hop + 1 == path.size(); }
    // Path back to the origin: the repeaters in reverse order, then the origin.
    std::vector<std::uint8_t> returnPath() const {
        std::vector<std::uint8_t> back;
        if (!path.empty()) back.assign(path.rbegin() + 1, path.rend());
        back.push_back(origin);
        return back;
    }
};

}  // namespace zq2::sim
