#include "sim/VirtualModule.h"

#include <algorithm>

#include "sim/Air.h"

namespace zq2::sim {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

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
    if (!powered_) return;
    bool took = false;
    for (char c : bytes) {
        if (input_.empty() && !busyAnswering(now)) {
            takeByte(c, now);
            took = true;
        } else if (skippingBrokenLine_) {
            skipBrokenLine(c);
        } else if (input_.size() < kReceiveBuffer) {
            input_.push_back(c);
        } else {
            inputFull_ = true;
            dropInput(c);
        }
    }
    takeInput(now, took);
}

// A command line that loses bytes on a full buffer is dropped whole: the part of it in
// the buffer, the byte, and what follows up to its line end. The next line comes in clean.
void VirtualModule::dropInput(char c) {
    if (mode_ != ModuleMode::Command) {
        ++droppedInput_;
        return;
    }
    std::size_t keep = input_.size();
    while (keep > 0 && !isLineEnd(input_[keep - 1]))
        --keep;
    droppedInput_ += input_.size() - keep;
    input_.resize(keep);
    if (keep == 0 && !line_.empty()) overlong_ = true;  // its start was taken already
    skipBrokenLine(c);
}

void VirtualModule::skipBrokenLine(char c) {
    skippingBrokenLine_ = !isLineEnd(c);
    if (!skippingBrokenLine_ && input_.size() < kReceiveBuffer) {
        input_.push_back(c);  // ends a line whose start was taken, if any
    } else {
        ++droppedInput_;
    }
}

bool VirtualModule::busyAnswering(SimTime now) const {
    return lineFreeAt_ - now > kBusyAnswering;
}

// Takes bytes from the receive buffer while the answer queue is not backed up; when it
// is, looks again once it has drained enough.
void VirtualModule::takeInput(SimTime now, bool took) {
    while (!input_.empty() && !busyAnswering(now)) {
        const char c = input_.front();
        input_.pop_front();
        takeByte(c, now);
        took = true;
    }
    if (input_.size() >= kReceiveBuffer) inputFull_ = true;
    if (input_.size() < kReceiveBuffer / 2) inputFull_ = false;
    if (took) armBinaryFlush(now);
    if (input_.empty() || inputWakeArmed_) return;
    inputWakeArmed_ = true;
    air_.schedule(lineFreeAt_ - kBusyAnswering, [this, life = life_] {
        if (life != life_) return;
        inputWakeArmed_ = false;
        takeInput(air_.now(), false);
    });
}

void VirtualModule::takeByte(char c, SimTime now) {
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

// Binary data is sent when no byte follows within the no-input time.
void VirtualModule::armBinaryFlush(SimTime now) {
    if (mode_ != ModuleMode::Binary || binary_.empty()) return;
    if (settings_.noInputTime == 0) {
        flushBinary(now);
        return;
    }
    const unsigned run = ++binaryRun_;
    air_.schedule(now + millis(10) * settings_.noInputTime, [this, run, life = life_] {
        if (run == binaryRun_ && life == life_) flushBinary(air_.now());
    });
}

std::size_t VirtualModule::queuedOutput(SimTime now) const {
    if (lineFreeAt_ <= now || timing_.halfBits <= 0) return 0;
    const std::int64_t perByte = static_cast<std::int64_t>(timing_.halfBits) * 500000;
    return static_cast<std::size_t>(((lineFreeAt_ - now) * timing_.baud + perByte - 1) / perByte);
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
        // Both buffers empty at once: nothing produced before power-off leaves afterwards.
        output_.clear();
        lineFreeAt_ = now;
        input_.clear();
        inputFull_ = false;
        skippingBrokenLine_ = false;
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
    inputWakeArmed_ = false;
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
    if (queuedOutput(now) + bytes.size() > kAnswerQueue) {
        droppedOutput_ += bytes.size();
        return;
    }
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
