// Idle-pass throughput: characters parsed per second on a realistic transcript
// (short answers, DR and DS frames, an RC frame, noise between lines).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/NullPort.h"
#include "protocol/ProtocolEngine.h"

namespace {

using namespace zq2;

// Platform whose timers never fire, posts are dropped, waits return true at once and the clock
// stays at 0, so the passes do no toolkit work.
class NullPlatform : public Platform {
public:
    TimerId createTimer(std::function<void()>) override { return 1; }
    void startTimer(TimerId, int, bool) override {}
    void stopTimer(TimerId) override {}
    bool timerActive(TimerId) const override { return false; }
    int timerInterval(TimerId) const override { return 0; }
    bool WaitTime(int) override { return true; }
    void beep() override {}
    MessageResult messageBox(const Text&, const Text&, MessageButtons, MessageIcon) override {
        return MessageResult::Ok;
    }
    void post(std::function<void()>) override {}
    void wakeUp() override {}
    std::int64_t nowMs() const override { return 0; }
};

using bench::NullPort;

// Plain ASCII, so widening each char to char16_t gives what bytesToText would.
std::u16string transcript() {
    std::string t;
    t += "*MD=CD\r\n*CH=07\r\n*EI=01\r\n*GI=00\r\n*DI=02\r\n*UI=0000\r\n*RT=NA\r\n";
    t += "noise between lines\r\n";
    t += "*DR=10" + std::string("0123456789ABCDEF") + "\r\n";
    t += "*DS=5A20" + std::string(32, 'x') + "\r\n";
    t += "*RC=";
    for (int i = 0; i < 40; ++i)
        t += "6E";
    t += "\r\n*DR=00\r\n*CS=EN\r\n*RA=6E\r\n*DT=05\r\n";
    return std::u16string(t.begin(), t.end());
}

void BM_ProtocolPass(benchmark::State& bench) {
    SharedState state;
    NullPlatform platform;
    NullPort port;
    ProtocolEngine engine(state, platform, port);
    // The engine expects no particular answer and sits on the command-issue sub-page, instead of
    // the Startup request SharedState starts with.
    state.ControlSubPage = SubPageCommandIssue;
    state.RequestKind = RequestKind::None;
    const std::u16string t = transcript();
    std::int64_t chars = 0;
    for (auto _ : bench) {
        std::size_t offset = 0;
        while (offset < t.size()) {
            // write returns how many characters the ring took; when it is full the rest is offered
            // again after the ring has been drained.
            offset += engine.ring.write(t.data() + offset, t.size() - offset);
            // Passes repeat until the ring is empty, so each chunk is consumed before the next is
            // written.
            while (engine.ring.RingCount() > 0)
                engine.ProtocolPass();
        }
        // The steps that consume nothing still need a pass each.
        engine.ProtocolPass();
        // Every transcript character counts once per iteration, so the rate is characters per
        // second.
        chars += static_cast<std::int64_t>(t.size());
    }
    bench.counters["chars_per_second"] =
        benchmark::Counter(static_cast<double>(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProtocolPass);

}  // namespace
