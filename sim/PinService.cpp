/*
 * Buffers a client's bytes and serves set-pins commands of nine bytes: the command byte, a 32-bit
 * mask and the wanted states, both little-endian. Masked bits take the wanted values, a DTR change
 * reaches the module, and each command is answered with the resulting pin states. A command still
 * incomplete waits in pending_ for the next call.
 */
#include "sim/PinService.h"

#include <cstdio>

#include "sim/VirtualModule.h"

namespace zq2::sim {

namespace {

// Builds the value from the first four bytes, last byte first, so bytes 01 00 00 00 give 1; the
// caller must supply at least four.
std::uint32_t little32(std::string_view b) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::string PinService::receive(std::string_view bytes, SimTime now,
                                std::vector<std::string>* events) {
    pending_.append(bytes);
    std::string reply;
    std::size_t at = 0;
    while (at < pending_.size()) {
        const auto command = static_cast<std::uint8_t>(pending_[at]);
        if (command != kSetPins) {
            // Only set-pins is served; anything else is skipped a byte at a time.
            if (events) {
                char text[32];
                std::snprintf(text, sizeof text, "ignored <%02X>", command);
                events->push_back(text);
            }
            ++at;
            continue;
        }
        // Fewer than nine bytes from a set-pins byte: the loop stops and erase keeps them for
        // later.
        if (pending_.size() - at < 9) break;
        const std::string_view block(pending_.data() + at, 9);
        const std::uint32_t mask = little32(block.substr(1));
        const std::uint32_t wanted = little32(block.substr(5));
        // Only masked bits change: states 0, mask 2, wanted 6 gives 2.
        states_ = (states_ & ~mask) | (wanted & mask);
        if (mask & kDtrPin) module_.setDtr((states_ & kDtrPin) != 0, now);
        if (events) {
            char text[64];
            std::snprintf(text, sizeof text, "pins mask %08X states %08X: DTR %s", mask, wanted,
                          (states_ & kDtrPin) ? "on" : "off");
            events->push_back(text);
        }
        reply += static_cast<char>(kSetPins);
        for (int i = 0; i < 4; ++i)
            reply += static_cast<char>((states_ >> (8 * i)) & 0xFF);
        at += 9;
    }
    pending_.erase(0, at);
    return reply;
}

}  // namespace zq2::sim
