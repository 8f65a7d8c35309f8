#pragma once
// The port thread's hand-over to the UI thread: what the port's events must show (echo
// text, lamps, error lines) runs on the UI thread in the order it was handed over. The
// queue is lock-free; the UI thread works on it in slices of a few milliseconds, so a
// burst of received data never keeps input and painting waiting.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/Platform.h"

namespace zq2 {

class HandOver {
public:
    static constexpr std::int64_t kSliceMs = 4;

    explicit HandOver(Platform& platform);
    ~HandOver();
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // Any thread: fn runs on the UI thread after everything handed over before it.
    void post(std::function<void()> fn);
    // UI thread: something handed over has not run yet.
    bool waiting() const;

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;  // shared with the posted drains, which may outlive us
};

}  // namespace zq2
