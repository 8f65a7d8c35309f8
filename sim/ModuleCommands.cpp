// The command interpreter: every "@" command in command mode is answered with
// "*" + code + "=" + value + CR LF; unknown commands with ER=01, bad arguments
// with ER=02, and a packet that cannot be sent with IR=01.

#include <algorithm>
#include <cctype>

#include "sim/Air.h"
#include "sim/ModuleRegisters.h"
#include "sim/VirtualModule.h"

namespace zq2::sim {

namespace {

// Where a DT packet goes, from the options behind its data.
struct Delivery {
    PacketKind kind = PacketKind::Data;
    std::vector<std::uint8_t> path;
    bool ack = false;
    bool reportLevel = false;
};

// An empty option sends to the destination ID. Otherwise a '/' or '%' comes first, then a letter,
// then an optional route: "%A03,05" asks for an acknowledgement, reports the level and goes via 03
// then 05, and "/C05" sends a command packet to 05. Anything else gives nullopt, which the caller
// answers with ER=02.
std::optional<Delivery> parseOptions(std::string_view options, const ModuleSettings& s) {
    Delivery d;
    if (options.empty()) {
        d.path = {s.destinationId};
        return d;
    }
    if (options.size() < 2 || (options[0] != '/' && options[0] != '%')) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(options[1])));
    const std::string_view route = options.substr(2);
    if (letter == 'R' || letter == 'A') {
        d.ack = letter == 'A';
        d.reportLevel = options[0] == '%';
        if (route.empty()) {
            // Through the route register; with the register off, to the destination ID.
            d.path = s.route.empty() ? std::vector<std::uint8_t>{s.destinationId} : s.route;
            return d;
        }
    } else if (options[0] == '/' && (letter == 'C' || letter == 'F')) {
        d.kind = letter == 'C' ? PacketKind::Command : PacketKind::CommandAll;
    } else {
        return std::nullopt;
    }
    auto path = parseRoute(route);
    if (!path) return std::nullopt;
    d.path = *path;
    return d;
}

// Two hex length digits and exactly that many data bytes; the rest follows.
struct Counted {
    std::string data;
    std::string_view rest;
};

// For "05HELLO/R" the length 05 takes "HELLO" as data and leaves "/R" as the rest. Fewer than two
// hex digits, or a length reaching past the end, fails.
std::optional<Counted> parseCounted(std::string_view arg) {
    auto length = parseHexByte(arg.substr(0, 2));
    if (!length || arg.size() < 2u + *length) return std::nullopt;
    return Counted{std::string(arg.substr(2, *length)), arg.substr(2 + *length)};
}

}  // namespace

void VirtualModule::answer(std::string_view code, std::string_view value, SimTime now) {
    // Commands run for another station set silent_, so a register they write still changes but
    // nothing is printed.
    if (silent_) return;
    std::string line = "*";
    line += code;
    line += '=';
    line += value;
    line += "\r\n";
    emit(std::move(line), now);
}

void VirtualModule::execute(std::string_view line, SimTime now, bool remote) {
    // The previous silent_ is restored at the end, so a remote command leaves the local module's
    // answering as it was.
    const bool wasSilent = silent_;
    silent_ = remote;
    if (line.size() < 3 || line[0] != '@') {
        answer("ER", "01", now);
    } else {
        // The code is upper-cased, so "@ch" and "@CH" find the same entry, and one space between
        // code and argument is skipped.
        const std::string code = upperAscii(line.substr(1, 2));
        std::string_view arg = line.substr(3);
        if (!arg.empty() && arg.front() == ' ') arg.remove_prefix(1);
        // Register codes are tried first, so a code in the register table never reaches
        // dispatchSpecial.
        if (const Register* reg = findRegister(code)) {
            if (arg.empty()) {
                answer(reg->code, reg->read(settings_), now);
            } else {
                // "/W" behind the value also stores it as the power-on value.
                const bool store = arg.size() > 2 && upperAscii(arg.substr(arg.size() - 2)) == "/W";
                if (store) arg.remove_suffix(2);
                if (reg->write(settings_, arg, config_.band)) {
                    // The power-on copy is written only after the working copy accepted the value.
                    // The echo is the value read back, so "@CH1a" answers "1A".
                    if (store) reg->write(stored_, arg, config_.band);
                    answer(reg->code, reg->read(settings_), now);
                } else {
                    answer("ER", "02", now);
                }
            }
        } else if (!dispatchSpecial(code, arg, now)) {
            answer("ER", "01", now);
        }
    }
    silent_ = wasSilent;
}

// Returns false only for an unknown code, which execute answers with ER=01. Every other branch
// answers for itself, with ER=02 when a read-only command is given an argument.
bool VirtualModule::dispatchSpecial(const std::string& code, std::string_view arg, SimTime now) {
    // Commands that only read take no argument.
    auto readOnly = [&](std::string_view value) {
        if (arg.empty()) {
            answer(code, value, now);
        } else {
            answer("ER", "02", now);
        }
    };
    if (code == "MD") {
        commandMode(arg, now);
    } else if (code == "CT") {
        commandTestData(arg, now);
    } else if (code == "SN") {
        readOnly(serialNumberText(config_.identity));
    } else if (code == "VR") {
        std::string version = config_.identity.version;
        while (!version.empty() && version.back() == ' ')
            version.pop_back();
        readOnly(version);
    } else if (code == "RA") {
        readOnly(levelText(air_.measure(*this, settings_.channel, now)));
    } else if (code == "CS") {
        readOnly(air_.channelBusy(*this, now) ? "DI" : "EN");
    } else if (code == "RC") {
        readOnly(spectrum(now));
    } else if (code == "PR") {
        // The block's length as two hex digits, then the block itself.
        readOnly(hexByte(kSettingsBlockSize) + settingsBlock());
    } else if (code == "SR" || code == "IZ") {
        // SR and IZ answer 00 first and reload only when there is no argument. IZ first resets the
        // power-on settings to the factory ones, so both then load the power-on set.
        readOnly("00");
        if (!arg.empty()) return true;
        if (code == "IZ") stored_ = config_.factory;
        reload(stored_);
    } else if (code == "DT") {
        commandTransmit(arg, now);
    } else if (code == "CP") {
        commandEcho(arg, now);
    } else if (code == "CR" || code == "CA" || code == "CK") {
        commandRequest(code, arg, now);
    } else {
        return false;
    }
    return true;
}

