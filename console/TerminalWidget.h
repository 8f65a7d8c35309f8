#pragma once
// The console's left half: terminal screen, screen mode, counts, code display,
// the two input lines with send and clear buttons.

#include <QWidget>

#include "console/ScreenRowsQt.h"
#include "console/Terminal.h"

class QAction;
class QComboBox;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace zq2 {

class InputLineWidget;

class TerminalWidget : public QWidget, public TerminalView {
    Q_OBJECT
public:
    explicit TerminalWidget(QWidget* parent = nullptr);
    void bind(Terminal* terminal) { terminal_ = terminal; }

    void insertAtCaret(const Text& text) override;
    Text screenText() const override;
    void setScreenText(const Text& text) override;
    int displayedLineCount() const override;
    std::size_t screenLength() const override;
    void caretToStart() override;
    void caretToEnd() override;
    void showScreenCounts(int lines, int characters) override;
    void enableCodeDisplay(bool enabled) override;
    Text inputLine(int line) const override;
    void setInputLine(int line, const Text& text) override;
    void setHistory(int line, const std::vector<Text>& entries) override;
    void showLine1Count(int characters) override;
    void setWindowWidth(int width) override;

    QPushButton* sendButton(int line) const { return line == 1 ? send1_ : send2_; }
    QComboBox* inputBox(int line) const;
    QLineEdit* line1CountField() const { return line1Count_; }
    // Focus to an input line, caret at the end of its text.
    void focusLineAtEnd(int line);
    QPlainTextEdit* screen() const { return screen_; }
    // The terminal's context-menu items with their shortcuts, in menu order.
    QList<QAction*> contextActions();
    // Colours from the settings file, 0x00BBGGRR.
    void setScreenColours(unsigned fontBgr, unsigned backBgr);

    // The binary send button works once its window is there.
    void setBinarySendAvailable(bool available);

signals:
    void binarySendRequested();
    // A right click or the menu key on the screen: the page's pop-up menu, not the editor's.
    void screenMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInputLine(int line);
    void chooseFont();
    void chooseScreenColour();
    // Appended text waits here and reaches the screen in one insert per frame.
    void flushPending();
    void drawCounts();
    const ScreenRows& rows() const;
    int usableWidth() const;

    Terminal* terminal_ = nullptr;
    QPlainTextEdit* screen_;
    QRadioButton* textMode_;
    QRadioButton* hexMode_;
    QPushButton* codeDisplay_;
    QLineEdit* lineCount_;
    QLineEdit* charCount_;
    InputLineWidget* line1_ = nullptr;
    InputLineWidget* line2_ = nullptr;
    QLineEdit* line1Count_ = nullptr;
    QPushButton* send1_ = nullptr;
    QPushButton* send2_ = nullptr;
    QPushButton* binarySend_ = nullptr;
    QList<QAction*> actions_;
    bool pendingCr_ = false;  // the last write ended with a CR shown as a line break
    QString pending_;         // appended at the end, not yet in the document
    QTimer* flushTimer_ = nullptr;
    mutable ScreenRows rows_;
    mutable bool rowsStale_ = true;  // the screen was edited elsewhere than at its end
    bool ownEdit_ = false;
    std::pair<int, int> shownCounts_{0, 0};  // lines, characters
};

}  // namespace zq2
