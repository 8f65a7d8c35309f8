#pragma once
// The arrival-rate test wired as the program wires it, over the console's fixture:
// the composer window answers from a script, the module's answers are fed by the test.

#include "console/Composer.h"
#include "console/ConsoleFixture.h"
#include "linktests/ArrivalRate.h"

namespace zq2::test {

struct FakeArrivalView : ArrivalRateView {
    void enableIntervalButton(bool e) override { intervalButton = e; }
    void setIntervalHint(const Text& h) override { intervalHint = h; }
    void showInterval(int ms) override { interval = ms; }
    void showRoundTrip(int ms) override { roundTrip = ms; }
    void showSentCount(const Text& c) override { sentCounts.push_back(toUtf8(c)); }
    void showStartToggle(bool on) override { toggle = on; }
    void enableStartToggle(bool e) override { toggleEnabled = e; }
    void showReceived(const Text& c) override { received = toUtf8(c); }
    void showRate(const Text& r) override { rates.push_back(toUtf8(r)); }
    void showSummary(const Text& s) override { summary = s; }
    std::optional<std::string> askCsvPath() override { return csvPath; }

    bool intervalButton = true, toggle = true, toggleEnabled = true;
    Text intervalHint, summary;
    int interval = -1, roundTrip = -1;
    std::vector<std::string> sentCounts, rates;
    std::string received;
    std::optional<std::string> csvPath;
};

struct ScriptedComposerWindow : ComposerWindowView {
    void showSize(const Text&, const Text&) override {}
    void showCharacter(const Text&, const Text&) override {}
    void showGenerated(const Text&) override {}
    bool execModal() override { return user ? user() : false; }
    std::function<bool()> user;
};

class ArrivalFixture : public ConsoleFixture {
protected:
    ArrivalFixture()
        : window(out, &windowView),
          arrival(state, engine.queue, platform,
                  {terminal, terminal, route, window, engine.parser.PacketCount}, arrivalView) {
        hooks.addOthers(&arrival);
        route.setArrivalRateSeam(&arrival);
    }

    // (1) with size × "P" confirmed in the composer.
    void chooseData(int size) {
        windowView.user = [this, size] {
            window.sizeMoved(size);
            window.generateSame();
            window.ok();
            return true;
        };
        arrival.sendCharacterSetting();
    }
    // Idle passes until nothing is left to parse or send; the lines that went out.
    std::vector<std::string> pump() {
        for (int i = 0; i < 2000; ++i) {
            if (engine.ProtocolPass() && engine.ring.RingCount() == 0) break;
        }
        platform.runPosted();
        std::vector<std::string> lines = splitLines(port.takeWritten());
        log.insert(log.end(), lines.begin(), lines.end());
        return lines;
    }
    void answer(const std::string& bytes) {
        port.feed(bytes);
        pump();
    }
    // The echo of a test packet as a DR frame.
    void echo(const std::string& body) {
        answer("*DR=" + toUtf8(hex2(static_cast<unsigned>(body.size()))) + body + "\r\n");
    }
    void advance(int ms) {
        platform.advance(ms);
        pump();
    }

    std::vector<std::string> log;  // every line sent
    ComposerOutput out;
    ScriptedComposerWindow windowView;
    ComposerWindow window;
    FakeArrivalView arrivalView;
    ArrivalRate arrival;
};

}  // namespace zq2::test
