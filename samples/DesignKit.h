#pragma once
// The design kit's I/O boards: output lamps, the two send toggles and the poll that
// carries each board's output byte, the board frames shown on the page, the reception
// timeouts that blank a silent board, and the page's entry steps.

#include <array>
#include <cstdint>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "protocol/CommandQueue.h"
#include "protocol/DataFrameSinks.h"

namespace zq2 {

inline constexpr char16_t kDesignKitEntryMessage[] =
    u" ﾄﾚｰﾆﾝｸﾞﾎﾞｰﾄﾞを接続して下さい。ﾘﾝｸﾊﾟﾗﾒｰﾀを初期化します。 ";

inline constexpr int kBoardCount = 2;
inline constexpr int kPollDefaultMs = 150, kPollMinMs = 80, kPollMaxMs = 5000;
inline constexpr int kTimeoutDefaultMs = 1000, kTimeoutMinMs = 500, kTimeoutMaxMs = 10000;
inline constexpr int kKitSpinnerStep = 10;

// What the page shows; boards are numbered 1 and 2.
class DesignKitView {
public:
    virtual ~DesignKitView() = default;
    // Meters to 0 with neutral needles, maximum-hold marks cleared, input and Rx lamps off.
    virtual void resetBoard(int board) = 0;
    // Rx lamp of this board on and of the other off, needles cyan, meters and RD lamps set.
    virtual void showBoard(int board, std::uint8_t inputsOn, int analogue1, int analogue2) = 0;
    virtual void showSendToggle(int board, bool on) = 0;
    virtual void showOutputLamp(int board, int bit, bool on) = 0;
};

class DesignKit : public IoBoardSink {
public:
    DesignKit(SharedState& state, Platform& platform, CommandQueue& queue, DesignKitView& view);

    // The sub-page became current: ScreenContext, beep, message, link parameters.
    void entered();
    // "ﾘﾝｸﾊﾟﾗﾒｰﾀ初期化": the six commands of the entry, in the same order.
    void initialiseLinkParameters();

    void outputLampClicked(int board, int bit);
    void sendToggleChanged(int board, bool on);
    void pollingTimeChanged(int ms);
    void timeoutChanged(int ms);

    // Bit i is 0 when lamp RBi is on: the complement of the lamp states.
    std::uint8_t outputByte(int board) const;
    bool outputLamp(int board, int bit) const { return outputs_[index(board)][bit]; }
    bool sendToggle(int board) const { return toggles_[index(board)]; }
    int IoSendMode() const;
    bool pollRunning() const { return platform_.timerActive(pollTimer_); }
    int pollingTime() const { return pollMs_; }
    int timeout() const { return timeoutMs_; }

    // IoBoardSink
    int sendMode() const override { return IoSendMode(); }
    void showBoard(int board, std::uint8_t inputsOn, int analogue1, int analogue2) override;

private:
    static std::size_t index(int board) { return board == 2 ? 1 : 0; }
    void pollTick();
    void applySendMode();
    void resetBoard(int board);
    void switchTogglesOff();

    SharedState& state_;
    Platform& platform_;
    CommandQueue& queue_;
    DesignKitView& view_;
    std::array<std::array<bool, 8>, kBoardCount> outputs_{};
    std::array<bool, kBoardCount> toggles_{};
    bool PollBoard1Next = false;
    int pollMs_ = kPollDefaultMs;
    int timeoutMs_ = kTimeoutDefaultMs;
    TimerId pollTimer_;
    std::array<TimerId, kBoardCount> timeoutTimers_;
};

}  // namespace zq2
