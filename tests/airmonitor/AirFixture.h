/*
 * Tests drive this bed through receive, advance and sentNow, each of which runs the engine's idle
 * loop through pump, so replies, timers and posted tasks are all settled before a check. The
 * engine hands parsed data frames and measured levels to AirHooks, which forward them to the
 * DataFrameHandler and the AirMonitor. The handler's spectrum and time-sample sinks point at the
 * monitor's sweep and sampling parts. Every fake view keeps only the last value it was given, or
 * counts or lists its calls, so tests read results straight from its public fields.
 */
#pragma once
// The air monitor over a protocol engine and a scripted module on virtual time,
// with recording views for its pages and graphs.

#include <gtest/gtest.h>

#include <map>

#include "airmonitor/AirMonitor.h"
#include "protocol/DataFrameHandler.h"
#include "protocol/ProtocolEngine.h"
#include "support/FakePlatform.h"
#include "support/RecordingViews.h"
#include "support/ScriptedPort.h"

namespace zq2::test {

// GraphView is inherited virtually so that the graph fakes below, which also take a second view
// interface, can have these graph-wide overrides come from one base, provided those interfaces
// derive from GraphView virtually as well.
struct FakeGraph : virtual GraphView {
    void setTitleLine(int line, const Text& text) override { titles[line] = text; }
    void setHint(const Text& h) override { hint = h; }
    void takeFocus() override { ++focuses; }
    void setBottomAxis(double min, double max) override { axis = {min, max}; }
    // A zoom and an undo go into one list in call order, so a test can check the sequence;
    // zoomPercent(0) would look the same as an undo.
    void zoomPercent(int percent) override { zooms.push_back(percent); }
    void undoZoom() override { zooms.push_back(0); }
    void setThreeD(bool on) override { threeD = on; }
    void applyColours(const GraphColors&) override {}
    void repaint() override { ++repaints; }
    std::map<int, Text> titles;
    Text hint;
    int focuses = 0;
    std::pair<double, double> axis{0, 0};
    std::vector<int> zooms;  // 0 = undo
    bool threeD = false;
    int repaints = 0;
};

// Bars and peaks are kept per channel in maps, so a channel that was never drawn has no entry;
// reading it through operator[] inserts a default Bar whose level is EmptyLevel, which is how the
// tests check "not drawn".
struct FakeSpectrumGraph : FakeGraph, SpectrumGraphView {
    struct Bar {
        double level = EmptyLevel;
        Colour colour = 0;
        // The defaulted comparison lets a test compare whole bars, level and colour together.
        bool operator==(const Bar&) const = default;
    };
    void setLevelBar(int c, double level, Colour colour) override { bars[c] = {level, colour}; }
    void setPeakBar(int c, double level) override { peaks[c] = level; }
    void setBarWidth(int percent) override { barWidth = percent; }
    std::map<int, Bar> bars;
    std::map<int, double> peaks;
    int barWidth = 0;
};

struct FakeTimeGraph : FakeGraph, TimeGraphView {
    struct Point {
        double level = EmptyLevel;
        Colour colour = 0;
    };
    void setTracePoint(int i, double level, Colour colour) override { points[i] = {level, colour}; }
    void setMarkersVisible(bool v) override { markers = v; }
    void setAreaLinesVisible(bool v) override { areaLines = v; }
    std::map<int, Point> points;
    bool markers = true;
    bool areaLines = false;
};

struct FakeSweepPage : SweepPageView {
    void showSwitch(bool on) override { switchOn = on; }
    void setProgressRange(int min, int max) override { range = {min, max}; }
    void setProgress(int v) override { progress = v; }
    void setProgressStyle(bool l) override { led = l; }
    void setMethodGroupEnabled(bool e) override { methodEnabled = e; }
    void showStation(Station s) override { station = s; }
    void setChannelLists(int min, int max, int start, int end) override {
        lists = {min, max, start, end};
    }
    void showThreshold(int dbm) override { threshold = dbm; }
    void focusThreshold() override { ++thresholdFocuses; }
    bool switchOn = false;
    std::pair<int, int> range{0, 0};
    int progress = 0;
    bool led = true;
    bool methodEnabled = true;
    Station station = Station::Source;
    std::array<int, 4> lists{};
    int threshold = 0;
    int thresholdFocuses = 0;
};

struct FakeSamplingPage : SamplingPageView {
    void showSwitch(bool on) override { switchOn = on; }
    void setSwitchEnabled(bool e) override { switchEnabled = e; }
    void setProgressRange(int min, int max) override { range = {min, max}; }
    void setProgress(int v) override { progress = v; }
    void setChannelList(int min, int max, int c) override { list = {min, max, c}; }
    // Overwrites only the third slot of the triple set by setChannelList, the current channel, and
    // leaves min and max as they were.
    void showChannel(int c) override { list[2] = c; }
    void setChannelListEnabled(bool e) override { channelEnabled = e; }
    void showSampleCount(int n) override { count = n; }
    void showSamplingTime(int min, int value) override { samplingTime = {min, value}; }
    void showThreshold(int dbm) override { threshold = dbm; }
    void focusThreshold() override { ++thresholdFocuses; }
    bool switchOn = false;
    bool switchEnabled = true;
    std::pair<int, int> range{0, 0};
    int progress = 0;
    std::array<int, 3> list{};
    bool channelEnabled = true;
    int count = 0;
    std::pair<int, int> samplingTime{0, 0};
    int threshold = 0;
    int thresholdFocuses = 0;
};

struct FakeTitles : TitleFieldsView {
    Text memo() const override { return memoText; }
    Text fileName() const override { return file; }
    Text dateTime() const override { return date; }
    void setMemo(const Text& t) override { memoText = t; }
    void setFileName(const Text& t) override { file = t; }
    void setDateTime(const Text& t) override { date = t; }
    void focusMemo() override { focused = u"memo"; }
    void focusFileName() override { focused = u"file"; }
    // A fixed clock text, so anything stamped with the current time is the same on every run.
    Text currentDateTime() const override { return u"2024/05/01 12:34:56"; }
    Text modelListText() const override { return model; }
    Text memoText, file, date, focused, model = u"ZQ2-RS2    429MHz";
};

struct FakeShell : MeasurementShell {
    void setOtherPagesEnabled(bool e) override { pagesEnabled = e; }
    void setRoutePanelEnabled(bool e) override { routeEnabled = e; }
    void setRoutePanelVisible(bool v) override { routeVisible = v; }
    bool pagesEnabled = true, routeEnabled = true, routeVisible = false;
};

struct FakeRoute : RouteSource {
    Text routeText() const override { return route; }
    int repeaterCount() const override { return repeaters; }
    // The sweep tests expect this text to come back as the argument of the destination request
    // "@CA0A,1B".
    Text route = u"0A,1B";
    int repeaters = 1;
};

// Data frames to the received-data handler, levels to the air monitor.
struct AirHooks : ProtocolHooks {
    AirHooks(DataFrameHandler& f, AirMonitor& a) : frames(f), air(a) {}
    void HandleDataFrame(const ParsedFrames& f, int length) override {
        frames.HandleDataFrame(f, length);
    }
    // The raw flag is passed through unchanged with the level.
    void levelMeasured(int level, bool raw) override { air.levelMeasured(level, raw); }
    DataFrameHandler& frames;
    AirMonitor& air;
};

class AirFixture : public ::testing::Test {
protected:
    // Members are built in declaration order, not in this list's order, so engine, frames, air and
    // hooks each rely on state, platform, port and the views being declared above them. Keep that
    // order when adding members.
    AirFixture()
        : engine(state, platform, port),
          frames(state, engine.queue, screen, platform),
          air(state, engine.queue, platform, route, colours,
              {page, spectrum, samplingPage, timeGraph, titles, status, shell}),
          hooks(frames, air) {
        // The last two view slots are left empty; this bed does not use them.
        engine.setViews({&screen, &status, &hooks, nullptr, nullptr});
        // Without these two sinks, spectrum frames and time-sample frames would reach neither the
        // sweep nor the sampling part.
        frames.sinks().spectrum = &air.sweep();
        frames.sinks().timeSamples = &air.sampling();
        port.open(PortSettings{});
        port.autoTxEmpty = true;
        // The channel range and bar width are set before modelChosen, which copies them into the
        // sweep's axis, channel lists and bar width. Model choice 7..46 gives 40 channels.
        state.RequestKind = RequestKind::None;
        state.MinCh = 7;
        state.MaxCh = 46;
        state.Rate = 4800;
        state.GWidth = 100;
        state.ModelIndex = 0;
        air.modelChosen();
        // Starts on the frequency-domain page. Tests that need the console change ScreenContext
        // themselves.
        state.ScreenContext = ContextFrequencyDomain;
    }

