// The virtual module's command interpreter: any bytes, in any pieces, at any pace. The
// buffers stay bounded and, once powered up again, the module answers a plain command.

#include <cstdint>
#include <cstdlib>

#include "sim/Air.h"
#include "sim/Worlds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zq2::sim;
    auto air = makeTwoModuleWorld(1);
    VirtualModule& a = air->station(0);
    SimTime now = seconds(1);
    // Each piece: a length byte, a pause byte (ms), then the bytes.
    std::size_t i = 0;
    while (i + 2 <= size) {
        const std::size_t n = std::min<std::size_t>(data[i], size - i - 2);
        now += millis(data[i + 1]);
        a.receive(std::string_view(reinterpret_cast<const char*>(data + i + 2), n), now);
        a.takeOutput();
        if (a.bufferedInput() > VirtualModule::kReceiveBuffer ||
            a.queuedOutput(now) > VirtualModule::kAnswerQueue)
            std::abort();
        i += 2 + n;
    }
    now += seconds(30);  // everything queued has left
    air->advanceTo(now);
    // A power cycle ends whatever line or mode the input left (a half line would join
    // the next command); then a plain command is answered.
    a.setPower(false, now);
    a.setPower(true, now);
    a.takeOutput();
    a.receive("@EI\r\n", now);
    air->advanceTo(now + seconds(2));
    std::string out;
    for (auto& chunk : a.takeOutput())
        out += chunk.bytes;
    if (out.find("*EI=") == std::string::npos) std::abort();
    return 0;
}
