#pragma once
// The LAN bridge's pin-control protocol in front of one module: the configurable
// pin of bit 1 drives the module's DTR line. Bytes in, reply bytes out; the
// sockets are the server's.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/SimTime.h"

namespace zq2::sim {

class VirtualModule;

class PinService {
public:
    static constexpr std::uint8_t kSetPins = 0x1B;
    static constexpr std::uint32_t kDtrPin = 2;  // bit 1

    explicit PinService(VirtualModule& module) : module_(module) {}

    // A client's bytes; commands may arrive split or several at once. Returns the
    // replies: for each set-pins command, the command byte and the pin states after it
    // (32-bit little-endian). Each command is described in `events` when given.
    std::string receive(std::string_view bytes, SimTime now, std::vector<std::string>* events);
    // A new client: a half-received command is dropped; the pins keep their states.
    void newClient() { pending_.clear(); }
    std::uint32_t states() const { return states_; }

private:
    VirtualModule& module_;
    std::string pending_;
    std::uint32_t states_ = 0;
};

}  // namespace zq2::sim
