// What a module does on the air: sending, relaying as a repeater, answering
// requests as a target, continuous test data, and the mirror peer and I/O board
// behaviours.

#include <cmath>
#include <numbers>

#include "sim/Air.h"
#include "sim/VirtualModule.h"

namespace zq2::sim {

namespace {

constexpr std::string_view kTestPattern = "0123456789ABCDEF";

}  // namespace

bool VirtualModule::canTransmit(SimTime now) const {
    return powered_ && !config_.receiveOnly && !air_.blocked(*this, now);
}

SimTime VirtualModule::send(Packet packet, SimTime now, bool carrier) {
    if (packet.payload.size() > kMaxPacket) packet.payload.resize(kMaxPacket);
    return air_.transmit(*this, std::move(packet), now, carrier);
}

void VirtualModule::reply(const Packet& request, std::string payload, SimTime now) {
    if (!canTransmit(now)) return;
    Packet p;
    p.kind = PacketKind::Reply;
    p.origin = settings_.equipmentId;
    p.path = request.returnPath();
    p.payload = std::move(payload);
    send(std::move(p), now);
}

void VirtualModule::relay(const Packet& packet, SimTime now) {
    if (!canTransmit(now)) return;
    Packet next = packet;
    ++next.hop;
    const SimTime end = send(std::move(next), now);
    if (packet.kind == PacketKind::CommandAll) executeLater(packet.payload, end);
}

void VirtualModule::executeLater(std::string command, SimTime at) {
    air_.schedule(at, [this, command = std::move(command), life = life_] {
        if (life == life_ && powered_) execute(command, air_.now(), true);
    });
}

void VirtualModule::hear(const Packet& packet, int levelDbm, SimTime now) {
    if (!powered_) return;
    if (!packet.atTarget()) {
        relay(packet, now);
        return;
    }
    switch (packet.kind) {
        case PacketKind::Data:
            if (packet.ackRequested) reply(packet, {}, now);
            if (config_.kind == StationKind::MirrorPeer) {
                reply(packet, packet.payload, now);
            } else if (config_.kind == StationKind::IoBoard) {
                if (packet.payload.size() == 1) {
                    ioOutputs_ = static_cast<std::uint8_t>(packet.payload[0]);
                    reply(packet, ioFrame(now), now);
                }
            } else {
                showReceived(packet.payload, levelDbm, packet.reportLevel, now);
            }
            break;
        case PacketKind::Reply:
        case PacketKind::TestData:
            showReceived(packet.payload, levelDbm, packet.reportLevel, now);
            break;
        case PacketKind::EchoRequest:
            reply(packet, packet.payload, now);
            break;
        case PacketKind::LevelRequest:
            reply(packet,
                  levelText(levelDbm) + levelText(air_.measure(*this, settings_.channel, now)),
                  now);
            break;
        case PacketKind::SpectrumRequest:
            reply(packet, spectrum(now), now);
            break;
        case PacketKind::SettingsRequest:
            reply(packet, settingsBlock(), now);
            break;
        case PacketKind::Command:
        case PacketKind::CommandAll:
            execute(packet.payload, now, true);
            break;
    }
}

void VirtualModule::startTestData(int tens, SimTime now) {
    testData_ = true;
    testDataUntil_ = now + seconds(10) * tens;
    sendTestData(now, ++testRun_);
}

// Test data goes out to the destination ID packet after packet until the time is up.
void VirtualModule::sendTestData(SimTime now, unsigned run) {
    if (run != testRun_ || !testData_) return;
    if (now >= testDataUntil_ || !powered_) {
        testData_ = false;
        return;
    }
    SimTime next = now + millis(100);
    if (canTransmit(now)) {
        Packet p;
        p.kind = PacketKind::TestData;
        p.origin = settings_.equipmentId;
        p.path = {settings_.destinationId};
        p.payload = std::string(kTestPattern);
        next = send(std::move(p), now, true);
    }
    air_.schedule(next, [this, run, life = life_] {
        if (life == life_) sendTestData(air_.now(), run);
    });
}

// Two hex digits per channel of the band, lowest channel first.
std::string VirtualModule::spectrum(SimTime now) const {
    std::string out;
    for (int ch = config_.band.minCh; ch <= config_.band.maxCh(); ++ch)
        out += levelText(air_.measure(*this, ch, now));
    return out;
}

// Frame kind 4, board number, input port (active low), two analogue values.
std::string VirtualModule::ioFrame(SimTime now) const {
    const double t = static_cast<double>(now) / 1e6;
    const int board = config_.boardNumber;
    // RD0..RD3 are wired back to RB0..RB3, so a lamp the tool lights shows in the next
    // answer; RD4..RD7 count seconds. Both ports are active low.
    const unsigned count = static_cast<unsigned>(now / seconds(1) + board * 5) & 0x0F;
    const auto inputs = static_cast<unsigned char>((ioOutputs_ & 0x0F) | ((~count & 0x0F) << 4));
    // RA0 a sine, RA1 a ramp that climbs over ten seconds and starts again.
    const double sine = 128 + 100 * std::sin(2 * std::numbers::pi * t / (8.0 + board) + board);
    const double ramp = std::fmod(t + 3.0 * board, 10.0) / 10.0 * 255;
    std::string frame;
    frame += '\x04';
    frame += static_cast<char>(board);
    frame += static_cast<char>(inputs);
    frame += static_cast<char>(static_cast<unsigned char>(std::lround(sine)));
    frame += static_cast<char>(static_cast<unsigned char>(std::lround(ramp)));
    return frame;
}

}  // namespace zq2::sim
