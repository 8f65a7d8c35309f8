#pragma once
// Platform on virtual time: advance(ms) fires due timers in time order, WaitTime
// moves the clock, beeps and message boxes are recorded, posts run on demand.

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "base/Platform.h"

namespace zq2::test {

class FakePlatform : public Platform {
public:
    struct Message {
        Text text;
        Text caption;
        MessageButtons buttons;
        MessageIcon icon;
    };

    TimerId createTimer(std::function<void()> onTick) override;
    void startTimer(TimerId id, int intervalMs, bool singleShot = false) override;
    void stopTimer(TimerId id) override;
    bool timerActive(TimerId id) const override;
    int timerInterval(TimerId id) const override;
    bool WaitTime(int ms) override;
    void beep() override { ++beeps; }
    MessageResult messageBox(const Text& text, const Text& caption, MessageButtons buttons,
                             MessageIcon icon) override;
    void post(std::function<void()> fn) override;
    void wakeUp() override { ++wakeUps; }
    std::int64_t nowMs() const override { return now_; }

    // Moves virtual time forward, firing due timers in time order (posted closures
    // run first at each step, as the event loop would).
    void advance(std::int64_t ms);
    // Runs every posted closure, in order. Returns how many ran.
    int runPosted();
    std::size_t postedCount() const;

    int beeps = 0;
    int wakeUps = 0;
    std::vector<Message> messages;
    std::deque<MessageResult> answers;  // replies for the next message boxes; default Ok/Yes
    std::vector<int> waits;             // every WaitTime argument
    std::function<void(int)> onWait;    // called inside WaitTime (pump simulation)

private:
    struct Timer {
        std::function<void()> onTick;
        int interval = 0;
        bool active = false;
        bool singleShot = false;
        std::int64_t due = 0;
    };
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
    std::int64_t now_ = 0;
    mutable std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace zq2::test
