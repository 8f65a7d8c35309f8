// Received-byte throughput of PosixSerialPort: 10 MB written into the master side of a
// pseudo-terminal pair reach a single-producer, single-consumer ring through the port's
// event thread (received event, read), and the benchmark thread drains the ring.
// Counters: bytes per second, CPU time per megabyte of the port's event thread and of
// the whole process (which includes the writer playing the module).

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

#include "link/PosixSerialPort.h"

namespace zq2 {
namespace {

constexpr std::size_t kTotal = 10u << 20;
constexpr double kMegabyte = 1 << 20;

// Lock-free single-producer, single-consumer ring of received characters.
class Ring {
public:
    explicit Ring(std::size_t slots) : slots_(slots) {}

    std::size_t space() const {
        return slots_.size() - 1 -
               (write_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
    }
    void push(const Text& text) {
        std::size_t w = write_.load(std::memory_order_relaxed);
        for (char16_t c : text)
            slots_[w++ % slots_.size()] = c;
        write_.store(w, std::memory_order_release);
    }
    // Takes everything waiting; checks it against the sent pattern.
    std::size_t drain(std::size_t expectedStart, bool* intact) {
        std::size_t r = read_.load(std::memory_order_relaxed);
        std::size_t w = write_.load(std::memory_order_acquire);
        for (std::size_t i = r; i < w; ++i)
            if (slots_[i % slots_.size()] != ((expectedStart + i - r) & 0xFF)) *intact = false;
        read_.store(w, std::memory_order_release);
        return w - r;
    }

private:
    std::vector<char16_t> slots_;
    std::atomic<std::size_t> write_{0};
    std::atomic<std::size_t> read_{0};
};

// The receive intake: reads what fits into the ring (the rest waits in the driver).
class Intake : public SerialPortEvents {
public:
    Intake(SerialPort& port, Ring& ring) : port_(port), ring_(ring) {}
    void onReceived(std::size_t count) override {
        std::size_t n = std::min(count, ring_.space());
        if (n > 0) ring_.push(port_.read(n));
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        threadCpuNs = t.tv_sec * 1'000'000'000LL + t.tv_nsec;
    }
    void onTxEmpty() override {}
    void onCtsChanged(bool) override {}
    void onDsrChanged(bool) override {}
    void onLineError(unsigned) override {}

    std::atomic<long long> threadCpuNs{0};  // event thread's CPU time at its last event

private:
    SerialPort& port_;
    Ring& ring_;
};

double processCpuNs() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e9 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e3;
}

void BM_PtyThroughput(benchmark::State& state) {
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    termios t{};
    ::tcgetattr(master, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(master, TCSANOW, &t);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    Ring ring(64 * 1024);
    PosixSerialPort port;
    Intake intake(port, ring);
    port.setEvents(&intake);
    PortSettings settings;
    settings.port = name;
    settings.baudRate = 115200;
    if (OpenResult r = port.open(settings); !r) {
        state.SkipWithError(r.reason.c_str());
        return;
    }

    std::string pattern(4096 + 256, '\0');
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<char>(i & 0xFF);

    bool intact = true;
    double portCpuNs = 0;
    double processNs = 0;
    for (auto _ : state) {
        const long long threadStart = intake.threadCpuNs.load();
        const double processStart = processCpuNs();
        std::size_t sent = 0;
        std::size_t consumed = 0;
        while (consumed < kTotal) {
            if (sent < kTotal) {
                std::size_t chunk = std::min<std::size_t>(4096, kTotal - sent);
                ssize_t n = ::write(master, pattern.data() + (sent & 0xFF), chunk);
                if (n > 0) sent += static_cast<std::size_t>(n);
            }
            std::size_t got = ring.drain(consumed, &intact);
            consumed += got;
            if (got == 0) {
                pollfd p{master, POLLOUT, 0};
                ::poll(&p, 1, sent < kTotal ? 1 : 0);
            }
        }
        portCpuNs += static_cast<double>(intake.threadCpuNs.load() - threadStart);
        processNs += processCpuNs() - processStart;
    }
    port.close();
    ::close(master);
    ::close(slave);
    if (!intact) state.SkipWithError("received bytes differ from the sent ones");

    const double megabytes = static_cast<double>(state.iterations()) * kTotal / kMegabyte;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
    state.counters["port_cpu_ms_per_MB"] = portCpuNs / 1e6 / megabytes;
    state.counters["process_cpu_ms_per_MB"] = processNs / 1e6 / megabytes;
}

BENCHMARK(BM_PtyThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zq2
