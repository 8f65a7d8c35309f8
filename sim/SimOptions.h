#pragma once
// Command-line options of zq2sim.

#include <cstdint>
#include <string>
#include <vector>

namespace zq2::sim {

struct SimOptions {
    std::uint64_t seed = 1;
    double loss = 0;       // share of hops lost, 0..1
    bool verbose = false;  // log every line each module receives and sends
    std::string linkDir;
    int lanPort = 0;  // serve module A's pin control on 127.0.0.1:lanPort (0: none)   // keep
                      // DIR/zq2-a and DIR/zq2-b pointing at the terminals
    bool help = false;
};

struct ParsedSimOptions {
    SimOptions options;
    std::string error;  // empty when the arguments were good
};

// Arguments without the program name.
ParsedSimOptions parseSimOptions(const std::vector<std::string>& args);
std::string simUsage();

}  // namespace zq2::sim
