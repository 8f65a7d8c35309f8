#pragma once
// Services of the desktop the core needs: window timers, the message-pumping
// wait, the beep, message boxes, hand-over to the UI thread and the clock.
// The program implements it with the toolkit; tests use FakePlatform on virtual time.

#include <cstdint>
#include <functional>

#include "base/Text.h"

namespace zq2 {

using TimerId = int;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageResult { Ok, Cancel, Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // Window timers: created once, then started and stopped; ticks run on the UI thread.
    virtual TimerId createTimer(std::function<void()> onTick) = 0;
    virtual void startTimer(TimerId id, int intervalMs, bool singleShot = false) = 0;
    virtual void stopTimer(TimerId id) = 0;
    virtual bool timerActive(TimerId id) const = 0;
    virtual int timerInterval(TimerId id) const = 0;

    // Waits until the clock has advanced by ms, processing window messages but never
    // the idle pass (received bytes keep arriving in the ring buffer). Returns true.
    virtual bool WaitTime(int ms) = 0;

    // Exclamation beep.
    virtual void beep() = 0;
    virtual MessageResult messageBox(const Text& text, const Text& caption = Text(),
                                     MessageButtons buttons = MessageButtons::Ok,
                                     MessageIcon icon = MessageIcon::None) = 0;

    // Thread-safe: runs fn on the UI thread, in the order of posting.
    virtual void post(std::function<void()> fn) = 0;
    // Thread-safe: makes the UI event loop run its idle pass again soon.
    virtual void wakeUp() = 0;

    // Monotonic milliseconds.
    virtual std::int64_t nowMs() const = 0;
};

}  // namespace zq2