void VirtualModule::commandMode(std::string_view arg, SimTime now) {
    // A word's index is the ModuleMode value it stands for, both when reading mode_ and for the
    // cast back after the search.
    static constexpr const char* kWords[] = {"CD", "TX", "BI"};
    if (arg.empty()) {
        answer("MD", kWords[static_cast<int>(mode_)], now);
        return;
    }
    const std::string u = upperAscii(arg);
    const auto word = std::find(std::begin(kWords), std::end(kWords), u);
    if (word == std::end(kWords)) {
        answer("ER", "02", now);
        return;
    }
    // The answer is emitted before the mode changes. Leaving command mode clears pending input
    // first.
    answer("MD", u, now);
    const auto mode = static_cast<ModuleMode>(word - std::begin(kWords));
    if (mode == ModuleMode::Command) {
        enterCommandMode();
    } else {
        resetInput();
        mode_ = mode;
    }
}

void VirtualModule::commandTestData(std::string_view arg, SimTime now) {
    if (arg.empty()) {
        answer("CT", testData_ ? "ON" : "OF", now);
        return;
    }
    // Bumping testRun_ makes any send already scheduled for the old run return without sending.
    if (upperAscii(arg) == "OF") {
        testData_ = false;
        ++testRun_;
        answer("CT", "OF", now);
        return;
    }
    // The argument is tens of seconds in hex and must not be zero, so "03" runs test data for 30
    // seconds.
    auto tens = parseHexByte(arg);
    if (refused(tens && *tens != 0, now)) return;
    answer("CT", hexByte(*tens), now);
    startTestData(*tens, now);
}

// Answers a command that cannot go on the air: ER=02 for a bad argument, IR=01 when
// the module cannot transmit now. True when it was refused.
bool VirtualModule::refused(bool validArgument, SimTime now) {
    if (!validArgument) {
        answer("ER", "02", now);
        return true;
    }
    if (!canTransmit(now)) {
        answer("IR", "01", now);
        return true;
    }
    return false;
}

void VirtualModule::commandTransmit(std::string_view arg, SimTime now) {
    auto counted = parseCounted(arg);
    // Options are parsed only when the count and data parsed, so either failure ends as ER=02
    // through refused.
    auto delivery = counted ? parseOptions(counted->rest, settings_) : std::nullopt;
    if (refused(delivery.has_value(), now)) return;
    // The answer is the data length as two hex digits, for example 05 for "HELLO".
    answer("DT", hexByte(static_cast<unsigned>(counted->data.size())), now);
    Packet p;
    p.kind = delivery->kind;
    p.origin = settings_.equipmentId;
    p.path = std::move(delivery->path);
    p.ackRequested = delivery->ack;
    p.reportLevel = delivery->reportLevel;
    // The data is copied, not moved, because the /F case below still needs it.
    p.payload = counted->data;
    const SimTime end = send(std::move(p), now);
    // With /F the sender executes the command too, once the packet has left.
    if (delivery->kind == PacketKind::CommandAll) executeLater(std::move(counted->data), end);
}

void VirtualModule::commandEcho(std::string_view arg, SimTime now) {
    auto counted = parseCounted(arg);
    std::optional<std::vector<std::uint8_t>> path;
    // An echo request needs '/' and a route after the data, as in "@CP05HELLO/03". Without it the
    // path stays empty and the command is refused with ER=02.
    if (counted && !counted->rest.empty() && counted->rest.front() == '/')
        path = parseRoute(counted->rest.substr(1));
    if (refused(path.has_value(), now)) return;
    answer("CP", hexByte(static_cast<unsigned>(counted->data.size())), now);
    Packet p;
    p.kind = PacketKind::EchoRequest;
    p.origin = settings_.equipmentId;
    p.path = std::move(*path);
    p.payload = std::move(counted->data);
    send(std::move(p), now);
}

// "@CR/" + route, "@CA" + route, "@CK/Q" + route: requests answered by the target.
void VirtualModule::commandRequest(const std::string& code, std::string_view arg, SimTime now) {
    // Each code has its own text before the route, compared without case, so "@ck/q05" is
    // accepted. CA takes the route bare or after one '/'.
    std::string_view prefix = code == "CR" ? "/" : code == "CK" ? "/Q" : "";
    if (code == "CA" && !arg.empty() && arg.front() == '/') arg.remove_prefix(1);
    std::optional<std::vector<std::uint8_t>> path;
    if (upperAscii(arg.substr(0, prefix.size())) == prefix)
        path = parseRoute(arg.substr(prefix.size()));
    if (refused(path.has_value(), now)) return;
    // The request is acknowledged with 00 at once; the target's reply arrives later as a received
    // packet.
    answer(code, "00", now);
    Packet p;
    p.kind = code == "CR"   ? PacketKind::LevelRequest
             : code == "CA" ? PacketKind::SpectrumRequest
                            : PacketKind::SettingsRequest;
    p.origin = settings_.equipmentId;
    p.path = std::move(*path);
    send(std::move(p), now);
}

}  // namespace zq2::sim
