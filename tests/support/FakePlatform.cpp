/*
 * Runs timers and posted closures on a virtual millisecond clock. advance moves the clock toward a
 * target, first draining posted closures and then firing the earliest due timer, and repeats this
 * until no active timer is due by the target. WaitTime records its argument, calls onWait, and
 * then advances by the same amount. post and runPosted share one mutex, so other threads may post
 * while the test thread runs the queue.
 */
#include "support/FakePlatform.h"

#include <limits>

namespace zq2::test {

TimerId FakePlatform::createTimer(std::function<void()> onTick) {
    // Ids start at 1, so advance can use 0 to mean that no timer is due.
    TimerId id = next_++;
    timers_[id].onTick = std::move(onTick);
    return id;
}

void FakePlatform::startTimer(TimerId id, int intervalMs, bool singleShot) {
    Timer& t = timers_.at(id);
    t.interval = intervalMs;
    t.singleShot = singleShot;
    t.active = true;
    // An unknown id makes at throw. Restarting a timer replaces its due time with now plus the new
    // interval.
    t.due = now_ + intervalMs;
}

void FakePlatform::stopTimer(TimerId id) {
    timers_.at(id).active = false;
}
bool FakePlatform::timerActive(TimerId id) const {
    return timers_.at(id).active;
}
int FakePlatform::timerInterval(TimerId id) const {
    return timers_.at(id).interval;
}

bool FakePlatform::WaitTime(int ms) {
    waits.push_back(ms);
    if (onWait) onWait(ms);
    advance(ms);
    return true;
}

MessageResult FakePlatform::messageBox(const Text& text, const Text& caption,
                                       MessageButtons buttons, MessageIcon icon) {
    messages.push_back({text, caption, buttons, icon});
    if (!answers.empty()) {
        MessageResult r = answers.front();
        answers.pop_front();
        return r;
    }
    // With no queued answer, Ok and OkCancel boxes return Ok and every other button set returns
    // Yes.
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
               ? MessageResult::Ok
               : MessageResult::Yes;
}

void FakePlatform::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

std::size_t FakePlatform::postedCount() const {
    std::lock_guard lock(postMutex_);
    return posted_.size();
}

int FakePlatform::runPosted() {
    int n = 0;
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(postMutex_);
            if (posted_.empty()) break;
            fn = std::move(posted_.front());
            posted_.pop_front();
        }
        fn();
        ++n;
    }
    return n;
}

void FakePlatform::advance(std::int64_t ms) {
    const std::int64_t end = now_ + ms;
    for (;;) {
        runPosted();
        // The earliest active timer due by the end; ties go to the lower id.
        TimerId best = 0;
        std::int64_t bestDue = std::numeric_limits<std::int64_t>::max();
        for (auto& [id, t] : timers_) {
            if (t.active && t.due <= end && t.due < bestDue) {
                best = id;
                bestDue = t.due;
            }
        }
        if (best == 0) break;
        // The clock never moves back: an overdue timer fires at the current time.
        if (bestDue > now_) now_ = bestDue;
        Timer& t = timers_.at(best);
        if (t.singleShot) {
            t.active = false;
        } else {
            // A repeating timer with interval 0 is pushed 1 ms ahead so advance ends. Started at
            // time 0, it fires at 0 through 5 during advance(5), six ticks.
            t.due = now_ + (t.interval > 0 ? t.interval : 1);
        }
        if (t.onTick) t.onTick();
    }
    // The clock reaches the target even when no timer fired.
    if (now_ < end) now_ = end;
}

}  // namespace zq2::test
