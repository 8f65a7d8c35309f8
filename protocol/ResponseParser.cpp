/*
 * Turns the ring's characters into answers, at most one character per ProtocolPass: a state
 * machine reads "*XX=", looks up the code, then reads either a short value or a length-prefixed
 * body. Short values go to DispatchResponse, which updates capture state and calls hooks; bodies
 * are stored in frames and passed to HandleDataFrame. Completing an answer clears
 * UserCommandPending and, for most kinds, sets the queue's ResponseDone. A throw while parsing
 * flushes port and ring and restarts the machine; a throw while sending or capturing only warns.
 */
#include "protocol/ResponseParser.h"

namespace zq2 {

namespace {
// Used when no hooks were given; its defaults do nothing, so calls through hooks() need no null
// check.
ProtocolHooks gNoHooks;
}

ProtocolHooks& ResponseParser::hooks() {
    return views_.hooks ? *views_.hooks : gNoHooks;
}

bool ResponseParser::ProtocolPass() {
    // IdleDone becomes 1 only after more than CpuPower passes in a row with an empty ring, and any
    // waiting character restarts the count; with CpuPower 3, the fourth empty pass reports idle.
    if (ring_.RingCount() > 0) {
        state_.IdleDone.store(0, std::memory_order_relaxed);
        IdleRounds = 0;
    } else if (++IdleRounds > CpuPower) {
        state_.IdleDone.store(1, std::memory_order_relaxed);
        IdleRounds = 0;
    }
    // Text and binary mode: characters are only drained; the intake already echoed them.
    if (state_.OperatingMode.load(std::memory_order_relaxed) != ModeCommand &&
        ring_.RingCount() > 0) {
        ring_.ReadChar();
        return state_.IdleDone.load(std::memory_order_relaxed) != 0;
    }
    if (ring_.RingCount() > 0) {
        try {
            parserStep();
        } catch (...) {
            errorGuardA();
        }
    }
    // Sending and capture run on every command-mode pass, even with nothing received.
    try {
        queue_.senderStep();
        captureStep();
    } catch (...) {
        errorGuardB();
    }
    return state_.IdleDone.load(std::memory_order_relaxed) != 0;
}

void ResponseParser::errorGuardA() {
    // Flushing both port buffers and the ring keeps the rest of the bad answer from being read as
    // a new one; the reset then ends the answer as a finished one would.
    if (port_.isOpen()) port_.purge(true, true);
    ring_.ClearRingBuf();
    ResponseValue.clear();
    ParserState = 0;
    state_.UserCommandPending = 0;
    queue_.ResponseDone = 1;
}

void ResponseParser::errorGuardB() {
    platform_.beep();
    platform_.messageBox(kReceiveErrorMessage, Text(), MessageButtons::Ok, MessageIcon::Warning);
}

int ResponseParser::FindResponseCode(TextView code) {
    // Panel 1 shows every code looked up, including unknown ones.
    if (views_.status) views_.status->setStatusText(1, u"Response > " + Text(code));
    return lookupResponseCode(code);
}

// Codes with a value-word row are matched as words; others are read as hex, most significant digit
// first: "1F" gives 1*16+15 = 31 and panel 2 shows "Value > 1Fh ( 31 )". An empty or non-hex value
// throws.
int ResponseParser::ParseValue(TextView code, TextView value, int count) {
    const Text s(value.substr(0, static_cast<std::size_t>(count)));
    const int row = valueWordRow(code);
    if (row >= 0) {
        if (views_.status) views_.status->setStatusText(2, u"Value > " + s);
        return FindValueWord(row, s);
    }
    if (s.empty()) throw ProtocolError("empty value");
    int number = 0;
    for (char16_t c : s) {
        const int d = hexDigitValue(c);
        if (d < 0) throw ProtocolError("value is not hexadecimal");
        number = number * 16 + d;
    }
    if (views_.status) {
        views_.status->setStatusText(2, u"Value > " + s + u"h ( " + decimal(number) + u" )");
    }
    return number;
}

void ResponseParser::DispatchResponse(int index, int value) {
    switch (index) {
        case IdxCH:
            // CH is captured only at stage 0 and EI only at stage 1; captureStep copies the
            // captured value into the shared state on the next pass.
            if (state_.CaptureStage == 0) {
                capturedChannel_ = value;
                state_.CaptureStep = 1;
            }
            break;
        case IdxEI:
            if (state_.CaptureStage == 1) {
                capturedEquipmentId_ = value;
                state_.CaptureStep = 2;
            }
            // EiShown 0 means the ID field is due an update; 3 marks it shown, so later EI answers
            // leave the field alone until EiShown is reset.
            if (state_.EiShown == 0) {
                hooks().showEquipmentId(hex2(static_cast<unsigned>(value)));
                state_.EiShown = 3;
            }
            break;
        case IdxMD:
            hooks().moduleModeAnswered(value);
            break;
        case IdxRS:
            hooks().levelMeasured(value, true);
            break;
        case IdxRA: {
            // RA sends the level without its sign: value 90 becomes -90, shown as ">Noise level:
            // -90dBm" on the terminal page.
            const int level = -value;
            if (views_.screen &&
                state_.ScreenContext.load(std::memory_order_relaxed) == ContextTerminal) {
                views_.screen->ScreenWrite(u">Noise level: " + decimal(level) + u"dBm\r\n");
            }
            hooks().levelMeasured(level, false);
            break;
        }
        case IdxIR:
            platform_.beep();
            if (views_.screen) views_.screen->ScreenWrite(u">Can not transmit the data.\r\n");
            break;
        case IdxRT:
            // RT and SN answers only call WaitTime; their value is not used.
            platform_.WaitTime(200);
            break;
        case IdxSN:
            platform_.WaitTime(100);
            break;
        default:
            break;
    }
}

void ResponseParser::captureStep() {
    // Step 0 resets the stage to 0, step 1 saves the channel and opens stage 1 for EI, step 2
    // saves the ID and sets stage 3; each then parks at step 3, where nothing happens until a
    // lower step is set again.
    switch (state_.CaptureStep) {
        case 0:
            state_.CaptureStage = 0;
            state_.CaptureStep = 3;
            break;
        case 1:
            state_.SavedChannel = capturedChannel_;
            state_.CaptureStage = 1;
            state_.CaptureStep = 3;
            break;
        case 2:
            state_.SavedEquipmentId = capturedEquipmentId_;
            state_.CaptureStage = 3;
            state_.CaptureStep = 3;
            break;
        default:
            break;
    }
}

void ResponseParser::finishShortResponse(int valueLength) {
    // Every short answer ends here: the two-character value or UI's four characters are parsed,
    // dispatched by the index found in state 4, then the machine returns to state 0.
    FrameLength = ParseValue(frames.ResponseCode, ResponseValue, valueLength);
    DispatchResponse(frames.ResponseIndex, FrameLength);
    ResponseValue.clear();
    state_.UserCommandPending = 0;
    queue_.ResponseDone = 1;
    ParserState = 0;
}

void ResponseParser::countPacket() {
    // Packets are counted only on the arrival-rate sub-page.
    if (state_.ControlSubPage != SubPageArrivalRate) return;
    ++PacketCount;
    hooks().packetCounted(PacketCount);
}

// Reads the two length digits (states 12/13, 22/23, 30/31) and then parses them.
void ResponseParser::parserStep() {
    switch (ParserState) {
        case 0: {
            const char16_t c = ring_.ReadChar();
            FramePos = 0;
            frames.ResponseCode.clear();
            // Any character other than '*' is dropped, one per pass, so noise between answers is
            // skipped.
            ParserState = c == u'*' ? 1 : 0;
            break;
        }
        case 1:
        case 2:
            frames.ResponseCode.push_back(ring_.ReadChar());
            ++ParserState;
            break;
        case 3:
            // A missing '=' discards the code and restarts the hunt for '*'.
            ParserState = ring_.ReadChar() == u'=' ? 4 : 0;
            break;
        case 4: {
            // State 4 reads no character; it picks the branch: DS 10, DR 12, DC 20, PR 30, UI 40,
            // RC 50, an unknown code back to 0, any other known code 90 for a two-character value.
            frames.ResponseIndex = FindResponseCode(frames.ResponseCode);
            switch (frames.ResponseIndex) {
                case IdxDS:
                    ParserState = 10;
                    break;
                case IdxDR:
                    ParserState = 12;
                    break;
                case IdxDC:
                    ParserState = 20;
                    break;
                case IdxPR:
                    ParserState = 30;
                    break;
                case IdxUI:
                    ParserState = 40;
                    ResponseValue.clear();
                    break;
                case IdxRC:
                    ParserState = 50;
                    break;
                case kUnknown:
                    ParserState = 0;
                    break;
                default:
                    ParserState = 90;
                    ResponseValue.clear();
                    break;
            }
            break;
        }
        case 10:
        case 11:
            // DS first stores its two-character signal level, then continues into the DR length
            // states 12 to 14.
            frames.DsHeader[ParserState - 10] = ring_.ReadChar();
            ++ParserState;
            break;
        case 12:
        case 22:
        case 30:
            ResponseValue = Text(1, ring_.ReadChar());
            ++ParserState;
            break;
        case 13:
        case 23:
        case 31:
            ResponseValue.push_back(ring_.ReadChar());
            ++ParserState;
            break;
        case 14:
        case 24:
        case 32:
            // The two length characters go through ParseValue; in the hex case "0A" gives a body
            // of 10 bytes and at most "FF", 255, which fits each body buffer.
            FrameLength = ParseValue(frames.ResponseCode, ResponseValue, 2);
            FramePos = 0;
            ResponseValue.clear();
            ++ParserState;
            break;
        case 15:
            frameStepDsDr();
            break;
        case 20:
        case 21:
            // DC skips two characters before its length.
            ring_.ReadChar();
            ++ParserState;
            break;
        case 25:
            frameStepDc();
            break;
        case 26:
            // State 26 reads nothing, so a DC answer costs one extra pass before the next '*' is
            // sought.
            ParserState = 0;
            break;
        case 33:
            frameStepPr();
            break;
        case 40:
        case 41:
        case 42:
        case 43:
            ResponseValue.push_back(ring_.ReadChar());
            ++ParserState;
            break;
        case 44:
            finishShortResponse(4);
            break;
        case 50:
            // RC has no length field; its body is always 80 characters.
            FrameLength = 80;
            FramePos = 0;
            ResponseValue.clear();
            ParserState = 51;
            break;
        case 51:
            frameStepRc();
            break;
        case 90:
        case 91:
            ResponseValue.push_back(ring_.ReadChar());
            ++ParserState;
            break;
        case 92:
            finishShortResponse(2);
            break;
        default:
            ParserState = 0;
            break;
    }
}

void ResponseParser::frameStepDsDr() {
    if (FrameLength > 0) {
        // One character per pass, keeping only its low 8 bits; FramePos stays below FrameLength,
        // so it stays inside the buffer.
        frames.DataFrameBuf[static_cast<std::size_t>(FramePos)] = ring_.ReadChar() & 0xFF;
        if (++FramePos < FrameLength) return;
        hooks().stopIntervalTimer();
        FramePos = 0;
        hooks().HandleDataFrame(frames, FrameLength);
        ParserState = 0;
        state_.UserCommandPending = 0;
        queue_.ResponseDone = 1;
        countPacket();
        return;
    }
    // An empty frame is an acknowledgement; on the arrival-rate page also a packet.
    if (state_.ControlSubPage == SubPageArrivalRate) {
        hooks().stopIntervalTimer();
        queue_.ResponseDone = 1;
        countPacket();
    }
    // AckReceived and the ack lamp are set only here, for an empty DS or DR frame while a FileAck
    // is awaited, never for a frame with a body.
    if (state_.RequestKind == RequestKind::FileAck) {
        queue_.AckReceived = 1;
        if (views_.lamps) views_.lamps->ackLamp(true);
    }
    // ResponseDone is set for an empty frame only by the arrival-rate branch above.
    ParserState = 0;
    state_.UserCommandPending = 0;
}

void ResponseParser::frameStepDc() {
    if (FrameLength > 0) {
        frames.DcFrameBuf[static_cast<std::size_t>(FramePos)] = ring_.ReadChar() & 0xFF;
        if (++FramePos < FrameLength) return;
        FramePos = 0;
        // After a DC body the machine goes to state 26, not straight to 0.
        hooks().HandleDataFrame(frames, FrameLength);
        state_.UserCommandPending = 0;
        queue_.ResponseDone = 1;
        ParserState = 26;
        return;
    }
    // An empty DC frame calls no hook and leaves ResponseDone unchanged.
    ParserState = 0;
    state_.UserCommandPending = 0;
}

void ResponseParser::frameStepPr() {
    if (FrameLength > 0) {
        frames.PrFrameBuf[static_cast<std::size_t>(FramePos)] = ring_.ReadChar() & 0xFF;
        if (++FramePos < FrameLength) return;
        FramePos = 0;
        hooks().HandleDataFrame(frames, FrameLength);
        ParserState = 0;
        state_.UserCommandPending = 0;
        queue_.ResponseDone = 1;
        return;
    }
    // An empty PR frame still reaches HandleDataFrame with length 0, unlike empty DS, DR and DC
    // frames, but ResponseDone is not set.
    hooks().HandleDataFrame(frames, 0);
    ParserState = 0;
    state_.UserCommandPending = 0;
}

void ResponseParser::frameStepRc() {
    frames.DataFrameBuf[static_cast<std::size_t>(FramePos)] = ring_.ReadChar() & 0xFF;
    // The count is fixed at 80 and does not use FrameLength, which state 50 set to the same value.
    if (++FramePos < 80) return;
    FramePos = 0;
    hooks().HandleDataFrame(frames, 80);
    ParserState = 0;
    state_.UserCommandPending = 0;
    queue_.ResponseDone = 1;
}

}  // namespace zq2
