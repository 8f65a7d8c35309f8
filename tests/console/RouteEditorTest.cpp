/*
 * Tests RouteEditor, which builds a comma-separated route text from values typed into numbered
 * cells through a scripted hex panel. RecordingSeams serves as all three seam interfaces at once.
 * It counts interval invalidations and repeat stops, and logs shown routes, sampling times and
 * repeat intervals, so a test can see which side effects one cell edit causes. The fixture wires
 * these seams into its shared `route` editor, while the first test builds its own editors without
 * seams. The other tests cover cell colours, a cancelled panel, the sweep interval per bit rate,
 * the sampling time, the source cell's @EI request and the register buttons.
 */
#include "ConsoleFixture.h"

namespace zq2::test {
namespace {

struct RecordingSeams : ArrivalRateRouteSeam, TimeDomainRouteSeam, SweepRepeatSeam {
    void intervalInvalidated() override { ++invalidations; }
    void routeShown(const Text& r) override { shownRoutes.push_back(r); }
    // The sampling-time test flips throughRoute to true between edits to switch on setSamplingTime
    // calls.
    bool measuresThroughRoute() const override { return throughRoute; }
    void setSamplingTime(int ms) override { samplingTimes.push_back(ms); }
    void stopRepeat() override { ++repeatStops; }
    void setRepeatInterval(int ms) override { intervals.push_back(ms); }

