/*
 * Runs modules on pseudo-terminals and an optional pin-control socket from one poll loop on the
 * wall clock. Each pass waits until input arrives, the air's next event or the next paced output
 * byte is due, at most 50 ms; it then reads terminals and the pin client, advances the air to the
 * present and writes each module's due output. Line settings are read from the slave side before
 * each batch of input, so pacing follows what the other end has set.
 */
#include "sim/SimServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace zq2::sim {

namespace {

// Keeps the loop waking at least every 50 ms even when nothing is scheduled.
constexpr SimTime kLongestWait = millis(50);

int baudOf(speed_t speed) {
    struct Rate {
        speed_t speed;
        int baud;
    };
    static constexpr Rate kRates[] = {
        {B110, 110},       {B300, 300},       {B600, 600},       {B1200, 1200},     {B2400, 2400},
        {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},
        {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
    };
    for (const Rate& r : kRates)
        if (r.speed == speed) return r.baud;
    // A speed missing from the table is paced as 19200 baud.
    return 19200;
}

// Printable text as it is; CR and LF dropped; other bytes as <hh>.
std::string printable(std::string_view line) {
    std::string out;
    for (unsigned char c : line) {
        if (c == '\r' || c == '\n') continue;
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

// start_ lies air.now() microseconds in the past, so the server's clock continues from the air's
// present time instead of restarting at zero.
SimServer::SimServer(Air& air, std::ostream* log)
    : air_(air),
      log_(log),
      start_(std::chrono::steady_clock::now() - std::chrono::microseconds(air.now())) {}

void SimServer::add(VirtualModule& module, std::string label, int masterFd, int slaveFd) {
    auto line = std::make_unique<Line>();
    line->module = &module;
    line->label = std::move(label);
    line->master = masterFd;
    line->slave = slaveFd;
    updateTiming(*line);
    lines_.push_back(std::move(line));
}

void SimServer::addPinService(VirtualModule& module, std::string label, int listenFd) {
    // One pin service per server; a second call replaces the first.
    pins_ = std::make_unique<PinLine>(PinLine{PinService(module), std::move(label), listenFd});
}

SimTime SimServer::now() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void SimServer::updateTiming(Line& line) {
    termios t{};
    LineTiming timing;
    // When tcgetattr fails, the default LineTiming of 19200 baud and 20 half-bits stays; any
    // character size other than 5 to 7 counts as 8.
    if (tcgetattr(line.slave, &t) == 0) {
        const int bits = (t.c_cflag & CSIZE) == CS5   ? 5
                         : (t.c_cflag & CSIZE) == CS6 ? 6
                         : (t.c_cflag & CSIZE) == CS7 ? 7
                                                      : 8;
        timing = lineTiming(baudOf(cfgetospeed(&t)), bits, (t.c_cflag & PARENB) != 0,
                            (t.c_cflag & CSTOPB) != 0);
    }
    line.output.setTiming(timing);
    line.module->setLineTiming(timing);
}

void SimServer::run(const volatile std::sig_atomic_t& stop) {
    std::vector<pollfd> fds;
    while (!stop) {
        SimTime t = now();
        // The wait ends no later than 50 ms, pulled earlier by the air's next event and each
        // line's next due byte.
        SimTime next = t + kLongestWait;
        if (auto e = air_.nextEventTime()) next = std::min(next, *e);
        fds.clear();
        for (const auto& line : lines_) {
            if (auto due = line->output.nextDue()) next = std::min(next, *due);
            // POLLOUT only while bytes wait for the terminal; a writable terminal would otherwise
            // end every poll at once.
            fds.push_back({line->master,
                           static_cast<short>(POLLIN | (line->unsent.empty() ? 0 : POLLOUT)), 0});
        }
        if (pins_) {
            fds.push_back({pins_->listen, POLLIN, 0});
            // Kept while the client is -1 so the pin entries stay at lines_.size() and
            // lines_.size() + 1.
            fds.push_back({pins_->client, POLLIN, 0});  // ignored while negative
        }
        // Rounds up to whole milliseconds so poll does not wake just short of the due time: 1500
        // µs gives 2 ms; an overdue time gives 0.
        const int timeoutMs = static_cast<int>(std::clamp<SimTime>((next - t + 999) / 1000, 0, 50));
        // An interrupted poll goes on to the stop check; any other poll failure ends run.
        if (poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) break;
        if (stop) break;
        t = now();
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (fds[i].revents & POLLIN) readFrom(*lines_[i], t);
        if (pins_) {
            if (fds[lines_.size()].revents & POLLIN) acceptPinClient(t);
            if (fds[lines_.size() + 1].revents & (POLLIN | POLLHUP | POLLERR)) readPinClient(t);
        }
        // The air moves to t after input is handed over, so reactions and events up to t exist
        // before output is collected.
        air_.advanceTo(t);
        for (auto& line : lines_) {
            writeTo(*line, t);
            logDrops(*line, t);
        }
    }
}

// A new client takes over from the one before, as the bridge serves one at a time.
void SimServer::acceptPinClient(SimTime now) {
    // Non-blocking, so the recv loop in readPinClient ends on EAGAIN.
    const int fd = ::accept4(pins_->listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (pins_->client >= 0) ::close(pins_->client);
    pins_->client = fd;
    pins_->service.newClient();
    logPin("pin control connected", now);
}

void SimServer::readPinClient(SimTime now) {
    char buf[256];
    for (;;) {
        // Reads until no data is left; 0 from a closed peer, or an error other than EINTR or
        // EAGAIN, closes the client.
        const ssize_t n = ::recv(pins_->client, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            ::close(pins_->client);
            pins_->client = -1;
            logPin("pin control disconnected", now);
            return;
        }
        std::vector<std::string> events;
        const std::string reply = pins_->service.receive(
            std::string_view(buf, static_cast<std::size_t>(n)), now, log_ ? &events : nullptr);
        for (const std::string& e : events)
            logPin(e, now);
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
        if (!reply.empty()) ::send(pins_->client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
}

void SimServer::logPin(const std::string& what, SimTime now) {
    if (!log_) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%10.3f ", static_cast<double>(now) / 1e6);
    *log_ << stamp << pins_->label << " # " << what << '\n';
    log_->flush();
}

void SimServer::readFrom(Line& line, SimTime now) {
    char buf[4096];
    for (;;) {
        // The master is non-blocking: reads until it has nothing more or fails.
        const ssize_t n = ::read(line.master, buf, sizeof buf);
        if (n <= 0) return;
        const std::string_view bytes(buf, static_cast<std::size_t>(n));
        // Refreshed before each batch so settings changed by the other end apply to the answers it
        // causes.
        updateTiming(line);
        line.module->receive(bytes, now);
        log(line, "<", line.heard, bytes, now);
    }
}

void SimServer::writeTo(Line& line, SimTime now) {
    for (OutputChunk& chunk : line.module->takeOutput())
        line.output.push(std::move(chunk));
    const std::string due = line.output.takeDue(now);
    if (!due.empty()) {
        log(line, ">", line.said, due, now);
        line.unsent += due;
    }
    // Writes what the terminal accepts; on a short or failed write the rest stays in unsent for
    // the next pass.
    while (!line.unsent.empty()) {
        const ssize_t n = ::write(line.master, line.unsent.data(), line.unsent.size());
        if (n <= 0) break;
        line.unsent.erase(0, static_cast<std::size_t>(n));
    }
    // Nobody reading: keep only the newest bytes, as a full driver buffer would.
    if (line.unsent.size() > kMaxUnsent) line.unsent.erase(0, line.unsent.size() - kMaxUnsent);
}

// A flood the module could not take is reported once per pass, as running totals.
void SimServer::logDrops(Line& line, SimTime now) {
    // The module's totals are logged only when either changed since last logged.
    const std::uint64_t in = line.module->droppedInput();
    const std::uint64_t out = line.module->droppedOutput();
    if (!log_ || (in == line.droppedInput && out == line.droppedOutput)) return;
    line.droppedInput = in;
    line.droppedOutput = out;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%10.3f ", static_cast<double>(now) / 1e6);
    *log_ << stamp << line.label << " ! dropped " << in << " input bytes (receive buffer full), "
          << out << " output bytes (answer queue full)\n";
    log_->flush();
}

void SimServer::log(const Line& line, const char* direction, std::string& pending,
                    std::string_view bytes, SimTime now) {
    if (!log_) return;
    for (char c : bytes) {
        pending += c;
        // A logged line ends at LF or at 300 bytes without one; a partial line stays in heard or
        // said for the next call.
        if (c != '\n' && pending.size() < 300) continue;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%10.3f ", static_cast<double>(now) / 1e6);
        *log_ << stamp << line.label << ' ' << direction << ' ' << printable(pending) << '\n';
        pending.clear();
    }
    log_->flush();
}

}  // namespace zq2::sim
