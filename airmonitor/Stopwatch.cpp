/*
 * Keeps the start time from the platform clock and, while running, recomputes elapsed time from it
 * on each refresh timer tick, so late ticks do not add up. halt freezes elapsedMs_ and shows it;
 * start resets the count to zero and restarts the timer.
 */
#include "airmonitor/Stopwatch.h"

#include <cstdio>

namespace zq2 {

Stopwatch::Stopwatch(Platform& platform, StopwatchView& view) : platform_(platform), view_(view) {
    refresh_ = platform_.createTimer([this] { show(); });
    view_.showSwitch(true);
    start();
}

Text Stopwatch::elapsedText(std::int64_t ms) {
    const long long s = ms < 0 ? 0 : ms / 1000;
    char buf[32];
    // Hours are not wrapped: 3,725,000 ms gives 1:02:05.
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return fromUtf8(buf);
}

void Stopwatch::switchChanged(bool on) {
    if (on) {
        start();
    } else {
        halt();
    }
}

void Stopwatch::counterClicked() {
    halt();
    view_.showSwitch(false);
}

void Stopwatch::start() {
    running_ = true;
    startMs_ = platform_.nowMs();
    elapsedMs_ = 0;
    view_.setElapsedColour(kStopwatchRunning);
    show();
    platform_.startTimer(refresh_, kRefreshMs);
}

void Stopwatch::halt() {
    // The clock is read only while running, so halting twice keeps the first total.
    if (running_) elapsedMs_ = platform_.nowMs() - startMs_;
    running_ = false;
    platform_.stopTimer(refresh_);
    view_.setElapsedColour(kStopwatchStopped);
    view_.showElapsed(elapsedText(elapsedMs_));
}

void Stopwatch::show() {
    if (running_) elapsedMs_ = platform_.nowMs() - startMs_;
    view_.showElapsed(elapsedText(elapsedMs_));
}

}  // namespace zq2
