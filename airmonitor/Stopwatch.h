#pragma once
// The elapsed-time counter of the top panel and its switch: running from start-up,
// reset and started by the switch, stopped by the switch or by a click on the counter.

#include "airmonitor/GraphColors.h"
#include "base/Platform.h"
#include "base/Text.h"

namespace zq2 {

inline constexpr char16_t kStopwatchHint[] = u"ｶｳﾝﾀｰ：　ｸﾘｯｸすると停止します。";
inline constexpr char16_t kStopwatchSwitchHint[] = u"時間測定を開始/停止します。";
inline constexpr Colour kStopwatchRunning = 16776960;  // cyan
inline constexpr Colour kStopwatchStopped = 255;       // red

class StopwatchView {
public:
    virtual ~StopwatchView() = default;
    virtual void showElapsed(const Text& hms) = 0;
    virtual void setElapsedColour(Colour colour) = 0;
    // The switch's state; its action does not run.
    virtual void showSwitch(bool on) = 0;
};

class Stopwatch {
public:
    static constexpr int kRefreshMs = 200;

    Stopwatch(Platform& platform, StopwatchView& view);
    void switchChanged(bool on);
    void counterClicked();
    bool running() const { return running_; }
    // "H:MM:SS" of whole seconds.
    static Text elapsedText(std::int64_t ms);

private:
    void start();
    void halt();
    void show();

    Platform& platform_;
    StopwatchView& view_;
    bool running_ = false;
    std::int64_t startMs_ = 0;
    std::int64_t elapsedMs_ = 0;
    TimerId refresh_;
};

}  // namespace zq2
