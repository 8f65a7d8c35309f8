/*
 * Feeds a pin service escape-led command blocks and checks the module's DTR and the reply after
 * each one. The mask picks the pins to change, and the reply reports all pin states kept so far.
 * Blocks may arrive whole, split across calls, or back to back behind a stray byte. newClient
 * throws away a half-read block.
 */
#include "sim/PinService.h"

#include <gtest/gtest.h>

#include "sim/VirtualModule.h"
#include "sim/Worlds.h"

namespace zq2::sim::test {
namespace {

// Nine-byte command: ESC, the mask of pins to change, three zeros, the new states, then three
// zeros.
std::string block(std::uint8_t mask, std::uint8_t states) {
    return std::string{'\x1b', static_cast<char>(mask), 0, 0, 0, static_cast<char>(states), 0, 0,
                       0};
}

// Five-byte reply: ESC, the current pin states, then three zeros.
std::string reply(std::uint8_t states) {
    return std::string{'\x1b', static_cast<char>(states), 0, 0, 0};
}

TEST(PinService, ThePinOfBitOneDrivesTheModulesDtr) {
    auto air = makeTwoModuleWorld(1);
    VirtualModule& a = air->station(0);
    PinService pins(a);
    const struct {
        const char* name;
        std::string in;
        std::string out;
        bool dtr;
    } cases[] = {
        {"on", block(2, 2), reply(2), true},
        {"other pins only", block(1, 1), reply(3), true},
        {"off", block(2, 0), reply(1), false},
        {"split across reads, first part", block(2, 2).substr(0, 4), "", false},
        {"split across reads, rest", block(2, 2).substr(4), reply(3), true},
        {"two at once, unknown byte skipped", "\x10" + block(2, 0) + block(2, 2),
         reply(1) + reply(3), true},
    };
    // One service is used for every case in turn, so pin states and any partly read block carry
    // over from one case to the next.
    for (const auto& c : cases) {
        std::vector<std::string> events;
        EXPECT_EQ(pins.receive(c.in, air->now(), &events), c.out) << c.name;
        EXPECT_EQ(a.dtr(), c.dtr) << c.name;
    }
    // Three bytes of a block are left pending; without newClient, the next block would be read as
    // their continuation.
    pins.receive(block(2, 2).substr(0, 3), air->now(), nullptr);
    pins.newClient();
    EXPECT_EQ(pins.receive(block(2, 0), air->now(), nullptr), reply(1))
        << "a new client starts with a whole command";
}

}  // namespace
}  // namespace zq2::sim::test