    // Idle passes until the ring is empty and the loop would sleep.
    void pump() {
        // Stops at the first pass that reports idle with an empty ring. The 5000-pass cap keeps a
        // test from hanging if the engine never goes idle. Posted tasks run only once the loop has
        // ended.
        for (int i = 0; i < 5000; ++i) {
            if (engine.ProtocolPass() && engine.ring.RingCount() == 0) break;
        }
        platform.runPosted();
    }
    // The module's bytes arrive and are parsed.
    void receive(const std::string& bytes) {
        port.feed(bytes);
        pump();
    }
    // Lines written since the last look.
    std::vector<std::string> sentNow() {
        pump();
        return splitLines(port.takeWritten());
    }
    // Virtual time passes; the idle loop runs in between.
    void advance(int ms) {
        // Time moves in 10 ms steps with a pump after each, so a timer is seen at the first step
        // at or past its due time. advance(15) runs two steps, 20 ms in all.
        for (int i = 0; i < ms; i += 10) {
            platform.advance(10);
            pump();
        }
    }
    static std::string rcFrame(const std::string& pairs) {
        // Pads the hex pairs with '8' to 80 characters, one pair for each of the 40 channels
        // 7..46. "5A" becomes "5A" followed by 78 eights.
        return "*RC=" + pairs + std::string(80 - pairs.size(), '8') + "\r\n";
    }
    static std::string drFrame(const std::string& body) {
        // The body is prefixed with its character count as written by hex2. Six characters are
        // passed for "788C5A".
        return "*DR=" + toUtf8(hex2(static_cast<unsigned>(body.size()))) + body + "\r\n";
    }

    SharedState state;
    FakePlatform platform;
    ScriptedPort port;
    RecordingScreen screen;
    RecordingStatus status;
    FakeSweepPage page;
    FakeSamplingPage samplingPage;
    FakeSpectrumGraph spectrum;
    FakeTimeGraph timeGraph;
    FakeTitles titles;
    FakeShell shell;
    FakeRoute route;
    GraphColors colours;
    ProtocolEngine engine;
    DataFrameHandler frames;
    AirMonitor air;
    AirHooks hooks;
};

}  // namespace zq2::test
