#include "link/PosixSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>

#include "link/PortNames.h"
#include "link/PosixTty.h"

namespace zq2 {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How often modem lines and error counters are read when the driver has them.
constexpr int kStatusPollMs = 10;
// How long close() waits for an event handler that does not return.
constexpr auto kHandlerGrace = 2s;
// Longest wait in close() for queued output to leave.
constexpr std::int64_t kCloseDrainMaxNs = 1'000'000'000;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Time one character takes on the line: start, data, parity and stop bits.
std::int64_t charTimeNs(const PortSettings& s) {
    int bits =
        1 + s.dataBits + (s.parity == Parity::None ? 0 : 1) + (s.stopBits == StopBits::One ? 1 : 2);
    return s.baudRate > 0 ? 1'000'000'000LL * bits / s.baudRate : 0;
}

OpenResult openFailure(int err, const std::string& path, const char* hint = nullptr) {
    std::string reason = std::system_category().message(err) + " (" + path + ")";
    if (!hint) {
        switch (err) {
            case EACCES:
            case EPERM:
                hint =
                    "the user must be in the 'dialout' group (sudo usermod -aG dialout "
                    "$USER, then log in again)";
                break;
            case ENOENT:
            case ENODEV:
            case ENXIO:
                hint = "no such device; check the port name and the cable";
                break;
            case EBUSY:
                hint = "the port is busy, in use by another program";
                break;
            case ENOTTY:
                hint = "not a serial port";
                break;
            default:
                break;
        }
    }
    if (hint) reason += std::string(": ") + hint;
    return {false, reason};
}

}  // namespace

struct PosixSerialPort::Line {
    int fd = -1;
    int wakeFd = -1;
    SerialPortEvents* events = nullptr;
    bool modemLines = false;  // the driver reports CTS and DSR
    std::atomic<bool> stop{false};
    std::atomic<unsigned> writes{0};  // writes that put bytes into the output queue
    std::atomic<unsigned> aborts{0};
    std::atomic<std::uint64_t> bytesRead{0};
    std::atomic<std::int64_t> charNs{0};
    // When the output should have left, for drivers that cannot report their queue.
    std::atomic<std::int64_t> drainedAtNs{0};

    Line() = default;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() {
        if (fd >= 0) ::close(fd);
        if (wakeFd >= 0) ::close(wakeFd);
    }

    void wake() const {
        std::uint64_t one = 1;
        if (::write(wakeFd, &one, sizeof one) < 0) {
            // The counter is already non-zero: the thread wakes anyway.
        }
    }
};

PosixSerialPort::~PosixSerialPort() {
    close();
}

OpenResult PosixSerialPort::open(const PortSettings& settings) {
    close();
    settings_ = settings;
    settings_.port = systemPortName(settings.port);
    const std::string path = portDevicePath(settings_.port);
    if (path.empty()) return openFailure(ENOENT, path);

    auto line = std::make_shared<Line>();
    line->fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (line->fd < 0) return openFailure(errno, path);
    if (!::isatty(line->fd)) return openFailure(ENOTTY, path);
    // One user of a port at a time: a lock for programs that take one, exclusive mode
    // for the others.
    if (::flock(line->fd, LOCK_EX | LOCK_NB) != 0)
        return openFailure(errno == EWOULDBLOCK ? EBUSY : errno, path);
    ttySetExclusive(line->fd, true);
    if (int err = ttyApplySettings(line->fd, settings_)) {
        ttySetExclusive(line->fd, false);
        return openFailure(err, path, "the port does not take these settings");
    }
    ttySetDtr(line->fd, true);
    if (settings_.flowControl != FlowControl::Hardware) ttySetRts(line->fd, true);
    ModemLines lines;
    line->modemLines = !ttyUnsupported(ttyModemLines(line->fd, &lines));
    line->charNs = charTimeNs(settings_);
    line->events = events_;
    line->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (line->wakeFd < 0) {
        ttySetExclusive(line->fd, false);
        return openFailure(errno, path);
    }

    // The thread starts work once the port is fully set up: its handlers may use it.
    std::promise<void> go;
    std::promise<void> done;
    threadDone_ = done.get_future();
    line_ = line;
    try {
        thread_ = std::thread(&PosixSerialPort::eventLoop, line, go.get_future(), std::move(done));
    } catch (const std::system_error& e) {
        ttySetExclusive(line->fd, false);
        line_.reset();
        return openFailure(e.code().value(), path);
    }
    go.set_value();
    return {true, {}};
}

