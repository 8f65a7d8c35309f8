/*
 * Turns zq2sim's arguments into SimOptions; each value comes either as "--name=value" or as the
 * next argument. The first bad argument ends parsing with a message in error, and the options set
 * before it remain in place.
 */
#include "sim/SimOptions.h"

#include <charconv>

namespace zq2::sim {

namespace {

// Accepts only decimal digits that fit in 64 bits: from_chars rejects a sign, a blank or an
// overflowing number, and the end check rejects trailing text such as "12x".
bool parseSeed(const std::string& text, std::uint64_t& seed) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    return ec == std::errc() && ptr == end && !text.empty();
}

// "0.1" or "10%".
bool parseLoss(std::string text, double& loss) {
    // A trailing "%" is taken off and the value divided by 100: "10%" gives 0.1.
    const bool percent = !text.empty() && text.back() == '%';
    if (percent) text.pop_back();
    if (text.empty()) return false;
    std::size_t used = 0;
    double v = 0;
    try {
        // stod throws on text with no number and on out-of-range values; both count as a bad rate.
        v = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    // Trailing characters, as in "0.1x", reject the rate.
    if (used != text.size()) return false;
    if (percent) v /= 100;
    // Written as a negated range test so that NaN fails as well.
    if (!(v >= 0 && v <= 1)) return false;
    loss = v;
    return true;
}

}  // namespace

ParsedSimOptions parseSimOptions(const std::vector<std::string>& args) {
    ParsedSimOptions out;
    SimOptions& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        // Only "--" arguments are split at '='; "--seed=" gives an empty value, which parseSeed
        // rejects, and "-h=1" falls through to unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasValue = true;
        }
        // Without "=value", consumes the next argument and advances i past it, so that argument is
        // not read as an option; fails when none is left.
        auto takeValue = [&]() {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--verbose" || arg == "-v") {
            o.verbose = true;
        } else if (arg == "--seed") {
            if (!takeValue() || !parseSeed(value, o.seed))
                out.error = "--seed needs a whole number";
        } else if (arg == "--loss") {
            if (!takeValue() || !parseLoss(value, o.loss))
                out.error = "--loss needs a rate from 0 to 1 (or 0% to 100%)";
        } else if (arg == "--lan") {
            std::uint64_t port = 0;
            // Reuses the digit parser, then keeps the port to 1..65535.
            if (!takeValue() || !parseSeed(value, port) || port == 0 || port > 65535) {
                out.error = "--lan needs a TCP port from 1 to 65535";
            } else {
                o.lanPort = static_cast<int>(port);
            }
        } else if (arg == "--link") {
            if (!takeValue() || value.empty()) {
                out.error = "--link needs a folder";
            } else {
                o.linkDir = value;
            }
        } else {
            // Reports the argument as given, "=value" included.
            out.error = "unknown option " + args[i];
        }
        if (!out.error.empty()) return out;
    }
    return out;
}

std::string simUsage() {
    return "usage: zq2sim [--link DIR] [--lan PORT] [--seed N] [--loss RATE] [--verbose]\n"
           "Serves two virtual ZQ-2 modules, A (ID 01) and B (ID 05), on one simulated air,\n"
           "each on its own pseudo-terminal, and prints their paths.\n"
           "  --link DIR    keep the symlinks DIR/zq2-a and DIR/zq2-b to the terminals\n"
           "  --lan PORT    serve the LAN bridge's pin control for A on 127.0.0.1:PORT;\n"
           "                its pin drives A's DTR line\n"
           "  --seed N      seed of the simulated world (default 1)\n"
           "  --loss RATE   share of packet hops lost, 0..1 or 0%..100% (default 0)\n"
           "  --verbose     log every line each module receives and sends, and each pin command,\n"
           "                with time\n";
}

}  // namespace zq2::sim