    int invalidations = 0;
    std::vector<Text> shownRoutes;
    bool throughRoute = false;
    std::vector<int> samplingTimes;
    int repeatStops = 0;
    std::vector<int> intervals;
};

class RouteEditorTest : public ConsoleFixture {
protected:
    // One recording object fills all three seam slots, so every side effect lands in the same
    // counters.
    RouteEditorTest() { route.setSeams(&seams, &seams, &seams); }
    RecordingSeams seams;
};

TEST_F(RouteEditorTest, RouteTextFromTheCells) {
    struct Case {
        std::vector<std::pair<int, int>> cells;  // applied in order
        const char16_t* route;
        int repeaters;
    } cases[] = {
        {{{3, 0x0A}, {kTargetCell, 0x1F}}, u"0A,1F", 1},
        {{{2, 0x12}, {kTargetCell, 0x34}}, u"12,34", 1},
        {{{2, 0x12}}, u"12,", 1},
        {{{2, 0x12}, {kTargetCell, 0x34}, {2, 0x00}}, u"34", 0},
        {{}, u"", 0},
        {{{1, 1},
          {2, 2},
          {3, 3},
          {4, 4},
          {5, 5},
          {6, 6},
          {7, 7},
          {8, 8},
          {9, 9},
          {10, 10},
          {kTargetCell, 11}},
         u"01,02,03,04,05,06,07,08,09,0A,0B",
         10},
    };
    for (const Case& c : cases) {
        // A new editor per case, built without setSeams, so only the route text, count and view
        // are checked here.
        RouteEditor editor(state, engine.queue, terminal, routeView, hexPanel);
        for (auto [cell, value] : c.cells) {
            // The answer is queued before the click because the panel hands out queued answers in
            // order, one per click.
            hexPanel.answers.push_back(static_cast<std::uint8_t>(value));
            editor.clickCell(cell);
        }
        EXPECT_EQ(editor.RouteText(), c.route);
        EXPECT_EQ(editor.RepeaterCount(), c.repeaters);
        // A case with no edits never writes the view, so its route field and count label are not
        // checked.
        if (!c.cells.empty()) {
            EXPECT_EQ(routeView.routeField, c.route);
            EXPECT_EQ(routeView.countLabel, c.repeaters);
        }
    }
    // Ten repeaters plus the target give 11 two-digit values and 10 commas: 22 + 10 = 32
    // characters.
    EXPECT_EQ(Text(u"01,02,03,04,05,06,07,08,09,0A,0B").size(), 32u);
}

TEST_F(RouteEditorTest, CellColoursFollowTheValue) {
    setCells({{4, 0x2B}});
    EXPECT_EQ(routeView.cells[4].hex, u"2B");
    EXPECT_TRUE(routeView.cells[4].used);
    setCells({{4, 0x00}});
    EXPECT_EQ(routeView.cells[4].hex, u"00");
    EXPECT_FALSE(routeView.cells[4].used) << "back to the normal colours";
    EXPECT_EQ(route.RouteText(), u"");
}

TEST_F(RouteEditorTest, CancelKeepsTheRouteButStillInvalidatesTheInterval) {
    setCells({{3, 0x0A}});
    const int shown = static_cast<int>(seams.shownRoutes.size());
    route.clickCell(kTargetCell);  // no answer scripted: the panel is cancelled
    // One ask came from setCells and one from the cancelled click. Both invalidated the interval,
    // even though the route stays "0A," and no new route is shown.
    EXPECT_EQ(hexPanel.asks, 2);
    EXPECT_EQ(seams.invalidations, 2);
    EXPECT_EQ(route.RouteText(), u"0A,");
    EXPECT_EQ(route.cellText(kTargetCell), u"00");
    EXPECT_EQ(static_cast<int>(seams.shownRoutes.size()), shown);
}

TEST_F(RouteEditorTest, SweepIntervalOnlyFor4800BitModels) {
    state.Rate = 4800;
    setCells({{1, 0x01}, {2, 0x02}});
    // One interval per edit while the rate is 4800. These come after one and two repeaters, next
    // to the helper's 1070 for zero and 4100 for ten.
    EXPECT_EQ(seams.intervals, (std::vector<int>{1346, 1628}));
    EXPECT_EQ(seams.repeatStops, 2);
    EXPECT_EQ(RouteEditor::sweepRepeatInterval(0), 1070);
    EXPECT_EQ(RouteEditor::sweepRepeatInterval(10), 4100);

    state.Rate = 9600;
    setCells({{3, 0x03}});
    // At 9600 the edit adds no interval, but still stops the repeat, so the stop count rises to 3.
    EXPECT_EQ(seams.intervals.size(), 2u) << "the interval keeps its value";
    EXPECT_EQ(seams.repeatStops, 3) << "the repeat timer is stopped anyway";
}

TEST_F(RouteEditorTest, TimeDomainSamplingTimeFollowsTheRepeaters) {
    setCells({{1, 0x01}});
    EXPECT_TRUE(seams.samplingTimes.empty()) << "first station and item: untouched";
    seams.throughRoute = true;
    setCells({{2, 0x02}});
    // With two repeaters the sampling time is 2 × 260 + 260 = 780 ms. It is only set once
    // measuresThroughRoute reports true.
    EXPECT_EQ(seams.samplingTimes, (std::vector<int>{2 * 260 + 260}));
}

TEST_F(RouteEditorTest, SourceCellReReadsTheEquipmentId) {
    state.EiShown = 3;
    // The queue starts stalled and EiShown is nonzero, so the click alone must get @EI onto the
    // port.
    engine.queue.ResponseDone = 0;
    replies["@EI"] = "*EI=2A\r\n";
    route.clickSourceCell();
    runModule();
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"@EI"}));
    EXPECT_EQ(routeView.sourceId, u"2A");
    EXPECT_EQ(route.cellText(kSourceCell), u"2A");
    EXPECT_EQ(route.RouteText(), u"") << "the source is not part of the route";

    // A later EI answer that nobody asked for leaves the cell alone.
    replies["@EI"] = "*EI=3B\r\n";
    // This @EI goes out through the engine, not through the cell, so its answer has no pending
    // source-cell request to fill.
    engine.CommandOut({u"@EI"});
    runModule();
    EXPECT_EQ(routeView.sourceId, u"2A");
}

TEST_F(RouteEditorTest, RegisterButtonsAndLine1) {
    setCells({{1, 0x12}, {kTargetCell, 0x34}});
    route.setRegister();
    runModule();
    route.disableRegister();
    runModule();
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"@RT12,34", "@RTNA"}));
    EXPECT_EQ(terminalView.inputs[2], u"@RTNA");
    EXPECT_TRUE(terminalView.histories[2].empty()) << "send button 2 is not pressed";

    terminalView.inputs[1] = u"@DT05PPPPP/R";
    route.appendToLine1();
    EXPECT_EQ(terminalView.inputs[1], u"@DT05PPPPP/R12,34");
    // The line-1 count is the new text length: "@DT05PPPPP/R" is 12 characters, plus "12,34" is
    // 17.
    EXPECT_EQ(terminalView.line1Count, 17);
    runModule();
    EXPECT_EQ(sentLines().size(), 2u) << "appending sends nothing";
}

}  // namespace
}  // namespace zq2::test
