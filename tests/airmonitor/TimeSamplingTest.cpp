// The time-domain measurement over a scripted module: the four ways of sampling, where
// samples land, the one-shot end, the sampling-time minimum, the controls that reset
// it, the threshold colours, point clicks and broken frames.

#include "airmonitor/AirFixture.h"

namespace zq2::test {
namespace {

using Lines = std::vector<std::string>;

// Starts on the time page with saved channel 0x0C and equipment id 0x01, which appear as @CH0C and
// @EI01 when the destination is measured.
class SamplingTest : public AirFixture {
protected:
    SamplingTest() {
        state.ScreenContext = ContextTimeDomain;
        state.SavedChannel = 0x0C;
        state.SavedEquipmentId = 0x01;
    }
    TimeSampling& sampling() { return air.sampling(); }
    // Answers every line the module gets with "*XX=00" until it asks for a level.
    Lines answerUpToLevel() {
        // Runs up to ten rounds and stops at the first round in which nothing new was sent.
        Lines all;
        for (int i = 0; i < 10; ++i) {
            const Lines now = sentNow();
            if (now.empty()) break;
            for (const std::string& line : now) {
                all.push_back(line);
                // Other commands get an echo built from their two command letters, so "@CH09" is
                // answered with "*CH=00". Level requests ("@RA" and "@CR/...") are left for the
                // test to answer.
                if (line != "@RA" && line.rfind("@CR/", 0) != 0)
                    receive("*" + line.substr(1, 2) + "=00\r\n");
            }
        }
        return all;
    }
    // One noise-floor sample of the source: the tick, its "@RA" and the answer.
    void sampleSource(const std::string& hh) {
        // One sampling period makes the timer tick once; the "@RA" it sends is dropped before the
        // answer is fed in.
        advance(sampling().samplingTime());
        sentNow();
        receive("*RA=" + hh + "\r\n");
    }
    double point(int k) { return timeGraph.points[k].level; }
    // Reads the stored TimeSamples directly rather than the graph points.
    std::vector<int> samples(int from, int to) {
        std::vector<int> v;
        for (int k = from; k <= to; ++k)
            v.push_back(air.data().TimeSamples[static_cast<std::size_t>(k)]);
        return v;
    }
    static std::string dsFrame(const std::string& header, const std::string& body) {
        // Header, then the body length as two hex digits, then the body: dsFrame("4B", "ab") gives
        // "*DS=4B02ab\r\n".
        return "*DS=" + header + toUtf8(hex2(static_cast<unsigned>(body.size()))) + body + "\r\n";
    }
};

// Repeat mode on the source noise floor: ten answers fill points 1..10, then SampleIndex wraps to
// 1 and the next answer overwrites point 1 only. A hex answer is the negated level: 64 gives -100,
// 6E (100+10) gives -110 and 50 gives -80.
TEST_F(SamplingTest, SourceNoiseFloorRepeatFillsNPointsThenOverwritesFromPointOne) {
    sampling().channelChanged(9);
    sampling().sampleCountChanged(10);
    EXPECT_EQ(timeGraph.axis, (std::pair<double, double>{1, 10}));
    sentNow();
    sampling().switchChanged(true);
    // Channel 9 is sent as @CH09, and the source takes equipment id FF.
    EXPECT_EQ(answerUpToLevel(), (Lines{"@RMCD", "@CH09", "@EIFF", "@RA"}));
    EXPECT_EQ(air.data().SweepChannel, 9);
    EXPECT_FALSE(shell.pagesEnabled);
    EXPECT_TRUE(shell.routeEnabled) << "the route stays editable while sampling";
    EXPECT_EQ(samplingPage.range, (std::pair{0, 10}));
    EXPECT_EQ(timeGraph.hint, u"") << "a start empties the hint";

    receive("*RA=64\r\n");  // the start batch's own "@RA": point 1
    for (int k = 2; k <= 10; ++k)
        sampleSource(toUtf8(hex2(static_cast<unsigned>(100 + k))));
    // Point 0 is never written by sampling.
    EXPECT_EQ(samples(0, 3), (std::vector<int>{EmptyLevel, -100, -102, -103}));
    EXPECT_EQ(point(10), -110);
    EXPECT_EQ(status.panels[3], u"10");
    EXPECT_EQ(samplingPage.progress, 9);
    EXPECT_EQ(air.data().SampleIndex, 1) << "wrapped";
    EXPECT_TRUE(sampling().running()) << "repeat keeps going";

    sampleSource("50");
    EXPECT_EQ(point(1), -80) << "point 1 is overwritten";
    EXPECT_EQ(point(2), -102) << "the rest stay until their turn";
    EXPECT_EQ(air.data().SampleIndex, 2);
}

// In one-shot mode the tenth sample stops the run. The switch turns off, the pages are released,
// progress returns to 0 and a single @SIOF is sent, after which the timer stops sending.
TEST_F(SamplingTest, OneShotStoresPointsOneToNThenStopsAndReleasesThePages) {
    sampling().sampleCountChanged(10);
    sampling().modeClicked(TimeMode::OneShot);
    sampling().switchChanged(true);
    answerUpToLevel();
    receive("*RA=5A\r\n");
    for (int k = 2; k <= 10; ++k)
        sampleSource("5A");
    EXPECT_FALSE(sampling().running());
    EXPECT_FALSE(samplingPage.switchOn);
    EXPECT_TRUE(shell.pagesEnabled);
    EXPECT_EQ(samplingPage.progress, 0);
    EXPECT_EQ(samples(0, 10),
              (std::vector<int>{EmptyLevel, -90, -90, -90, -90, -90, -90, -90, -90, -90, -90}));
    EXPECT_EQ(sentNow(), Lines{"@SIOF"});
    advance(1000);
    EXPECT_EQ(sentNow(), Lines{}) << "no more ticks";
}

// Destination sampling and received-strength sampling fix the channel to the saved one and disable
// it. Each tick sends "@CR/" with the route, and the answering frame carries the level. The same
// destination bytes give -110 for the noise floor and -90 for strength; a source DS header of 4B
// gives -75.
TEST_F(SamplingTest, DestinationAndReceivedStrengthAskOverTheRoute) {
    struct Case {
        const char* name;
        Station station;
        TimeItem item;
        RequestKind kind;
        std::string frame;  // what answers "@CR/"
        int level;
    } cases[] = {
        {"destination, noise floor", Station::Destination, TimeItem::NoiseFloor,
         RequestKind::DestinationTimeSample, drFrame("5A6E"), -110},
        {"destination, strength", Station::Destination, TimeItem::ReceivedStrength,
         RequestKind::DestinationTimeSample, drFrame("5A6Exx"), -90},
        {"source, strength: the DS header", Station::Source, TimeItem::ReceivedStrength,
         RequestKind::SourceTimeSample, dsFrame("4B", "ab"), -75},
    };
    for (const Case& c : cases) {
        sampling().stationClicked(c.station);
        sampling().itemClicked(c.item);
        EXPECT_FALSE(samplingPage.channelEnabled) << c.name;
        EXPECT_EQ(samplingPage.list[2], 0x0C) << c.name << ": the saved channel";
        sentNow();
        sampling().switchChanged(true);
        EXPECT_EQ(state.RequestKind, c.kind) << c.name;
        EXPECT_EQ(answerUpToLevel(), (Lines{"@RMCD", "@SION", "@CH0C", "@EI01", "@CR/0A,1B"}))
            << c.name;
        // Preset to 7 so that the reset from a destination answer shows.
        page.progress = 7;
        receive(c.frame);
        if (c.kind == RequestKind::DestinationTimeSample) {
            EXPECT_EQ(page.progress, 0) << c.name << ": the spectrum's progress bar too";
        }
        EXPECT_EQ(point(1), c.level) << c.name;
        EXPECT_EQ(air.data().SampleIndex, 2) << c.name;

        // Every tick forces the request out with the route of the moment.
        route.route = u"1B";
        advance(sampling().samplingTime());
        EXPECT_EQ(sentNow(), Lines{"@CR/1B"}) << c.name;
        advance(sampling().samplingTime());
        EXPECT_EQ(sentNow(), Lines{"@CR/1B"}) << c.name << ": no answer needed";
        // turnOff clears RequestKind; the route is restored before the next case.
        sampling().turnOff();
        EXPECT_EQ(state.RequestKind, RequestKind::None) << c.name;
        route.route = u"0A,1B";
    }
}

// Only source noise floor skips the route, with a 100 ms minimum. Every routed case needs 260 ms
// per hop, repeaters plus one: 0 gives 260, 1 gives 520, 3 gives 1040 and 10 gives 2860. A time
// below the minimum is raised to it, and a larger time is kept.
TEST_F(SamplingTest, SamplingTimeMinimumFollowsStationItemAndRoute) {
    struct Case {
        Station station;
        TimeItem item;
        int repeaters;
        int minimum;
    } cases[] = {
        {Station::Source, TimeItem::NoiseFloor, 10, 100},
        {Station::Destination, TimeItem::NoiseFloor, 0, 260},
        {Station::Destination, TimeItem::ReceivedStrength, 1, 520},
        {Station::Source, TimeItem::ReceivedStrength, 3, 1040},
        {Station::Destination, TimeItem::NoiseFloor, 10, 2860},
    };
    for (const Case& c : cases) {
        route.repeaters = c.repeaters;
        sampling().itemClicked(c.item);
        sampling().stationClicked(c.station);
        const std::string name = std::to_string(c.minimum);
        EXPECT_EQ(samplingPage.samplingTime, (std::pair{c.minimum, c.minimum})) << name;
        EXPECT_EQ(sampling().measuresThroughRoute(), c.minimum != 100) << name;
        sampling().samplingTimeChanged(c.minimum - 10);
        EXPECT_EQ(sampling().samplingTime(), c.minimum) << name << ": not below the minimum";
        sampling().samplingTimeChanged(c.minimum + 500);
        EXPECT_EQ(sampling().samplingTime(), c.minimum + 500) << name;
    }
    // The route editor re-applies it, and a running measurement ticks at the new pace.
    sampling().switchChanged(true);
    // The route editor's value becomes both the minimum and the time. A running measurement then
    // sends nothing at 770 ms and its request at 780 ms.
    sampling().setSamplingTime(780);
    EXPECT_EQ(sampling().samplingMinimum(), 780);
    EXPECT_EQ(sampling().samplingTime(), 780);
    answerUpToLevel();
    advance(770);
    EXPECT_EQ(sentNow(), Lines{});
    advance(10);
    EXPECT_EQ(sentNow(), Lines{"@CR/0A,1B"});
}

// A station click sends @CH and, once that is answered, @EI with the station's id: the saved 01
// for the destination and FF for the source. Choosing the source enables the channel again.
TEST_F(SamplingTest, StationAndItemClicksPrepareTheModule) {
    sampling().stationClicked(Station::Destination);
    EXPECT_EQ(sentNow(), (Lines{"@CH0C"}));
    receive("*CH=0C\r\n");
    EXPECT_EQ(sentNow(), (Lines{"@EI01"}));
    receive("*EI=01\r\n");
    sampling().stationClicked(Station::Source);
    EXPECT_TRUE(samplingPage.channelEnabled);
    EXPECT_EQ(sentNow(), (Lines{"@CH0C"}));
    receive("*CH=0C\r\n");
    EXPECT_EQ(sentNow(), (Lines{"@EIFF"}));
}

// Every control stops a running measurement, turns the switch off and releases the pages, while
// the stored samples stay. Station, item, mode and sample count also blank the graph; channel,
// point click and page change do not.
TEST_F(SamplingTest, ControlsThatStopAndBlankTheTrace) {
    struct Case {
        const char* name;
        std::function<void(TimeSampling&)> act;
        bool blanks;
        std::string firstSent;  // "@SIOF", or the module's preparation that replaced it
    } cases[] = {
        {"station", [](auto& s) { s.stationClicked(Station::Source); }, true, "@CH0C"},
        {"item", [](auto& s) { s.itemClicked(TimeItem::NoiseFloor); }, true, "@CH0C"},
        {"mode", [](auto& s) { s.modeClicked(TimeMode::Repeat); }, true, "@SIOF"},
        {"sample count", [](auto& s) { s.sampleCountChanged(30); }, true, "@SIOF"},
        {"channel", [](auto& s) { s.channelChanged(8); }, false, "@SIOF"},
        {"point click", [](auto& s) { s.pointClicked(1); }, false, "@SIOF"},
        {"page change", [&](auto&) { air.airPageChanged(AirPage::Frequency); }, false, "@SIOF"},
    };
    for (const Case& c : cases) {
        // Reset on each pass because the page-change case leaves the frequency page.
        state.ScreenContext = ContextTimeDomain;
        sampling().switchChanged(true);
        answerUpToLevel();
        receive("*RA=5A\r\n");
        ASSERT_EQ(point(1), -90) << c.name;
        c.act(sampling());
        EXPECT_FALSE(sampling().running()) << c.name;
        EXPECT_FALSE(samplingPage.switchOn) << c.name;
        EXPECT_TRUE(shell.pagesEnabled) << c.name;
        EXPECT_EQ(point(1), c.blanks ? EmptyLevel : -90) << c.name;
        EXPECT_EQ(air.data().TimeSamples[1], -90) << c.name << ": the samples stay";
        const Lines sent = answerUpToLevel();
        ASSERT_FALSE(sent.empty()) << c.name;
        EXPECT_EQ(sent[0], c.firstSent) << c.name;
    }
}

// A sample at or above the threshold is coloured c2Over: -100 equals the -100 threshold and is
// over, while -101 is c2Main. After the station click blanks the graph, a threshold of -101
// redraws the kept samples, focuses the threshold field once and moves the annotation line.
// setThreshold from the air monitor updates the page field and recolours.
TEST_F(SamplingTest, ThresholdColoursAtEqualityAndRedrawsTheKeptSamples) {
    sampling().switchChanged(true);
    answerUpToLevel();
    receive("*RA=64\r\n");  // -100, the threshold itself
    sampleSource("65");     // -101
    EXPECT_EQ(timeGraph.points[1].colour, colours.c2Over);
    EXPECT_EQ(timeGraph.points[2].colour, colours.c2Main);

    sampling().stationClicked(Station::Source);
    EXPECT_EQ(point(1), EmptyLevel);
    sampling().thresholdChanged(-101);
    EXPECT_EQ(point(1), -100) << "a threshold move redraws the kept samples";
    EXPECT_EQ(timeGraph.points[2].colour, colours.c2Over);
    EXPECT_EQ(samplingPage.thresholdFocuses, 1);
    EXPECT_EQ(sampling().annotation().threshold, -101);
    EXPECT_EQ(sampling().annotation().thresholdColour, colours.c2ThreLine);

    air.setThreshold(AirPage::Time, -100);
    EXPECT_EQ(samplingPage.threshold, -100);
    EXPECT_EQ(timeGraph.points[2].colour, colours.c2Main);
}

// With model index 1, channel 9 reads as 429.2750 MHz and channel 8 as 429.2625 MHz, one 12.5 kHz
// step apart; answer 57 is -87 dBm. A point click fills the hint and the third title and sets a
// crosshair at (point, level). Turning the analysis line off removes the crosshair, and a new
// start clears it as well.
TEST_F(SamplingTest, PointClickReadsOutLevelAndChannel) {
    state.ModelIndex = 1;  // 429 MHz channel plan
    sampling().channelChanged(9);
    sampling().switchChanged(true);
    answerUpToLevel();
    receive("*RA=57\r\n");
    sampling().pointClicked(1);
    EXPECT_EQ(timeGraph.hint, u"-87");
    EXPECT_EQ(timeGraph.titles[2], u"Channel: 9ch  /  Freq.: 429.2750MHz  /  Level: -87dBm");
    ASSERT_TRUE(sampling().annotation().crossHair);
    EXPECT_EQ(sampling().annotation().crossHair->x, 1);
    EXPECT_EQ(sampling().annotation().crossHair->y, -87);
    EXPECT_EQ(sampling().annotation().crossHair->colour, colours.c2AnaLine);

    sampling().channelChanged(8);
    EXPECT_EQ(timeGraph.titles[2], u"Channel: 8ch  /  Freq.: 429.2625MHz  /  Level:  -87dBm");
    air.toggleAnalysisLine();
    EXPECT_FALSE(sampling().annotation().crossHair) << "analysis line unticked";
    air.toggleAnalysisLine();
    sampling().switchChanged(true);
    EXPECT_FALSE(sampling().annotation().crossHair) << "a start clears the selection";
}

TEST_F(SamplingTest, ALostLevelAnswerDoesNotStallTheRun) {
    sampling().switchChanged(true);
    answerUpToLevel();
    receive("*RA=5A\r\n");
    advance(100);
    EXPECT_EQ(sentNow(), Lines{"@RA"});
    // That answer never comes: the next ticks only replace the waiting "@RA" for a while.
    advance(500);
    EXPECT_EQ(sentNow(), Lines{});
    advance(500);
    EXPECT_EQ(sentNow(), Lines{"@RA"}) << "let go after a second without answers";
    receive("*RA=50\r\n");
    EXPECT_EQ(point(2), -80);
    sampleSource("51");
    EXPECT_EQ(point(3), -81) << "and the run goes on at its pace";
}

// A non-hex frame and one that is too short both store nothing and leave SampleIndex at 1, and the
// run keeps going until a good frame is drawn.
TEST_F(SamplingTest, GarbageFramesDrawNothingAndTheNextGoodOneDoes) {
    sampling().stationClicked(Station::Destination);
    sampling().switchChanged(true);
    answerUpToLevel();
    receive(drFrame("ZZ6E"));
    receive(drFrame("5A"));  // too short: bytes past it are left from the last frame
    EXPECT_EQ(air.data().SampleIndex, 1) << "nothing stored";
    EXPECT_EQ(point(1), EmptyLevel);
    receive(drFrame("5A6E"));
    EXPECT_EQ(point(1), -110);
    EXPECT_TRUE(sampling().running());
}

// Level answers are ignored while the switch is off or another page is shown. An RS answer is
// stored unnegated, so 5A becomes 90.
TEST_F(SamplingTest, LevelAnswersCountOnlyWhileSamplingOnThePage) {
    receive("*RA=5A\r\n");
    EXPECT_EQ(point(1), EmptyLevel) << "switch off";
    sampling().switchChanged(true);
    answerUpToLevel();
    state.ScreenContext = ContextFrequencyDomain;
    receive("*RA=5A\r\n");
    EXPECT_EQ(point(1), EmptyLevel) << "not on its page";
    state.ScreenContext = ContextTimeDomain;
    receive("*RS=5A\r\n");
    EXPECT_EQ(point(1), 0x5A) << "an RS answer is stored as sent";
}

// modelChosen stops the run and sets the channel list to the new MinCh, MaxCh and 0. It also
// resets the count from 5000 to 30, sets the axis to 1..30, blanks the graph and empties the memo
// and readout titles.
TEST_F(SamplingTest, ModelChoiceResetsChannelListCountAndTitles) {
    sampling().sampleCountChanged(5000);
    sampling().switchChanged(true);
    answerUpToLevel();
    receive("*RA=5A\r\n");
    state.MinCh = 0;
    state.MaxCh = 127;
    air.modelChosen();
    EXPECT_FALSE(sampling().running());
    EXPECT_EQ(samplingPage.list, (std::array<int, 3>{0, 127, 0}));
    EXPECT_EQ(sampling().sampleCount(), 30);
    EXPECT_EQ(samplingPage.count, 30);
    EXPECT_EQ(timeGraph.axis, (std::pair<double, double>{1, 30}));
    EXPECT_EQ(point(1), EmptyLevel);
    EXPECT_EQ(timeGraph.titles[1], u"User Memo: ");
    EXPECT_EQ(timeGraph.titles[2], u"Channel:   ch  /  Freq.:      MHz  /  Level:   dBm");
}

}  // namespace
}  // namespace zq2::test
