// The frequency-domain sweep over a scripted module: the three modes, their timers,
// the bars and peaks, the controls that stop it, and broken frames.

#include "airmonitor/AirFixture.h"

namespace zq2::test {
namespace {

using Lines = std::vector<std::string>;

class SweepTest : public AirFixture {
protected:
    FrequencySweep& sweep() { return air.sweep(); }
    // One-channel mode over start..end, started, first step sent.
    void startOneChannel(int start, int end) {
        sweep().methodClicked(RssiMethod::OneChannel);
        sweep().startChannelChanged(start);
        sweep().endChannelChanged(end);
        sentNow();
        sweep().switchChanged(true);
    }
    // A channel that was never drawn reads as EmptyLevel, because the map's operator[] inserts a
    // default bar.
    double bar(int c) { return spectrum.bars[c].level; }
};

TEST_F(SweepTest, AllChannelsPollsWithRcAndRedrawsTheRange) {
    state.RequestKind = RequestKind::None;
    sweep().startChannelChanged(8);
    sweep().endChannelChanged(10);
    sweep().switchChanged(true);
    EXPECT_EQ(sentNow(), Lines{"@RC"});
    EXPECT_EQ(state.RequestKind, RequestKind::SourceSpectrum);
    EXPECT_FALSE(shell.pagesEnabled);
    EXPECT_FALSE(shell.routeEnabled);
    EXPECT_EQ(spectrum.hint, u"") << "a start empties the hint";
    // The progress bar gets the range 0..30 when the sweep starts.
    EXPECT_EQ(page.range, (std::pair{0, 30}));

    // Channels 7..11 at -120, -100 (= threshold), -90, -80, -70.
    receive(rcFrame("78645A5046"));
    EXPECT_EQ(state.RequestKind, RequestKind::SourceSpectrum) << "it stays in force";
    // Channel 8's -100 equals the threshold and already counts as over, so channels 8 to 10 all
    // get c1Over.
    for (auto [c, level, over] : {std::tuple{8, -100, true}, {9, -90, true}, {10, -80, true}}) {
        EXPECT_EQ(bar(c), level) << c;
        EXPECT_EQ(spectrum.bars[c].colour, over ? colours.c1Over : colours.c1Main) << c;
    }
    // Channels 7 and 11 lie outside the chosen 8..10 range: their levels and peaks are stored, but
    // no bar is drawn.
    EXPECT_EQ(bar(7), EmptyLevel) << "outside the range: stored, not drawn";
    EXPECT_EQ(air.data().RssiLevels[7], -120);
    EXPECT_EQ(air.data().RssiLevels[11], -70);
    EXPECT_EQ(air.data().PeakLevels[11], -70);

    // The re-request goes out every 700 ms whether or not an answer came; the animation turns.
    advance(700);
    EXPECT_EQ(sentNow(), Lines{"@RC"});
    EXPECT_GT(sweep().progress(), 0);

    sweep().switchChanged(false);
    EXPECT_EQ(state.RequestKind, RequestKind::None);
    EXPECT_TRUE(shell.pagesEnabled);
    EXPECT_TRUE(shell.routeEnabled);
    EXPECT_EQ(sweep().progress(), 0);
    // Three seconds with the switch off, which covers several 700 ms periods, bring no further
    // request.
    advance(3000);
    EXPECT_EQ(sentNow(), Lines{}) << "stopping sends nothing more";
}

TEST_F(SweepTest, OneChannelStepsAndRedrawsAtTheEndOfAPass) {
    startOneChannel(7, 9);
    // Each channel takes two exchanges: "@CH" with the channel in two hex digits, echoed by the
    // module, then "@RA" for its reading.
    EXPECT_EQ(sentNow(), (Lines{"@CH07"}));
    receive("*CH=07\r\n");
    EXPECT_EQ(sentNow(), (Lines{"@RA"}));
    receive("*RA=50\r\n");  // channel 7: -80
    EXPECT_EQ(sentNow(), (Lines{"@CH08"}));
    EXPECT_EQ(bar(7), EmptyLevel) << "during a pass only the progress bar moves";
    // During a pass the progress bar follows the channel just read, here 7.
    EXPECT_EQ(page.progress, 7);
    // These four replies finish channels 8 and 9. The bars for the whole pass are drawn only when
    // the end channel is read.
    for (const char* r : {"*CH=08\r\n", "*RA=5A\r\n", "*CH=09\r\n", "*RA=64\r\n"})
        receive(r);
    EXPECT_EQ(bar(7), -80);
    EXPECT_EQ(bar(8), -90);
    EXPECT_EQ(bar(9), -100);
    // All requests since the last look are returned together, ending with the step back to the
    // start channel.
    EXPECT_EQ(sentNow(), (Lines{"@RA", "@CH09", "@RA", "@CH07"})) << "the next pass starts over";
    EXPECT_TRUE(screen.screen.empty()) << "no console line on this page";
}

TEST_F(SweepTest, OneChannelRangeEdges) {
    struct Case {
        const char* name;
        int start, end;
        std::uint8_t channelBefore;  // 0 = the start channel
        const char* nextChannel;     // sent after one answer
        bool redrawn;
    } cases[] = {
        {"start = end: every reading completes a pass", 20, 20, 0, "@CH14", true},
        {"start above end: the start channel again, never drawn", 30, 20, 0, "@CH1E", false},
        {"channel 127", 126, 127, 0, "@CH7F", false},
        {"the 8-bit channel wraps from 255 to 0", 7, 46, 255, "@CH00", false},
    };
    // Each case resets the repaint count, starts the sweep and sends one "*RA=46" reply; turnOff
    // at the end leaves the next case stopped.
    for (const Case& c : cases) {
        spectrum.repaints = 0;
        startOneChannel(c.start, c.end);
        // When set, SweepChannel is overwritten after the start, so the reply is taken as the
        // answer for that channel.
        if (c.channelBefore) air.data().SweepChannel = c.channelBefore;
        sentNow();
        const int repaints = spectrum.repaints;
        spectrum.bars.clear();
        receive("*RA=46\r\n");
        // Channels go out in hex. 20 is "14", 30 is "1E" and 127 is "7F". In the last case, 255
        // plus one wraps to 0.
        EXPECT_EQ(sentNow(), (Lines{c.nextChannel})) << c.name;
        // A case counts as redrawn only if bars were set and the graph was repainted after the
        // reply.
        EXPECT_EQ(!spectrum.bars.empty(), c.redrawn) << c.name;
        EXPECT_EQ(spectrum.repaints > repaints, c.redrawn) << c.name;
        sweep().turnOff();
    }
}

TEST_F(SweepTest, LostAnswerIsAskedAgainAfterATimeout) {
    startOneChannel(7, 8);
    EXPECT_EQ(sentNow(), (Lines{"@CH07"}));
    receive("*CH=07\r\n");
    EXPECT_EQ(sentNow(), (Lines{"@RA"}));
    // After the "@RA" request, 900 ms pass with no re-send. By 1100 ms the whole step starts again
    // from "@CH07", so the timeout lies between the two.
    advance(900);
    EXPECT_EQ(sentNow(), Lines{}) << "waiting for the answer";
    advance(200);
    EXPECT_EQ(sentNow(), (Lines{"@CH07"})) << "the lost step goes out again";
    receive("*CH=07\r\n");
    EXPECT_EQ(sentNow(), (Lines{"@RA"}));
    receive("*RA=50\r\n");
    EXPECT_EQ(sentNow(), (Lines{"@CH08"}));

    // After turnOff, the pending timeout must not fire.
    sweep().turnOff();
    advance(3000);
    EXPECT_EQ(sentNow(), Lines{}) << "no re-send once stopped";
}

TEST_F(SweepTest, RsAnswerStoresTheRawValueAndAsksWithRs) {
    startOneChannel(7, 7);
    sentNow();
    // An RS reply is stored and drawn as its raw value, 0x50, not turned into a negative level.
    // The next step then asks with "@RS" instead of "@RA".
    receive("*RS=50\r\n");
    EXPECT_EQ(air.data().RssiLevels[7], 0x50);
    EXPECT_EQ(bar(7), 0x50);
    EXPECT_EQ(sentNow(), (Lines{"@CH07"}));
    receive("*CH=07\r\n");
    EXPECT_EQ(sentNow(), (Lines{"@RS"}));
}

TEST_F(SweepTest, RaOnTheConsoleOnlyPrints) {
    startOneChannel(7, 8);
    sentNow();
    // On the console context the reply is only printed, with the level shown as negative dBm.
    // Nothing is stored and no new channel step follows.
    state.ScreenContext = ContextTerminal;
    receive("*RA=6E\r\n");
    EXPECT_EQ(screen.screen.find(u">Noise level: -110dBm\r\n"), 0u);
    EXPECT_EQ(air.data().RssiLevels[7], EmptyLevel);
    EXPECT_EQ(sentNow(), Lines{"@RA"}) << "only the rest of the batch: no new step";
}

TEST_F(SweepTest, DestinationPollsOverTheRoute) {
    sweep().stationClicked(Station::Destination);
    // Choosing the destination station disables the method group.
    EXPECT_FALSE(page.methodEnabled);
    state.SavedChannel = 0x0C;
    state.SavedEquipmentId = 0x01;
    // The second click, with a saved channel and equipment id set, sends them in turn, the id only
    // after the module echoes the channel.
    sweep().stationClicked(Station::Destination);
    EXPECT_EQ(sentNow(), (Lines{"@CH0C"}));
    receive("*CH=0C\r\n");
    EXPECT_EQ(sentNow(), (Lines{"@EI01"}));
    receive("*EI=01\r\n");

    sweep().switchChanged(true);
    // The destination request carries FakeRoute's route text.
    EXPECT_EQ(sentNow(), Lines{"@CA0A,1B"});
    EXPECT_EQ(state.RequestKind, RequestKind::DestinationSpectrum);
    receive("*CA=00\r\n");
    // Only the channels the frame carries change. Channel 10 keeps EmptyLevel.
    receive(drFrame("788C5A"));  // 7: -120, 8: -140, 9: -90; the rest not carried
    EXPECT_EQ(bar(9), -90);
    EXPECT_EQ(air.data().PeakLevels[9], -90);
    EXPECT_EQ(air.data().RssiLevels[10], EmptyLevel) << "not carried: unchanged";

    // 2200 ms covers a re-request period, and "@CA" goes out again with the route text.
    advance(2200);
    EXPECT_EQ(sentNow(), Lines{"@CA0A,1B"}) << "re-request before any route rebuild";

    // A broken pair keeps the levels before it, redraws nothing, and the next frame draws.
    spectrum.bars.clear();
    // The first pair, "5A", is stored for channel 7 before the bad pair stops parsing. The peak
    // pass and the redraw never run, so the peak stays at -120.
    receive(drFrame("5AZZ50"));
    EXPECT_EQ(air.data().RssiLevels[7], -90);
    EXPECT_EQ(air.data().PeakLevels[7], -120) << "the peak pass never ran";
    EXPECT_TRUE(spectrum.bars.empty());
    // A garbage line between frames does not stop the next good frame from being parsed and drawn.
    receive("garbage\r\n");
    receive(drFrame("4650"));
    EXPECT_EQ(bar(7), -70);
    EXPECT_EQ(bar(8), -80);

    sweep().turnOff();
    sweep().stationClicked(Station::Source);
    EXPECT_TRUE(page.methodEnabled);
    // Going back to the source station sends "@EIFF".
    EXPECT_EQ(sentNow(), Lines{"@EIFF"});
}

TEST_F(SweepTest, RouteRebuildSetsTheDestinationRepeatInterval) {
    sweep().stationClicked(Station::Destination);
    sweep().switchChanged(true);
    sentNow();
    ASSERT_TRUE(sweep().repeatActive());
    // The route editor stops the repeat and sets a new interval; the repeat stays stopped until
    // the sweep is started again.
    sweep().stopRepeat();
    sweep().setRepeatInterval(1346);
    EXPECT_FALSE(sweep().repeatActive()) << "the route editor stops it";
    sweep().turnOff();
    sweep().switchChanged(true);
    sentNow();
    // With the interval set to 1346 ms, nothing goes out after 1340 ms. The request appears at the
    // 1350 ms step, the first 10 ms step past the interval.
    advance(1340);
    EXPECT_EQ(sentNow(), Lines{});
    advance(10);
    EXPECT_EQ(sentNow(), Lines{"@CA0A,1B"});
}

TEST_F(SweepTest, PeaksKeepTheHighestAndFollowTheDisplayBox) {
    // The peak box is ticked before any data arrives, so peaks are drawn as readings come in.
    sweep().peakDisplayClicked(true);
    sweep().switchChanged(true);
    receive(rcFrame("5A"));  // channel 7: -90
    EXPECT_EQ(spectrum.peaks[7], -90);
    receive(rcFrame("64"));  // -100: the peak stays
    EXPECT_EQ(spectrum.peaks[7], -90);
    EXPECT_EQ(bar(7), -100);
    // The result would be the same whether an equal reading replaced the peak or not; only the
    // stored peak is checked.
    receive(rcFrame("5A"));  // an equal reading replaces it
    EXPECT_EQ(air.data().PeakLevels[7], -90);

    // Unticking blanks the peak bars but keeps the stored peaks, so ticking again redraws them.
    // clearPeaks forgets them as well.
    sweep().peakDisplayClicked(false);
    EXPECT_EQ(spectrum.peaks[7], EmptyLevel);
    EXPECT_EQ(air.data().PeakLevels[7], -90) << "blanked, not forgotten";
    sweep().peakDisplayClicked(true);
    EXPECT_EQ(spectrum.peaks[7], -90);
    sweep().clearPeaks();
    EXPECT_EQ(spectrum.peaks[7], EmptyLevel);
    EXPECT_EQ(air.data().PeakLevels[7], EmptyLevel);
}

TEST_F(SweepTest, ThresholdRecoloursAtEquality) {
    sweep().switchChanged(true);
    receive(rcFrame("5A5B"));  // -90, -91
    // Changing the threshold recolours the bars already drawn: -90 equals it and counts as over,
    // while -91 stays main. The change also moves focus to the threshold once.
    sweep().thresholdChanged(-90);
    EXPECT_EQ(spectrum.bars[7].colour, colours.c1Over);
    EXPECT_EQ(spectrum.bars[8].colour, colours.c1Main);
    EXPECT_EQ(page.thresholdFocuses, 1);
    EXPECT_EQ(sweep().annotation().threshold, -90);
}

TEST_F(SweepTest, ControlsThatStopTheSweep) {
    struct Case {
        const char* name;
        std::function<void(FrequencySweep&)> act;
        const char16_t* message;
    } cases[] = {
        {"start list, start above end", [](auto& s) { s.startChannelChanged(50); }, kStartAboveEnd},
        {"end list, end below start", [](auto& s) { s.endChannelChanged(6); }, kEndBelowStart},
        {"end list, in order", [](auto& s) { s.endChannelChanged(46); }, nullptr},
        {"measuring station", [](auto& s) { s.stationClicked(Station::Source); }, nullptr},
        {"RSSI method", [](auto& s) { s.methodClicked(RssiMethod::AllChannels); }, nullptr},
        {"bar click", [](auto& s) { s.barClicked(9, false); }, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from the range 7..46 with no messages, so a message count of one can
        // come only from the action under test.
        sweep().startChannelChanged(7);
        sweep().endChannelChanged(46);
        platform.messages.clear();
        sweep().switchChanged(true);
        // Every action here stops the sweep and clears the request kind. Only the two out-of-order
        // channel choices also show a message.
        c.act(sweep());
        EXPECT_FALSE(sweep().running()) << c.name;
        EXPECT_FALSE(page.switchOn) << c.name;
        EXPECT_EQ(state.RequestKind, RequestKind::None) << c.name;
        ASSERT_EQ(platform.messages.size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(platform.messages[0].text, c.message) << c.name;
        }
    }
}

TEST_F(SweepTest, SwitchClickOutsideCommandModeWarns) {
    // In text mode a switch click gives one warning and a beep. Back in command mode the same
    // click adds no message.
    state.OperatingMode = ModeText;
    sweep().switchClicked();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kModeWarning);
    EXPECT_EQ(platform.beeps, 1);
    state.OperatingMode = ModeCommand;
    sweep().switchClicked();
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(SweepTest, BarClickShowsChannelFrequencyAndLevel) {
    sweep().peakDisplayClicked(true);
    sweep().switchChanged(true);
    // The third pair is channel 9. Ticking the peak box beforehand lets the peak click below have
    // a peak to select.
    receive(rcFrame("8C8C57"));  // channel 9: -87
    sweep().barClicked(9, false);
    EXPECT_EQ(spectrum.hint, u"9ch  429.2750MHz  -87dBm");
    EXPECT_EQ(spectrum.titles[2], u"Channel: 9ch  / Freq.: 429.2750MHz   /   Level: -87dBm");
    // A plain click puts the cross-hair at the bar's level in c1AnaLine1. Clicking with the second
    // argument true selects the peak and uses c1AnaLine2.
    ASSERT_TRUE(sweep().annotation().crossHair);
    EXPECT_EQ(sweep().annotation().crossHair->y, -87);
    EXPECT_EQ(sweep().annotation().crossHair->colour, colours.c1AnaLine1);
    sweep().barClicked(9, true);
    EXPECT_EQ(air.data().AnalysisSelection, SelectionPeak);
    EXPECT_EQ(sweep().annotation().crossHair->colour, colours.c1AnaLine2);

    // Starting again removes the cross-hair.
    sweep().switchChanged(true);
    EXPECT_FALSE(sweep().annotation().crossHair) << "a start clears the selection";
}

TEST_F(SweepTest, ModelChoiceResetsRangeListsAndBars) {
    sweep().switchChanged(true);
    receive(rcFrame("5A"));
    sweep().turnOff();
    // A new model range of 0..127 with bar width 90 resets the axis, both channel lists, the bar
    // width and the sweep end. Bars drawn before the change are cleared.
    state.MinCh = 0;
    state.MaxCh = 127;
    state.GWidth = 90;
    air.modelChosen();
    EXPECT_EQ(spectrum.axis, (std::pair<double, double>{0, 127}));
    EXPECT_EQ(page.lists, (std::array<int, 4>{0, 127, 0, 127}));
    EXPECT_EQ(spectrum.barWidth, 90);
    EXPECT_EQ(bar(7), EmptyLevel);
    EXPECT_EQ(spectrum.titles[1], u"User Memo: ");
    EXPECT_EQ(air.data().SweepEndCh, 127);
}

}  // namespace
}  // namespace zq2::test
