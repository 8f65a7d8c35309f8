// The continuous transmissions: "@CT" from the source or the target, numbered packets,
// the repeated command, RTS by hand.

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "linktests/ContinuousSend.h"

namespace zq2::test {
namespace {

struct FakeContinuousView : ContinuousSendView {
    void showSourceToggle(bool on) override { source = on; }
    void showSequentialToggle(bool on) override { sequential = on; }
    void showSequentialCount(int c) override { sequentialCount = c; }
    void showCommandToggle(bool on) override { command = on; }
    void showCommandCount(int c) override { commandCount = c; }
    void showRts(bool on) override { rts = on; }
    // sequential starts true and the counts start at -1, so a test can see when the view changed
    // them.
    bool source = false, sequential = true, command = false, rts = false;
    int sequentialCount = -1, commandCount = -1;
};

struct AcceptingWindow : ComposerWindowView {
    void showSize(const Text&, const Text&) override {}
    void showCharacter(const Text&, const Text&) override {}
    void showGenerated(const Text&) override {}
    bool execModal() override { return false; }
};

class ContinuousSendTest : public ConsoleFixture {
protected:
    ContinuousSendTest()
        : window(out, &windowView),
          send(state, engine.queue, platform, {terminal, terminal, route, window, packetData, port},
               view) {}
    // Virtual time in steps of 10 ms with the module answering.
    void run(int ms) {
        // Each 10 ms step is followed by three module rounds.
        for (int t = 0; t < ms; t += 10) {
            platform.advance(10);
            runModule(3);
        }
    }

    ComposerOutput out;
    AcceptingWindow windowView;
    ComposerWindow window;
    // Twelve characters, so "<0000>" plus this data is 18 long, which is the 12 in hex of @DT12.
    Text packetData = u"0APPPPPPPPPP";
    FakeContinuousView view;
    ContinuousSend send;
};

TEST_F(ContinuousSendTest, TestDataCommands) {
    setCells({{kTargetCell, 0x0A}});
    struct Case {
        // Test times of 10 s and 2550 s come out as 01 and FF, a tenth of the seconds in hex; 2560
        // s runs to three digits.
        int seconds;
        const char* source;
        const char* destination;
    } cases[] = {{10, "@CT01", "@DT05@CT01/C0A"},
                 {2550, "@CTFF", "@DT05@CTFF/C0A"},
                 {2560, "@CT100", "@DT05@CT100/C0A"}};
    for (const Case& c : cases) {
        sent.clear();
        send.setTestTime(c.seconds);
        send.sourceToggled(true);
        runModule();
        send.sourceToggled(false);
        runModule();
        send.destinationStart();
        runModule();
        EXPECT_EQ(sentLines(), (std::vector<std::string>{c.source, "@CTOF", c.destination}))
            << c.seconds;
    }
}

TEST_F(ContinuousSendTest, SequentialPacketsNumberFrom0000ThenFrom0001) {
    // No route: beep, message, toggle off, nothing sent.
    send.sequentialToggled(true);
    run(500);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_FALSE(view.sequential);
    EXPECT_NE(terminalView.text.find(u"ﾙｰﾄ情報を設定して下さい。\r\n"), Text::npos);
    EXPECT_TRUE(sentLines().empty());

    setCells({{kTargetCell, 0x0A}});
    out.ComposerData = u"0APPPPPPPPPP";
    send.dataSetting();
    EXPECT_NE(terminalView.text.find(u">ﾊﾟｹｯﾄﾃﾞｰﾀが設定されました\r\nﾊﾟｹｯﾄﾃﾞｰﾀ>0APPPPPPPPPP\r\n"),
              Text::npos);
    sent.clear();
    send.sequentialToggled(true);
    // 225 ms is enough for exactly two packets, numbered 0000 and 0001.
    run(110 * 2 + 5);
    send.sequentialToggled(false);
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"@DT12<0000>0APPPPPPPPPP/R0A",
                                                     "@DT12<0001>0APPPPPPPPPP/R0A"}));
    EXPECT_EQ(view.sequentialCount, 2);
    sent.clear();
    send.sequentialToggled(true);
    // 115 ms allows one packet, and it already carries 0001.
    run(115);
    send.sequentialToggled(false);
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@DT12<0001>0APPPPPPPPPP/R0A"})
        << "numbering starts again at 0001 after a stop";

    // Leaves command mode, so the toggle below sends nothing and the count stays at 2.
    state.OperatingMode = ModeText;
    sent.clear();
    send.sequentialToggled(true);
    run(500);
    send.sequentialToggled(false);
    EXPECT_TRUE(sentLines().empty()) << "outside command mode nothing is sent or counted";
    EXPECT_EQ(view.sequentialCount, 2);
}

TEST_F(ContinuousSendTest, CommandRepeatsLine1AndRtsIsSetByHand) {
    terminal.setLineText(1, u"@RA");
    send.setCommandInterval(100);
    send.commandToggled(true);
    run(305);
    send.commandToggled(false);
    EXPECT_EQ(sentLines(), std::vector<std::string>(3, "@RA"));
    EXPECT_EQ(view.commandCount, 3);
    EXPECT_EQ(send.SequenceCounter, 0) << "a stop of the repeated command resets the counter";

    send.rtsToggled(true);
    EXPECT_TRUE(port.rts);
    // Setting RTS by hand also switches the port to custom flow control.
    EXPECT_EQ(port.settings().flowControl, FlowControl::Custom);
    EXPECT_TRUE(view.rts);
    send.rtsToggled(false);
    EXPECT_FALSE(port.rts);
}

}  // namespace
}  // namespace zq2::test
