#include "sim/VirtualModule.h"

#include <algorithm>

#include "sim/Air.h"

namespace zq2::sim {

namespace {

constexpr std::size_t kMaxLine = 600;      // longest command line kept
constexpr std::size_t kMaxTextLine = 253;  // text mode: a longer line goes out in parts

// "@MD CD" or "@MDCD", either case: the line that leaves text mode.
bool isCommandModeLine(std::string_view line) {
    const std::string u = upperAscii(line);
    return u == "@MD CD" || u == "@MDCD";
}

}  // namespace

VirtualModule::VirtualModule(Air& air, StationConfig config)
    : air_(air), config_(std::move(config)), settings_(config_.factory), stored_(config_.factory) {}

void VirtualModule::receive(std::string_view bytes, SimTime now) {
    air_.advanceTo(now);
    if (!powered_ || bytes.empty()) return;
    for (char c : bytes) {
        switch (mode_) {
            case ModuleMode::Command:
                takeCommandByte(c, now);
                break;
            case ModuleMode::Text:
                takeTextByte(c, now);
                break;
            case ModuleMode::Binary:
                takeBinaryByte(c, now);
                break;
        }
    }
    if (mode_ == ModuleMode::Binary && !binary_.empty()) {
        // Sent when no byte follows within the no-input time.
        if (settings_.noInputTime == 0) {
            flushBinary(now);
        } else {
            const unsigned run = ++binaryRun_;
            air_.schedule(now + millis(10) * settings_.noInputTime, [this, run, life = life_] {
                if (run == binaryRun_ && life == life_) flushBinary(air_.now());
            });
        }
    }
}

void VirtualModule::tick(SimTime now) {
    air_.advanceTo(now);
}

std::vector<OutputChunk> VirtualModule::takeOutput() {
    std::vector<OutputChunk> out;
    out.swap(output_);
    return out;
}

void VirtualModule::setDtr(bool on, SimTime now) {
    air_.advanceTo(now);
    if (dtr_ && !on && mode_ != ModuleMode::Command) enterCommandMode();
    dtr_ = on;
}

void VirtualModule::setPower(bool on, SimTime now) {
    air_.advanceTo(now);
    if (on == powered_) return;
    if (!on) {
        std::erase_if(output_, [&](const OutputChunk& c) { return c.at >= now; });
        lineFreeAt_ = now;
        powered_ = false;
        reload(settings_);
        return;
    }
    powered_ = true;
    reload(stored_);
}

void VirtualModule::reload(const ModuleSettings& values) {
    settings_ = values;
    ++life_;
    testData_ = false;
    enterCommandMode();
}

void VirtualModule::enterCommandMode() {
    mode_ = ModuleMode::Command;
    binary_.clear();
    ++binaryRun_;
    resetInput();
}

void VirtualModule::resetInput() {
    line_.clear();
    counted_ = false;
    countedLeft_ = 0;
    overlong_ = false;
    ++inputRun_;
}

std::string VirtualModule::settingsBlock() const {
    return sim::settingsBlock(settings_, config_.identity, testData_);
}

// ---- command mode ----

void VirtualModule::takeCommandByte(char c, SimTime now) {
    if (counted_ && countedLeft_ > 0) {
        // Data of DT and CP is taken by its count: CR and LF are data here.
        line_ += c;
        lastWasCr_ = false;
        if (--countedLeft_ > 0) {
            armInputWait(now);
        } else {
            ++inputRun_;
        }
        return;
    }
    const bool crLf = c == '\n' && lastWasCr_;
    lastWasCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
        if (!crLf) endCommandLine(now);
        return;
    }
    if (line_.size() >= kMaxLine) {
        overlong_ = true;
        return;
    }
    line_ += c;
    if (!counted_) detectCountedData();
    if (counted_ && countedLeft_ > 0) armInputWait(now);
}

// "@DT" or "@CP", an optional blank and two hex digits: the data that follows is counted.
void VirtualModule::detectCountedData() {
    std::string_view l = line_;
    if (l.size() < 5 || l.size() > 6 || l[0] != '@') return;
    const std::string code = upperAscii(l.substr(1, 2));
    if (code != "DT" && code != "CP") return;
    std::string_view digits = l.substr(3);
    if (digits.size() == 3 && digits[0] == ' ') digits.remove_prefix(1);
    if (digits.size() != 2) return;
    if (auto n = parseHexByte(digits)) {
        counted_ = true;
        countedLeft_ = *n;
    }
}

// Counted data that stops coming is given up after the command-mode input wait (TC).
void VirtualModule::armInputWait(SimTime now) {
    const unsigned run = ++inputRun_;
    if (settings_.inputWait == 0) return;
    air_.schedule(now + millis(10) * settings_.inputWait, [this, run, life = life_] {
        if (run != inputRun_ || life != life_) return;
        resetInput();
        answer("ER", "02", air_.now());
    });
}

void VirtualModule::endCommandLine(SimTime now) {
    std::string line = std::move(line_);
    const bool overlong = overlong_;
    resetInput();
    if (line.empty()) return;
    if (overlong) {
        answer("ER", "02", now);
        return;
    }
    if (line[0] == '@') execute(line, now, false);
}

// ---- data modes ----

void VirtualModule::takeTextByte(char c, SimTime now) {
    if (c == '\n' && lastWasCr_) {  // the LF of a CR LF
        lastWasCr_ = false;
        return;
    }
    lastWasCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
        std::string line = std::move(line_);
        line_.clear();
        if (isCommandModeLine(line)) {
            enterCommandMode();
            answer("MD", "CD", now);
            return;
        }
        sendFromDataMode(line + "\r\n", now);
        return;
    }
    line_ += c;
    if (line_.size() >= kMaxTextLine) {
        sendFromDataMode(std::move(line_), now);
        line_.clear();
    }
}

void VirtualModule::takeBinaryByte(char c, SimTime now) {
    const bool crLf = c == '\n' && lastWasCr_;  // the LF of the "@MD BI" line
    lastWasCr_ = false;
    if (crLf) return;
    binary_ += c;
    if (binary_.size() >= kMaxPacket) flushBinary(now);
}

void VirtualModule::flushBinary(SimTime now) {
    ++binaryRun_;
    if (binary_.empty()) return;
    sendFromDataMode(std::move(binary_), now);
    binary_.clear();
}

// Text and binary data go to the destination ID, direct; nothing is answered.
void VirtualModule::sendFromDataMode(std::string payload, SimTime now) {
    if (!canTransmit(now)) return;
    Packet p;
    p.kind = PacketKind::Data;
    p.origin = settings_.equipmentId;
    p.path = {settings_.destinationId};
    p.payload = std::move(payload);
    send(std::move(p), now);
}

// ---- output ----

void VirtualModule::emit(std::string bytes, SimTime now) {
    if (!powered_ || !config_.serialHost || bytes.empty()) return;
    const SimTime start = std::max(now, lineFreeAt_);
    lineFreeAt_ = start + timing_.duration(bytes.size());
    output_.push_back({start, std::move(bytes)});
}

void VirtualModule::showReceived(std::string_view payload, int levelDbm, bool withLevel,
                                 SimTime now) {
    if (mode_ != ModuleMode::Command || settings_.responseText) {
        emit(std::string(payload), now);  // raw, without framing
        return;
    }
    std::string frame;
    if (withLevel || settings_.rssiHeader) {
        frame = "*DS=" + levelText(levelDbm);
    } else {
        frame = "*DR=";
    }
    frame += hexByte(static_cast<unsigned>(payload.size()));
    frame += payload;
    frame += "\r\n";
    emit(std::move(frame), now);
}

}  // namespace zq2::sim
