/*
 * Drives the design kit's two I/O boards through DesignKitView. Output lamps toggled by clicks
 * form each board's output byte. The send toggles decide which boards a periodic poll serves, and
 * each poll tick queues a select command and a data line. Each frame passed to showBoard restarts
 * that board's timeout timer, and when the timer expires the board is blanked. Changing either
 * spinner first switches both toggles off, which stops the poll.
 */
#include "samples/DesignKit.h"

#include "base/Text.h"

namespace zq2 {

DesignKit::DesignKit(SharedState& state, Platform& platform, CommandQueue& queue,
                     DesignKitView& view)
    : state_(state), platform_(platform), queue_(queue), view_(view) {
    pollTimer_ = platform_.createTimer([this] { pollTick(); });
    for (int board = 1; board <= kBoardCount; ++board) {
        // Each board has its own timer, which captures its board number, so a silent board is
        // blanked without touching the other.
        timeoutTimers_[index(board)] = platform_.createTimer([this, board] { resetBoard(board); });
    }
}

void DesignKit::entered() {
    state_.ScreenContext = ContextDesignKit;
    platform_.beep();
    platform_.messageBox(kDesignKitEntryMessage);
    initialiseLinkParameters();
}

void DesignKit::initialiseLinkParameters() {
    queue_.ResponseDone = 1;
    // The queue sends the last of a batch first: "@RTNA" goes out first, "@CH.." last.
    queue_.CommandOut({u"@CH" + hex2(static_cast<unsigned>(state_.MinCh)), u"@DI01", u"@GI00",
                       u"@UI0000,5D3A", u"@EI01", u"@RTNA"});
}

void DesignKit::outputLampClicked(int board, int bit) {
    // Only the bit is checked here; any board number other than 2 lands on board 1 through index.
    if (bit < 0 || bit > 7) return;
    bool& lamp = outputs_[index(board)][static_cast<std::size_t>(bit)];
    lamp = !lamp;
    view_.showOutputLamp(board, bit, lamp);
}

std::uint8_t DesignKit::outputByte(int board) const {
    unsigned byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // Example: with lamps RB0 and RB3 on, bits 0 and 3 stay clear, giving 0xF6; with no lamp
        // on, the byte is 0xFF.
        if (!outputs_[index(board)][static_cast<std::size_t>(bit)]) byte |= 1u << bit;
    }
    return static_cast<std::uint8_t>(byte);
}

int DesignKit::IoSendMode() const {
    // Toggle 1 alone gives 1, toggle 2 alone gives 2, both give 3 and neither gives 0.
    return (toggles_[0] ? 1 : 0) + (toggles_[1] ? 2 : 0);
}

void DesignKit::sendToggleChanged(int board, bool on) {
    toggles_[index(board)] = on;
    view_.showSendToggle(board, on);
    // A running file transfer is abandoned.
    queue_.SendLineIndex = 0;
    queue_.LineSendActive = 0;
    applySendMode();
    const int mode = IoSendMode();
    // Both cases mean this board's own toggle is now off, so switching a board off blanks only
    // that board.
    const bool resetThis = board == 1 ? (mode == 0 || mode == 2) : (mode == 0 || mode == 1);
    if (resetThis) resetBoard(board);
}

void DesignKit::applySendMode() {
    if (IoSendMode() == 0) {
        platform_.stopTimer(pollTimer_);
    } else if (!platform_.timerActive(pollTimer_)) {
        platform_.startTimer(pollTimer_, pollMs_);
    }
}

void DesignKit::pollTick() {
    int board = 0;
    switch (IoSendMode()) {
        case 1:
            board = 1;
            break;
        case 2:
            board = 2;
            break;
        case 3:
            // With both boards on, the ticks alternate; the flag starts false, so the first such
            // tick serves board 2.
            board = PollBoard1Next ? 1 : 2;
            PollBoard1Next = !PollBoard1Next;
            break;
        default:
            return;
    }
    const Text data = u"@DT01" + Text(1, static_cast<char16_t>(outputByte(board)));
    // Sent in the order "@DI0x", then the data line.
    queue_.CommandOut({data, board == 1 ? u"@DI02" : u"@DI03"});
}

void DesignKit::switchTogglesOff() {
    for (int board = 1; board <= kBoardCount; ++board) {
        // Going through sendToggleChanged resets each board and, once both are off, stops the
        // poll.
        if (toggles_[index(board)]) sendToggleChanged(board, false);
    }
}

void DesignKit::pollingTimeChanged(int ms) {
    switchTogglesOff();
    platform_.stopTimer(pollTimer_);
    // The new period is used the next time a toggle starts the poll.
    pollMs_ = ms;
}

void DesignKit::timeoutChanged(int ms) {
    switchTogglesOff();
    for (TimerId timer : timeoutTimers_)
        platform_.stopTimer(timer);
    // The new timeout applies from the next frame, when showBoard restarts the board's timer.
    timeoutMs_ = ms;
}

void DesignKit::resetBoard(int board) {
    view_.resetBoard(board);
}

void DesignKit::showBoard(int board, std::uint8_t inputsOn, int analogue1, int analogue2) {
    if (board != 1 && board != 2) return;
    // Restarting keeps the timer periodic: a board that stays silent is blanked again at
    // every further expiry.
    platform_.startTimer(timeoutTimers_[index(board)], timeoutMs_);
    view_.showBoard(board, inputsOn, analogue1, analogue2);
}

}  // namespace zq2
