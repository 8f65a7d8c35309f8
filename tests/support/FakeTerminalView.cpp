/*
 * Counts the rows the text fills on screen. Each LF-separated line, minus a trailing CR, wraps at
 * columns. An empty line takes one row, and a final LF adds none.
 */
#include "support/FakeTerminalView.h"

namespace zq2::test {

int FakeTerminalView::displayedLineCount() const {
    int rows = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        std::size_t stop = end == Text::npos ? text.size() : end;
        std::size_t len = stop - start;
        if (len > 0 && text[stop - 1] == u'\r') --len;
        // With columns 80, an 81-character line gives (81 + 79) / 80 = 2 rows.
        rows += len == 0 ? 1 : static_cast<int>((len + columns - 1) / columns);
        if (end == Text::npos) break;
        start = end + 1;
    }
    return rows;
}

}  // namespace zq2::test
