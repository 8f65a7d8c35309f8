/*
 * Keeps a row count and a CR LF length as text arrives. Append closes each finished line into
 * doneRows_ and remeasures only the growing last line; reset starts over from a whole text.
 */
#include "console/ScreenRowsQt.h"

#include <algorithm>

namespace zq2 {

void ScreenRows::reset(const QString& text, const QFont& font, int width) {
    font_ = font;
    metrics_ = QFontMetrics(font);
    width_ = std::max(1, width);
    doneRows_ = 0;
    lastRows_ = 0;
    last_.clear();
    length_ = 0;
    append(text);
}

void ScreenRows::append(const QString& text) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QChar('\n'), start);
        if (end < 0) break;
        last_ += QStringView(text).mid(start, end - start);
        doneRows_ += rowsOf(last_);  // a finished line counts even when empty
        last_.clear();
        length_ += end - start + 2;
        start = end + 1;
    }
    last_ += QStringView(text).mid(start);
    length_ += text.size() - start;
    lastRows_ = last_.isEmpty() ? 0 : rowsOf(last_);
}

int ScreenRows::rowsOf(const QString& line) const {
    const int advance = metrics_.horizontalAdvance(line);
    // Ceiling division with a floor of one: an advance of 250 at width 100 gives 3 rows, and an
    // empty line gives 1.
    return std::max(1, (advance + width_ - 1) / width_);
}

}  // namespace zq2
