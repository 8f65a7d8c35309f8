/*
 * senderStep is called on each idle pass and sends at most one line per call. While a line-list
 * transfer is active it takes that path and nothing else. Otherwise it sends the highest filled
 * command slot once both the transmit flag and the response flag are up.
 */
#include "protocol/CommandQueue.h"

#include <algorithm>

#include "protocol/ReceiveIntake.h"

namespace zq2 {

void CommandQueue::CommandOut(std::initializer_list<Text> lines) {
    CommandOut(std::vector<Text>(lines));
}

void CommandQueue::CommandOut(const std::vector<Text>& lines) {
    // Lines beyond eight are dropped and unused slots are emptied. Example {A,B,C}: slots 1..3 get
    // A, B, C, and they go out as C, B, A.
    const int count = std::min<int>(static_cast<int>(lines.size()), kSlots);
    for (int i = 1; i <= kSlots; ++i)
        CommandSlots[i] = i <= count ? lines[i - 1] : Text();
    PendingCommands = count;
}

void CommandQueue::releaseFlags() {
    state_.TxDone.store(1, std::memory_order_relaxed);
    ResponseDone = 1;
}

void CommandQueue::startLineList(std::vector<Text> lines) {
    SendLines = std::move(lines);
    SendLineIndex = 0;
    LineSendActive = 1;
}

void CommandQueue::senderStep() {
    if (LineSendActive == 1) {
        sendNextTransferLine();
        return;  // the command queue waits while a transfer runs
    }
    if (state_.OperatingMode.load(std::memory_order_relaxed) != ModeCommand) {
        // Outside command mode ResponseDone is raised on every pass, so only TxDone paces the
        // sending.
        ResponseDone = 1;  // no answers come in text and binary mode
    }
    if (ResponseDone == 1 && state_.TxDone.load(std::memory_order_acquire) == 1 &&
        PendingCommands > 0) {
        sendNextCommand();
    }
}

void CommandQueue::sendNextTransferLine() {
    // A line goes out only when the previous one has left the port, been answered and been
    // acknowledged. Each send lowers all three flags.
    if (ResponseDone != 1 || state_.TxDone.load(std::memory_order_acquire) != 1 ||
        AckReceived != 1) {
        return;
    }
    if (SendLineIndex < SendLineCount()) {
        if (lamps_) lamps_->sendLampRed();
        ResponseDone = 0;
        state_.TxDone.store(0, std::memory_order_release);
        AckReceived = 0;
        port_.write(SendLines[SendLineIndex]);
        ++SendLineIndex;
    } else {
        // The pass after the last line has gone out ends the transfer, so the command queue takes
        // over on the following pass.
        SendLineIndex = 0;
        LineSendActive = 0;
    }
    if (state_.RequestKind == RequestKind::FileAck && lamps_) lamps_->ackLamp(false);
}

void CommandQueue::sendNextCommand() {
    ResponseDone = 0;
    // Cleared before the write, so the transmit-empty event of this line leaves it at 1.
    state_.TxDone.store(0, std::memory_order_release);
    // CR LF is appended here, and LastSentLine keeps that terminated form. In hex screen mode the
    // echo on the terminal is a hex dump instead.
    LastSentLine = CommandSlots[PendingCommands] + u"\r\n";
    if (screen_ && state_.ScreenContext.load(std::memory_order_relaxed) == ContextTerminal) {
        if (state_.ScreenMode.load(std::memory_order_relaxed) == ScreenModeHex) {
            screen_->ScreenWrite(hexDump(LastSentLine) + u"\r\n");
        } else {
            screen_->ScreenWrite(LastSentLine);
        }
    }
    port_.write(LastSentLine);
    --PendingCommands;
}

}  // namespace zq2
