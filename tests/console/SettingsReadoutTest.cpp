// The settings readout: requests, the block's layout, clicks, and both columns from SIM1.

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "console/SettingsReadout.h"
#include "support/SimLink.h"

namespace zq2::test {
namespace {

// Stores each cell write under its (column, row) pair, so the test can compare what the view shows
// with readout.cell().
struct FakeReadoutView : SettingsReadoutView {
    void setCell(int c, int r, const Text& t) override { cells[{c, r}] = t; }
    void setPointerHint(const Text& h) override { hint = h; }
    std::map<std::pair<int, int>, Text> cells;
    Text hint;
};

class SettingsReadoutTest : public ConsoleFixture {
protected:
    SettingsReadoutTest() : readout(state, engine.queue, terminal, route, readoutView) {
        frames.sinks().readout = &readout;
    }
    // A block of "0" with the given characters placed at their offsets.
    static std::string block(std::initializer_list<std::pair<int, std::string>> places) {
        // The block is 103 '0' characters. Each placement overwrites in place, so the length stays
        // 103 as long as offset plus text length fits. For example, the 24-character version text
        // at 75 ends at 98, and "01" fills 101 and 102.
        std::string b(103, '0');
        for (auto& [offset, text] : places)
            b.replace(static_cast<std::size_t>(offset), text.size(), text);
        return b;
    }
    void receive(const std::string& bytes) {
        port.feed(bytes);
        // Runs protocol passes until one reports done with an empty ring, capped at 2000 so a
        // stuck parser ends the loop. Posted tasks then run so the view receives the cell writes.
        for (int i = 0; i < 2000 && !(engine.ProtocolPass() && engine.ring.RingCount() == 0); ++i) {
        }
        platform.runPosted();
    }
    std::string cell(int column, int row) { return toUtf8(readout.cell(column, row)); }