void PosixSerialPort::close() {
    if (!line_) return;
    Line& line = *line_;
    line.stop = true;
    line.wake();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();  // closed from an event handler: the thread ends after it
        } else if (threadDone_.wait_for(kHandlerGrace) == std::future_status::ready) {
            thread_.join();
        } else {
            thread_.detach();  // a handler is stuck: the thread releases the device later
        }
    }
    // Let queued output leave for as long as it needs (bounded), then drop what is left
    // so that closing the device does not wait on a stopped line.
    int queued = 0;
    if (ttyOutputQueue(line.fd, &queued) == 0 && queued > 0) {
        std::int64_t deadline =
            nowNs() + std::min(kCloseDrainMaxNs, queued * line.charNs.load() + 50'000'000);
        while (ttyOutputQueue(line.fd, &queued) == 0 && queued > 0 && nowNs() < deadline)
            ::poll(nullptr, 0, 2);
    }
    ttyFlush(line.fd, true, true);
    ttySetExclusive(line.fd, false);
    line_.reset();  // closes the device unless a detached thread still holds it
}

void PosixSerialPort::setSettings(const PortSettings& settings) {
    settings_ = settings;
    settings_.port = systemPortName(settings.port);
    if (!line_) return;
    ttyApplySettings(line_->fd, settings_);
    line_->charNs = charTimeNs(settings_);
}

void PosixSerialPort::setDtr(bool on) {
    if (line_) ttySetDtr(line_->fd, on);
}

void PosixSerialPort::setRts(bool on) {
    if (line_ && settings_.flowControl != FlowControl::Hardware) ttySetRts(line_->fd, on);
}

bool PosixSerialPort::cts() const {
    if (!line_) return false;
    if (!line_->modemLines) return true;
    ModemLines lines;
    return ttyModemLines(line_->fd, &lines) == 0 && lines.cts;
}

bool PosixSerialPort::dsr() const {
    if (!line_) return false;
    if (!line_->modemLines) return true;
    ModemLines lines;
    return ttyModemLines(line_->fd, &lines) == 0 && lines.dsr;
}

void PosixSerialPort::purge(bool input, bool output) {
    if (line_) ttyFlush(line_->fd, input, output);
}

void PosixSerialPort::abort() {
    if (!line_) return;
    ++line_->aborts;
    ttyFlush(line_->fd, false, true);
}

std::size_t PosixSerialPort::write(TextView text) {
    if (!line_ || text.empty()) return 0;
    Line& line = *line_;
    const std::string bytes = textToBytes(text);
    const unsigned abortsAtStart = line.aborts.load();
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(line.fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) break;
        // Output queue full (flow control holds the line): wait for room, up to the
        // write time-out, and stop early on abort.
        if (line.aborts.load() != abortsAtStart) break;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{line.fd, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 50)));
    }
    if (done > 0) {
        std::int64_t start = std::max(nowNs(), line.drainedAtNs.load());
        line.drainedAtNs = start + static_cast<std::int64_t>(done) * line.charNs.load();
        ++line.writes;
        line.wake();
    }
    return done;
}

Text PosixSerialPort::read(std::size_t max) {
    if (!line_ || max == 0) return {};
    std::string bytes(max, '\0');
    std::size_t got = 0;
    while (got < max) {
        ssize_t n = ::read(line_->fd, bytes.data() + got, max - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // nothing more waiting, or the device is gone
        }
    }
    bytes.resize(got);
    line_->bytesRead += got;
    return bytesToText(bytes);
}

