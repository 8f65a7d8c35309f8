// zq2sim: two virtual ZQ-2 modules on one simulated air, each served on its
// own pseudo-terminal, so that zq2eval (one copy per module) can talk to them.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "sim/SimOptions.h"
#include "sim/SimServer.h"
#include "sim/Worlds.h"

namespace {

// Written only by the signal handler and polled by server.run; volatile sig_atomic_t is the type a
// handler may set.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

struct Terminal {
    std::string label;
    int master = -1;
    int slave = -1;
    std::string path;
    std::string link;
};

// The slave end is put in raw mode at 19200 baud so the line discipline passes bytes unchanged;
// the master end is non-blocking. Success also needs ttyname to name the slave, since that path is
// what clients open.
bool openTerminal(Terminal& t) {
    if (openpty(&t.master, &t.slave, nullptr, nullptr, nullptr) != 0) return false;
    termios raw{};
    tcgetattr(t.slave, &raw);
    cfmakeraw(&raw);
    cfsetispeed(&raw, B19200);
    cfsetospeed(&raw, B19200);
    tcsetattr(t.slave, TCSANOW, &raw);
    fcntl(t.master, F_SETFL, fcntl(t.master, F_GETFL) | O_NONBLOCK);
    // Close-on-exec keeps both ends out of any program this process starts.
    fcntl(t.master, F_SETFD, FD_CLOEXEC);
    fcntl(t.slave, F_SETFD, FD_CLOEXEC);
    const char* name = ttyname(t.slave);
    t.path = name ? name : "";
    return !t.path.empty();
}

// A stable name for the terminal; an existing symlink is replaced, anything else kept.
bool makeLink(Terminal& t, const std::string& dir, const std::string& name) {
    // Its result is ignored: an existing directory is fine, and other failures surface at symlink.
    mkdir(dir.c_str(), 0755);
    t.link = dir + "/" + name;
    struct stat st {};
    if (lstat(t.link.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            std::cerr << "zq2sim: " << t.link << " exists and is not a symlink\n";
            t.link.clear();
            return false;
        }
        unlink(t.link.c_str());
    }
    if (symlink(t.path.c_str(), t.link.c_str()) != 0) {
        std::cerr << "zq2sim: cannot create " << t.link << ": " << std::strerror(errno) << '\n';
        t.link.clear();
        return false;
    }
    return true;
}

// Removes the link only while it still points at this run's terminal.
void removeLink(const Terminal& t) {
    if (t.link.empty()) return;
    char target[256];
    // readlink adds no terminator, so its length n is used; a target longer than 255 bytes is cut
    // short, fails to match, and the link is left in place.
    const ssize_t n = readlink(t.link.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == t.path) unlink(t.link.c_str());
}

// The pin-control listener, on the loopback address only.
int listenLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    // errno is saved across close so the caller reports why bind or listen failed.
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 1) != 0) {
        const int err = errno;
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zq2::sim;
    const auto parsed = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "zq2sim: " << parsed.error << '\n' << simUsage();
        return 2;
    }
    const SimOptions& options = parsed.options;
    if (options.help) {
        std::cout << simUsage();
        return 0;
    }

    auto air = makeTwoModuleWorld(options.seed);
    air->setLossRate(options.loss);

    std::vector<Terminal> terminals(2);
    terminals[0].label = "A";
    terminals[1].label = "B";
    int status = 0;
    // The first terminal that fails to open ends the loop; cleanup still works since unopened
    // descriptors stay -1.
    for (Terminal& t : terminals) {
        if (!openTerminal(t)) {
            std::cerr << "zq2sim: cannot open a pseudo-terminal: " << std::strerror(errno) << '\n';
            status = 1;
            break;
        }
    }
    // An empty link directory means no links, and the terminals are used by their pty paths alone.
    if (status == 0 && !options.linkDir.empty()) {
        if (!makeLink(terminals[0], options.linkDir, "zq2-a") ||
            !makeLink(terminals[1], options.linkDir, "zq2-b"))
            status = 1;
    }

    int pinListener = -1;
    if (status == 0 && options.lanPort != 0) {
        pinListener = listenLoopback(options.lanPort);
        if (pinListener < 0) {
            std::cerr << "zq2sim: cannot serve pin control on 127.0.0.1:" << options.lanPort << ": "
                      << std::strerror(errno) << '\n';
            status = 1;
        }
    }

    if (status == 0) {
        for (std::size_t i = 0; i < terminals.size(); ++i) {
            const Terminal& t = terminals[i];
            std::cout << t.label << " (ID " << hexByte(air->station(i).settings().equipmentId)
                      << "): " << t.path;
            if (!t.link.empty()) std::cout << "  " << t.link;
            std::cout << '\n';
        }
        if (pinListener >= 0)
            std::cout << "A pin control (DTR): 127.0.0.1:" << options.lanPort << '\n';
        std::cout.flush();

        // The handlers only set stopRequested; SIGPIPE is ignored so a write to a pin-control peer
        // that has gone turns into an error, not the end of the process.
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        std::signal(SIGPIPE, SIG_IGN);

        // With verbose a log goes to standard output; null keeps the server quiet.
        SimServer server(*air, options.verbose ? &std::cout : nullptr);
        for (std::size_t i = 0; i < terminals.size(); ++i)
            server.add(air->station(i), terminals[i].label, terminals[i].master,
                       terminals[i].slave);
        // Pin control serves station 0, module A, only.
        if (pinListener >= 0) server.addPinService(air->station(0), "A", pinListener);
        server.run(stopRequested);
    }
    // Cleanup runs on the failure paths as well as after the server stops.
    if (pinListener >= 0) close(pinListener);

    for (Terminal& t : terminals) {
        // Removes the link only if it still points at this run's terminal, leaving one made by
        // another run alone.
        removeLink(t);
        if (t.master >= 0) close(t.master);
        if (t.slave >= 0) close(t.slave);
    }
    return status;
}
