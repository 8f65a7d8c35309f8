// The terminal screen fed a recorded stream of 80-column lines through the port thread's
// hand-over, as received text reaches it: CPU per second of stream at 25.6 kB/s and
// 1.92 kB/s (goals 2 % and 0.5 % of a core), idle, and the longest event-loop stall
// during a 20 MB burst (goal 100 ms) with the memory before and after.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/PortSwitch.h"
#include "base/QtPlatform.h"
#include "console/Terminal.h"
#include "console/TerminalWidget.h"
#include "protocol/CommandQueue.h"
#include "protocol/HandOver.h"

namespace {

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double rssMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4096.0 / (1024 * 1024);
}

// A recorded answer stream: 78 characters and CR LF per line.
const zq2::Text& stream() {
    static const zq2::Text text = [] {
        zq2::Text t;
        for (int i = 0; t.size() < 64 * 1024; ++i) {
            zq2::Text line = u"*DR=" + zq2::Text(1, u'0' + i % 10);
            while (line.size() < 78)
                line += static_cast<char16_t>(u'A' + (line.size() * 7 + i) % 26);
            t += line + u"\r\n";
        }
        return t;
    }();
    return text;
}

struct Rig {
    Rig() {
        widget.bind(&terminal);
        widget.resize(500, 600);
        widget.show();
        QApplication::processEvents();
    }
    zq2::SharedState state;
    zq2::QtPlatform platform;
    zq2::PortSwitch port{nullptr};
    zq2::CommandQueue queue{state, port};
    zq2::TerminalWidget widget;
    zq2::Terminal terminal{state, queue, port, widget};
    zq2::HandOver handOver{platform};
};

void runLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One iteration is one second of stream, written by a port thread every 10 ms.
void BM_TerminalStream(benchmark::State& state) {
    Rig rig;
    const auto bytesPerSecond = static_cast<std::size_t>(state.range(0));
    std::size_t offset = 0;
    double cpuTotal = 0;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        const double cpu0 = cpuMs();
        std::thread port([&] {
            auto next = std::chrono::steady_clock::now();
            std::size_t owed = 0;
            for (int tick = 0; tick < 100 && !stop; ++tick) {
                next += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(next);
                owed += bytesPerSecond;
                const std::size_t n = owed / 100;
                owed %= 100;
                if (n == 0) continue;
                zq2::Text chunk;
                for (std::size_t i = 0; i < n; ++i)
                    chunk += stream()[(offset + i) % stream().size()];
                offset += n;
                rig.handOver.post([&rig, chunk] { rig.terminal.ScreenWrite(chunk); });
            }
        });
        runLoopFor(1000);
        stop = true;
        port.join();
        cpuTotal += cpuMs() - cpu0;
    }
    const double perSecond = cpuTotal / static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_stream_s"] = perSecond;
    state.counters["cpu_percent"] = perSecond / 10.0;
}
BENCHMARK(BM_TerminalStream)
    ->Arg(25600)
    ->Arg(1920)
    ->Arg(0)  // idle
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// 20 MB written by the port thread as fast as it can; a 1 ms timer on the UI thread
// measures the longest gap between its ticks.
void BM_TerminalBurst(benchmark::State& state) {
    Rig rig;
    constexpr std::size_t kBurst = 20u << 20;
    constexpr std::size_t kChunk = 4096;
    double longestStall = 0, rssBefore = 0, rssPeak = 0, rssAfter = 0;
    for (auto _ : state) {
        runLoopFor(200);
        rssBefore = rssMb();
        rssPeak = rssBefore;
        std::atomic<std::size_t> shown{0};
        std::thread port([&] {
            for (std::size_t sent = 0; sent < kBurst; sent += kChunk) {
                zq2::Text chunk(stream().data() + sent % (stream().size() - kChunk), kChunk);
                rig.handOver.post([&rig, &shown, chunk] {
                    rig.terminal.ScreenWrite(chunk);
                    shown += chunk.size();
                });
            }
        });
        QElapsedTimer gap;
        gap.start();
        double longest = 0;
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(gap.nsecsElapsed()) / 1e6);
            gap.restart();
            rssPeak = std::max(rssPeak, rssMb());
            if (shown == kBurst) loop.quit();
        });
        tick.start();
        loop.exec();
        port.join();
        runLoopFor(500);
        rssAfter = rssMb();
        longestStall = std::max(longestStall, longest);
    }
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["rss_before_mb"] = rssBefore;
    state.counters["rss_peak_mb"] = rssPeak;
    state.counters["rss_after_mb"] = rssAfter;
}
BENCHMARK(BM_TerminalBurst)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