// The event thread: waits on the device and the wake-up counter; reads modem lines and
// error counters every few milliseconds where the driver has them (their change cannot
// be waited for together with the data).
void PosixSerialPort::eventLoop(std::shared_ptr<Line> shared, std::future<void> go,
                                std::promise<void> done) {
    pthread_setname_np(pthread_self(), "zq2-port");
    go.wait();
    Line& line = *shared;
    const int fd = line.fd;
    auto emit = [&line](auto&& call) {
        if (line.events && !line.stop.load()) call(*line.events);
    };

    bool modemLines = line.modemLines;
    ModemLines modem{true, true};
    if (modemLines && ttyModemLines(fd, &modem) != 0) modemLines = false;
    TtyErrorCounts counts;
    bool errorCounts = ttyErrorCounts(fd, &counts) == 0;
    bool outputQueue = true;       // the driver reports its output queue
    bool transmitterState = true;  // ... and whether the shift register is empty
    unsigned txReported = line.writes.load();
    bool ioFailed = false;
    bool stalled = false;  // bytes reported but not read

    auto ioError = [&] {
        if (ioFailed) return;
        ioFailed = true;
        emit([](SerialPortEvents& e) { e.onLineError(LineErrorIo); });
    };

    while (!line.stop.load()) {
        int txWaitMs = -1;
        if (!ioFailed) {
            if (modemLines) {
                ModemLines now;
                int err = ttyModemLines(fd, &now);
                if (err == 0) {
                    if (now.cts != modem.cts)
                        emit([&](SerialPortEvents& e) { e.onCtsChanged(now.cts); });
                    if (now.dsr != modem.dsr)
                        emit([&](SerialPortEvents& e) { e.onDsrChanged(now.dsr); });
                    modem = now;
                } else if (ttyUnsupported(err)) {
                    modemLines = false;
                } else {
                    ioError();
                }
            }
            if (errorCounts) {
                TtyErrorCounts now;
                if (ttyErrorCounts(fd, &now) == 0) {
                    unsigned errors = lineErrorsBetween(counts, now);
                    counts = now;
                    if (errors) emit([errors](SerialPortEvents& e) { e.onLineError(errors); });
                } else {
                    errorCounts = false;
                }
            }
            if (stalled) {
                pollfd p{fd, 0, 0};
                if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) ioError();
            }
            const unsigned writes = line.writes.load();
            if (writes != txReported && !ioFailed) {
                bool drained = false;
                std::int64_t leftNs = 0;
                if (outputQueue) {
                    int queued = 0;
                    int err = ttyOutputQueue(fd, &queued);
                    if (err == 0) {
                        drained = queued == 0;
                        leftNs = queued * line.charNs.load();
                        bool empty = true;
                        if (drained && transmitterState) {
                            int lsrErr = ttyTransmitterEmpty(fd, &empty);
                            if (lsrErr == 0)
                                drained = empty;
                            else
                                transmitterState = !ttyUnsupported(lsrErr);
                        }
                    } else {
                        outputQueue = false;
                    }
                }
                if (!outputQueue) {
                    leftNs = line.drainedAtNs.load() - nowNs();
                    drained = leftNs <= 0;
                }
                if (drained) {
                    txReported = writes;
                    emit([](SerialPortEvents& e) { e.onTxEmpty(); });
                } else {
                    txWaitMs = static_cast<int>(
                        std::clamp<std::int64_t>(leftNs / 1'000'000, 1, kStatusPollMs));
                }
            }
        }
        if (line.stop.load()) break;

        int timeout = -1;
        if (!ioFailed) {
            if (modemLines || errorCounts || stalled) timeout = kStatusPollMs;
            if (txWaitMs >= 0) timeout = timeout < 0 ? txWaitMs : std::min(timeout, txWaitMs);
        }
        pollfd fds[2] = {{line.wakeFd, POLLIN, 0}, {ioFailed || stalled ? -1 : fd, POLLIN, 0}};
        int r = ::poll(fds, 2, timeout);
        if (r < 0) {
            if (errno == EINTR) continue;
            ioError();
            ::usleep(10'000);
            continue;
        }
        if (fds[0].revents & POLLIN) {
            std::uint64_t count = 0;
            if (::read(line.wakeFd, &count, sizeof count) < 0) {
                // Already drained by an earlier pass.
            }
        }
        if (line.stop.load() || ioFailed) continue;

        int waiting = 0;
        if (ttyInputQueue(fd, &waiting) != 0) waiting = 0;
        if (waiting > 0) {
            const std::uint64_t readBefore = line.bytesRead.load();
            emit([waiting](SerialPortEvents& e) {
                e.onReceived(static_cast<std::size_t>(waiting));
            });
            // Bytes the handler did not take are offered again on the next status round
            // rather than at once: the device is not watched for input meanwhile.
            int left = 0;
            if (ttyInputQueue(fd, &left) != 0) left = 0;
            stalled = left > 0 && line.bytesRead.load() == readBefore;
        } else {
            stalled = false;
        }
        // Hang-up (the device or the other end is gone): whatever was waiting has been
        // offered above; report the failure once and stop watching the device.
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) ioError();
    }
    done.set_value();
}

}  // namespace zq2
