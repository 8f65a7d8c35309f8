/*
 * Builds the simulated worlds: one or two full modules first, which fixes their station indices at
 * 0 and 1, then the same surrounding stations in each. The surrounding ones have no serial host,
 * all have kOwnId as destination, and their serial numbers derive from their IDs.
 */
#include "sim/Worlds.h"

namespace zq2::sim {

namespace {

StationConfig peer(std::string name, StationKind kind, std::uint8_t id, Position position) {
    StationConfig c;
    c.name = std::move(name);
    c.kind = kind;
    c.position = position;
    c.factory.equipmentId = id;
    c.factory.destinationId = kOwnId;
    // For example the mirror, 1B, gets 0x00011B.
    c.identity.serialNumber = 0x000100u + id;
    c.serialHost = false;
    return c;
}

void addSurroundings(Air& air) {
    air.addStation(peer("repeater 0A", StationKind::Module, kRepeaterId, {150, 20}));
    air.addStation(peer("mirror 1B", StationKind::MirrorPeer, kMirrorId, {260, -40}));
    StationConfig board1 = peer("I/O board 02", StationKind::IoBoard, kBoard1Id, {40, 60});
    board1.boardNumber = 1;
    air.addStation(board1);
    StationConfig board2 = peer("I/O board 03", StationKind::IoBoard, kBoard2Id, {70, -50});
    board2.boardNumber = 2;
    air.addStation(board2);
    // The interferers get a default Band and the world's seed.
    air.channels().addDefaultInterferers(Band{}, air.seed());
}

}  // namespace

StationConfig moduleConfig(std::uint8_t id, std::uint8_t destination, Position position) {
    StationConfig c;
    c.name = "module " + hexByte(id);
    c.position = position;
    // The factory channel is the lowest of the module's band.
    c.factory.channel = static_cast<std::uint8_t>(c.band.minCh);
    c.factory.equipmentId = id;
    c.factory.destinationId = destination;
    // Module 01 gets 0x00012C and module 05 gets 0x000130.
    c.identity.serialNumber = 0x00012Cu + id - 1;
    return c;
}

std::unique_ptr<Air> makeDefaultWorld(std::uint64_t seed) {
    auto air = std::make_unique<Air>(seed);
    // Added first, so it is station 0, the one VirtualPort serves by default.
    air->addStation(moduleConfig(kOwnId, kMirrorId, {0, 0}));
    addSurroundings(*air);
    return air;
}

std::unique_ptr<Air> makeTwoModuleWorld(std::uint64_t seed) {
    auto air = std::make_unique<Air>(seed);
    air->addStation(moduleConfig(kOwnId, kSecondId, {0, 0}));
    StationConfig b = moduleConfig(kSecondId, kOwnId, {120, 30});
    b.identity.serialLetter = 'B';
    air->addStation(b);
    addSurroundings(*air);
    return air;
}

}  // namespace zq2::sim
