// The terminal screen's counts as text arrives in pieces: rows kept as text is appended
// must equal a full count of the text as shown, after a resize, a font change and a
// capacity cut too.

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "gui/GuiFixture.h"

namespace zq2::test {
namespace {

// Every line of the screen text measured again, wrapping anywhere at the usable width.
int fullRowCount(QPlainTextEdit& screen, const Text& screenText) {
    const QFontMetrics fm(screen.font());
    const int width = std::max(
        1, screen.viewport()->width() - 2 * static_cast<int>(screen.document()->documentMargin()));
    const QStringList lines = qs(screenText).split(QStringLiteral("\r\n"));
    int rows = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1 && lines[i].isEmpty()) break;
        rows += std::max(1, (fm.horizontalAdvance(lines[i]) + width - 1) / width);
    }
    return rows;
}

class TerminalScreen : public GuiFixture {
protected:
    TerminalScreen() {
        window().show();
        screenWidget().setFixedWidth(300);
        program->terminal->clearScreen();
        QCoreApplication::processEvents();
    }
    QPlainTextEdit& screenWidget() { return *window().terminal()->screen(); }
    TerminalWidget& view() { return *window().terminal(); }
    void write(const char16_t* text) { program->terminal->ScreenWrite(text); }
    // The counts as kept, then the screen as drawn counted in full.
    void expectCountsMatch(const std::string& what) {
        const int kept = view().displayedLineCount();
        const std::size_t keptLength = view().screenLength();
        EXPECT_EQ(kept, fullRowCount(screenWidget(), view().screenText())) << what;
        EXPECT_EQ(keptLength, view().screenText().size()) << what;
    }
};

TEST_F(TerminalScreen, RowsKeptAsTextArrivesInPiecesMatchAFullCount) {
    const std::vector<const char16_t*> pieces = {
        u"@CH\r",  u"\n*CH=07\r\n", u"",   u"0123456789012345678901234567890123456789012345678901",
        u"2345\r", u"\n\r\n",       u"\r", u"\nshort\rlone CR\n",
        u"x",      u"\r\n",
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        write(pieces[i]);
        expectCountsMatch("after piece " + std::to_string(i));
    }
    std::u16string wide(400, u'W');  // one line of many rows
    write(wide.c_str());
    expectCountsMatch("long line");

    // The count fields follow when the screen is drawn.
    auto field = [&](const char* hint) {
        for (auto* e : view().findChildren<QLineEdit*>())
            if (e->toolTip() == QString::fromUtf8(hint)) return e;
        return static_cast<QLineEdit*>(nullptr);
    };
    QLineEdit* lines = field("ｽｸﾘｰﾝのﾗｲﾝ数を表示します。");
    QLineEdit* characters = field("ｽｸﾘｰﾝのﾃﾞｰﾀ量を表示します。");
    ASSERT_TRUE(lines && characters);
    const QString rows = QString::number(view().displayedLineCount());
    const QString length = QString::number(view().screenLength());
    EXPECT_TRUE(pumpUntil([&] { return lines->text() == rows && characters->text() == length; }))
        << lines->text().toStdString() << " / " << characters->text().toStdString();
}

TEST_F(TerminalScreen, RowsFollowAResizeAndAFontChange) {
    std::u16string text;
    for (int i = 0; i < 12; ++i)
        text += std::u16string(20 + 9 * i, u'A' + i) + u"\r\n";
    write(text.c_str());
    expectCountsMatch("before");
    for (int width : {180, 460, 300}) {
        screenWidget().setFixedWidth(width);
        QCoreApplication::processEvents();
        expectCountsMatch("width " + std::to_string(width));
    }
    QFont bigger = screenWidget().font();
    bigger.setPixelSize(21);
    screenWidget().setFont(bigger);
    expectCountsMatch("font 21 px");
    write(u"after the font change\r\n");
    expectCountsMatch("appended after the font change");
}

TEST_F(TerminalScreen, CapacityCutEmptiesTheScreenAndTheCountsStartAgain) {
    const std::u16string line = std::u16string(78, u'L') + u"\r\n";  // 80 characters
    for (int i = 0; i < 374; ++i)
        write(line.c_str());  // 29920
    EXPECT_EQ(view().screenLength(), 29920u);
    write(line.c_str());  // 30000: still whole
    EXPECT_EQ(view().screenLength(), 30000u);
    write(u"x");  // over the capacity: cleared, not trimmed
    EXPECT_EQ(view().screenText(), u"");
    EXPECT_EQ(view().displayedLineCount(), 0);
    write(line.c_str());
    expectCountsMatch("after the cut");
    EXPECT_EQ(view().screenText(), line);
}

// Text shown while the user has put the caret inside the screen goes there, and the
// counts are counted again.
TEST_F(TerminalScreen, TextAtAMovedCaretIsCountedAgain) {
    write(u"first\r\nsecond\r\n");
    view().caretToStart();
    write(u"inserted ");
    EXPECT_EQ(view().screenText(), u"inserted first\r\nsecond\r\n");
    expectCountsMatch("inserted at the start");
}

}  // namespace
}  // namespace zq2::test
