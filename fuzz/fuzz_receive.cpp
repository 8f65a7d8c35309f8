// The receive path: any bytes from the port through the intake, the ring and the parser,
// in pieces, with the idle pass run between them.

#include <cstdint>

#include "protocol/ProtocolEngine.h"
#include "support/FakePlatform.h"
#include "support/RecordingViews.h"
#include "support/ScriptedPort.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zq2;
    SharedState state;
    test::FakePlatform platform;
    test::ScriptedPort port;
    test::RecordingScreen screen;
    test::RecordingStatus status;
    test::RecordingHooks hooks;
    test::RecordingLamps lamps;
    ProtocolEngine engine(state, platform, port);
    engine.setViews({&screen, &status, &hooks, &lamps, nullptr});
    port.open(PortSettings{});
    std::size_t i = 0;
    while (i < size) {
        const std::size_t n = std::min<std::size_t>(1 + data[i] % 64, size - i);
        port.feed(std::string_view(reinterpret_cast<const char*>(data + i), n));
        platform.runPosted();
        for (std::size_t pass = 0; pass < 4 * n + 16; ++pass)
            if (engine.ProtocolPass()) break;
        platform.advance(50);
        i += n;
    }
    return 0;
}
