#pragma once
// Serves modules of one world on pseudo-terminals on the wall clock: bytes
// read from a terminal go to its module, the module's output is written back
// paced at the line settings the other end has set on the terminal.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sim/Air.h"
#include "sim/PinService.h"
#include "sim/SerialOutput.h"

namespace zq2::sim {

class SimServer {
public:
    static constexpr std::size_t kMaxUnsent = 65536;

    // With a log, every line each module receives and sends is written to it.
    SimServer(Air& air, std::ostream* log);

    // The module talks through masterFd (non-blocking); slaveFd carries the line settings.
    void add(VirtualModule& module, std::string label, int masterFd, int slaveFd);
    // Serves the bridge's pin control for `module` to clients of listenFd, one at a time.
    void addPinService(VirtualModule& module, std::string label, int listenFd);
    // Serves until `stop` becomes non-zero.
    void run(const volatile std::sig_atomic_t& stop);

private:
    struct Line {
        VirtualModule* module;
        std::string label;
        int master;
        int slave;
        SerialOutput output;
        std::string unsent;  // due but not yet taken by the terminal
        std::string heard;   // the line being logged, each direction
        std::string said;
        std::uint64_t droppedInput = 0;  // as last logged
        std::uint64_t droppedOutput = 0;
    };

    struct PinLine {
        PinService service;
        std::string label;
        int listen;
        int client = -1;
    };

    SimTime now() const;
    void acceptPinClient(SimTime now);
    void readPinClient(SimTime now);
    void logPin(const std::string& what, SimTime now);
    void readFrom(Line& line, SimTime now);
    void writeTo(Line& line, SimTime now);
    void updateTiming(Line& line);
    void logDrops(Line& line, SimTime now);
    void log(const Line& line, const char* direction, std::string& pending, std::string_view bytes,
             SimTime now);

    Air& air_;
    std::ostream* log_;
    std::chrono::steady_clock::time_point start_;
    std::vector<std::unique_ptr<Line>> lines_;
    std::unique_ptr<PinLine> pins_;
};

}  // namespace zq2::sim