    FakeReadoutView readoutView;
    SettingsReadout readout;
};

TEST_F(SettingsReadoutTest, RequestsGoOutAsOneLineBatches) {
    setCells({{1, 0x0A}, {kTargetCell, 0x1B}});
    readout.readSource();
    EXPECT_EQ(state.RequestKind, RequestKind::SourceSettings);
    EXPECT_EQ(terminalView.inputs[2], u"@PR");
    readout.readDestination();
    EXPECT_EQ(state.RequestKind, RequestKind::DestinationSettings);
    EXPECT_EQ(terminalView.inputs[2], u"@CK/Q0A,1B");
    runModule();
    // Only the destination line goes out: queuing the second batch dropped the first.
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@CK/Q0A,1B"}) << "a batch replaces the last";
    EXPECT_TRUE(terminal.history(2).empty()) << "send button 2 is not pressed";
}

TEST_F(SettingsReadoutTest, BlockIsCutIntoRowsByOffset) {
    const std::string b = block({{2, "000A"},
                                 {8, "1F"},
                                 {10, "02"},
                                 {12, "01"},
                                 {14, "1B"},
                                 {18, "2"},
                                 {19, "1"},
                                 {22, "0A1B00000000000000000X"},
                                 {46, "96"},
                                 {48, "18"},
                                 {50, "02"},
                                 {54, "00"},
                                 {56, "0A"},
                                 {58, "05"},
                                 {60, "01"},
                                 {62, "01"},
                                 {66, "A00012C"},
                                 {75, "ZQ2 Ver 1.23            "},
                                 {101, "01"}});
    state.RequestKind = RequestKind::SourceSettings;
    receive("*PR=67" + b + "\r\n");
    // Rows are not in block order. Row 1 takes offset 8, row 2 offset 2, row 7 the 22-character
    // field at 22, row 9 the version text at 75 and row 19 offset 101. Row 8's "A300" is not a
    // slice of the block, so the readout derives it.
    const std::vector<std::string> expected = {"1F",
                                               "000A",
                                               "02",
                                               "01",
                                               "1B",
                                               "01",
                                               "0A1B00000000000000000X",
                                               "A300",
                                               "ZQ2 Ver 1.23            ",
                                               "00",
                                               "01",
                                               "96",
                                               "18",
                                               "02",
                                               "0A",
                                               "05",
                                               "01",
                                               "02",
                                               "01"};
    // Every row is checked twice: once in the readout's own model and once in what the view was
    // sent.
    for (int row = 1; row <= kReadoutRows; ++row) {
        EXPECT_EQ(cell(1, row), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
        EXPECT_EQ(toUtf8(readoutView.cells[std::pair{1, row}]),
                  expected[static_cast<std::size_t>(row - 1)]);
    }
    EXPECT_EQ(state.RequestKind, RequestKind::SourceSettings) << "kept after the fill";

    // The destination column from a data frame; the source column stays.
    state.RequestKind = RequestKind::DestinationSettings;
    // A *DR frame with the destination request kind fills column 2. Only offset 101 is set here,
    // so row 19 tells the columns apart.
    receive("*DR=67" + block({{101, "00"}}) + "\r\n");
    EXPECT_EQ(cell(2, 19), "00");
    EXPECT_EQ(cell(1, 19), "01");
}

TEST_F(SettingsReadoutTest, SerialNumberNotHexStopsTheFillAtRow7) {
    state.RequestKind = RequestKind::DestinationSettings;
    receive("*DR=67" + block({{8, "1F"}, {60, "01"}, {67, "0001G2"}}) + "\r\n");
    EXPECT_EQ(cell(2, 1), "1F");
    // Row 7 is still written before the non-hex serial field at offset 67 stops the fill. Row 8
    // onward stays empty.
    EXPECT_EQ(cell(2, 7), std::string(22, '0'));
    EXPECT_EQ(cell(2, 8), "");
    EXPECT_EQ(cell(2, 17), "") << "rows 8 to 19 are not written";
    // The parser's recovery drops the rest; the next block fills the column again.
    receive("*DR=67" + block({{60, "01"}}) + "\r\n");
    EXPECT_EQ(cell(2, 17), "01");
}

TEST_F(SettingsReadoutTest, ClickShowsTheCellAndClearAllEmptiesBothColumns) {
    state.RequestKind = RequestKind::SourceSettings;
    receive("*PR=67" + block({{8, "1F"}}) + "\r\n");
    terminalView.text.clear();
    terminalView.caret = 0;
    readout.cellClicked(1, 1);
    EXPECT_EQ(readoutView.hint, u"1F");
    // A click sets the pointer hint and echoes ">", the cell text and CRLF onto the terminal
    // screen.
    EXPECT_EQ(terminalView.text, u">1F\r\n");
    readout.clearAll();
    EXPECT_EQ(cell(1, 1), "");
    // clearAll empties the view's cells as well as the readout's model.
    EXPECT_EQ((readoutView.cells[{1, 1}]), u"");
    readout.cellClicked(2, 5);
    EXPECT_EQ(terminalView.text, u">1F\r\n>\r\n") << "an empty cell writes > and a line break";
}

// Both columns from SIM1: our module (01) and the mirror peer 1B over the air.
TEST_F(SettingsReadoutTest, SourceAndDestinationFromTheVirtualModule) {
    SimLink sim;
    // The target cell is set to 0x1B, so the destination request names peer 1B.
    setCells({{kTargetCell, 0x1B}});
    // Steps simulated time in 10 ms ticks. Each tick gives the engine 50 passes, then lets SimLink
    // exchange bytes with the port.
    auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 10) {
            platform.advance(10);
            for (int i = 0; i < 50; ++i)
                engine.ProtocolPass();
            sim.exchange(port, platform);
        }
    };
    readout.readSource();
    // The source read gets one second of simulated time and the destination read three.
    run(1000);
    readout.readDestination();
    run(3000);
    // Row 4 holds each module's own id: 01 for the local module, 1B for the peer.
    EXPECT_EQ(cell(1, 4), "01");
    EXPECT_EQ(cell(2, 4), "1B");
    EXPECT_EQ(cell(1, 1), cell(2, 1)) << "the same channel";
    // Row 8 is compared by length only.
    EXPECT_EQ(cell(1, 8).size(), cell(2, 8).size());
    EXPECT_FALSE(cell(2, 9).empty());
    EXPECT_EQ(cell(2, 12), "19") << "19200 bit/s";
}

}  // namespace
}  // namespace zq2::test
