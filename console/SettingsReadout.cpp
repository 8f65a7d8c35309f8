/*
 * Sends the source or destination settings request and lays an answer block out into a grid
 * indexed [column][row]: column 1 is the source, column 2 the destination, and row 0 and column 0
 * stay unused. Each cell write goes to the view first and is then kept so cellClicked can show it.
 * Two fixed tables of byte spans set the rows on either side of the serial number row, which is
 * computed.
 */
#include "console/SettingsReadout.h"

#include "console/RouteEditor.h"
#include "console/Terminal.h"
#include "protocol/ResponseParser.h"

namespace zq2 {

namespace {

// Characters from..to (inclusive) of the block.
Text span(const std::uint8_t* b, int from, int to) {
    Text t;
    // Each byte becomes one UTF-16 unit unchanged, so from 2 to 5 yields four characters.
    for (int i = from; i <= to; ++i)
        t.push_back(static_cast<char16_t>(b[i]));
    return t;
}

// A row's characters from..to (inclusive) of the block, "0" in front for RI and PW.
struct RowSpan {
    int row;
    int from;
    int to;
    bool zeroFirst = false;
};
constexpr RowSpan kRowsBeforeSerial[] = {{1, 8, 9},   {2, 2, 5},         {3, 10, 11}, {4, 12, 13},
                                         {5, 14, 15}, {6, 19, 19, true}, {7, 22, 43}};
constexpr RowSpan kRowsAfterSerial[] = {
    {9, 75, 98},  {10, 54, 55}, {11, 62, 63}, {12, 46, 47},       {13, 48, 49},  {14, 50, 51},
    {15, 56, 57}, {16, 58, 59}, {17, 60, 61}, {18, 18, 18, true}, {19, 101, 102}};

}  // namespace

SettingsReadout::SettingsReadout(SharedState& state, CommandQueue& queue, Terminal& terminal,
                                 const RouteEditor& route, SettingsReadoutView& view)
    : state_(state), queue_(queue), terminal_(terminal), route_(route), view_(view) {}

void SettingsReadout::request(RequestKind kind, const Text& line) {
    state_.RequestKind = kind;
    terminal_.setLineText(2, line);
    queue_.CommandOut({line});
}

void SettingsReadout::readSource() {
    request(RequestKind::SourceSettings, u"@PR");
}

void SettingsReadout::readDestination() {
    request(RequestKind::DestinationSettings, u"@CK/Q" + route_.RouteText());
}

void SettingsReadout::set(int column, int row, Text text) {
    view_.setCell(column, row, text);
    cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = std::move(text);
}

// Rows 1 to 19 in order; the serial number row converts six hex digits to decimal.
void SettingsReadout::fill(int column, const std::uint8_t* b) {
    auto setSpan = [&](const RowSpan& r) {
        set(column, r.row, (r.zeroFirst ? Text(u"0") : Text()) + span(b, r.from, r.to));
    };
    for (const RowSpan& r : kRowsBeforeSerial)
        setSpan(r);
    // Six hex digits at bytes 67..72, most significant first: digits 0,0,0,1,2,C give 300, shown
    // after the single character at byte 66.
    unsigned serial = 0;
    for (int i = 67; i <= 72; ++i) {
        const int d = hexDigitValue(static_cast<char16_t>(b[i]));
        // On this throw, rows 8 to 19 keep their earlier values.
        if (d < 0) throw ProtocolError("serial number is not hexadecimal");
        serial = serial * 16 + static_cast<unsigned>(d);
    }
    set(column, 8, span(b, 66, 66) + decimal(serial));
    for (const RowSpan& r : kRowsAfterSerial)
        setSpan(r);
}

void SettingsReadout::fillSourceColumn(const ParsedFrames& frames, int /*length*/) {
    fill(1, frames.PrFrameBuf.data());
}

void SettingsReadout::fillDestinationColumn(const ParsedFrames& frames, int /*length*/) {
    fill(2, frames.DataFrameBuf.data());
}

void SettingsReadout::clearAll() {
    for (int column = 1; column <= 2; ++column)
        for (int row = 1; row <= kReadoutRows; ++row)
            set(column, row, Text());
}

void SettingsReadout::cellClicked(int column, int row) {
    // Row 0 or column 0 passes this check and yields an empty cell.
    if (column < 0 || column > 2 || row < 0 || row > kReadoutRows) return;
    const Text& text = cell(column, row);
    view_.setPointerHint(text);
    terminal_.ScreenWrite(u">" + text + u"\r\n");
}

}  // namespace zq2
