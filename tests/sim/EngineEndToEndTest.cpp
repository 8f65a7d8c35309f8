// The protocol engine talking to the virtual module through its port, on the
// wall clock: the port-open commands are sent, answered, parsed and captured.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "protocol/ProtocolEngine.h"
#include "sim/VirtualPorts.h"
#include "support/FakePlatform.h"
#include "support/RecordingViews.h"

namespace zq2::test {
namespace {

TEST(EngineWithVirtualModule, OpenCommandsCaptureChannelAndEquipmentId) {
    SharedState state;
    FakePlatform platform;
    RecordingScreen screen;
    RecordingStatus status;
    std::unique_ptr<SerialPort> port = makeVirtualPort("SIM1");
    ASSERT_NE(port, nullptr);
    ProtocolEngine engine(state, platform, *port);
    engine.setViews({&screen, &status, nullptr, nullptr, nullptr});
    PortSettings settings;
    settings.port = "SIM1";
    ASSERT_TRUE(port->open(settings));

    state.CaptureStep = 0;
    engine.CommandOut({u"@EI", u"@CH", u"@MDCD"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    engine.ProtocolPass();  // arms the capture
    while (state.CaptureStage != 3 && std::chrono::steady_clock::now() < deadline) {
        platform.runPosted();
        if (engine.ProtocolPass()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    platform.runPosted();
    port->close();

    EXPECT_EQ(state.CaptureStage, 3);
    EXPECT_EQ(state.SavedChannel, 0x07) << "the lowest channel of the band";
    EXPECT_EQ(state.SavedEquipmentId, 0x01);
    // An answer counts once its CR is in, so the next line may go out (and be shown)
    // before the answer's LF arrives: compare the screen without line ends.
    Text shown;
    for (char16_t c : screen.screen) {
        if (c != u'\r' && c != u'\n') shown.push_back(c);
    }
    EXPECT_EQ(shown, u"@MDCD*MD=CD@CH*CH=07@EI*EI=01");
    EXPECT_EQ(status.panels[1], u"Response > EI");
    EXPECT_EQ(status.panels[2], u"Value > 01h ( 1 )");
}

}  // namespace
}  // namespace zq2::test
