#pragma once
// The terminal screen's displayed rows and length, kept as text is appended: each line
// wraps anywhere at the screen's width. Appending measures only the last line; a full
// count runs only when the width or font changes or the text is replaced.

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace zq2 {

class ScreenRows {
public:
    // The whole screen text ('\n' line breaks) at a font and usable width.
    void reset(const QString& text, const QFont& font, int width);
    // Text added at the end of the screen.
    void append(const QString& text);

    // Rows as drawn; an empty last line does not count.
    int rows() const { return doneRows_ + lastRows_; }
    // Characters with each line break counted as CR LF.
    qsizetype length() const { return length_; }
    bool fits(const QFont& font, int width) const { return font == font_ && width == width_; }

private:
    int rowsOf(const QString& line) const;

    QFont font_;
    QFontMetrics metrics_{QFont()};
    int width_ = 1;
    int doneRows_ = 0;  // rows of the lines before the last
    int lastRows_ = 0;
    QString last_;  // the last line, still growing
    qsizetype length_ = 0;
};

}  // namespace zq2
