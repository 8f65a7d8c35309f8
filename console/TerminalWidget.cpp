/*
 * Implements TerminalView with Qt widgets: a wrapping plain-text screen, a tool row, and two
 * editable input lines whose actions go to the bound Terminal when one is set. The tool row holds
 * the mode, code display, counts, clear and extension buttons. Text written to the screen is
 * buffered in pending_ and drawn by a 30 ms single-shot timer, or at once before any user
 * interaction, so a burst costs one redraw. Row and character counts come from a ScreenRows kept
 * in step with each append; it is rebuilt in full when rowsStale_ is set or the font or width has
 * changed. The screen holds bare LF breaks, and CR LF is restored whenever text goes back to the
 * core.
 */
#include "console/TerminalWidget.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/AccessibleNames.h"
#include "base/QtText.h"
#include "console/InputLineWidget.h"

namespace zq2 {

namespace {

QFont gothic(int pixels) {
    QFont f(QStringLiteral("IPAGothic"));
    // The TypeWriter hint lets a monospace font stand in when the named family is not installed.
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(pixels);
    return f;
}

// The screen keeps CR LF as one line break; the core sees CR LF again.
QString toScreen(const Text& t) {
    QString s = qs(t);
    // CR LF has to be replaced before lone CRs; the other order would turn "a\r\nb" into "a\n\nb",
    // two breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

QLineEdit* countField(QWidget* parent, const QString& hint) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFixedWidth(46);
    e->setAlignment(Qt::AlignRight);
    e->setToolTip(hint);
    // The accessible name is the first phrase of the tooltip.
    nameControl(e, firstPhrase(hint));
    return e;
}

}  // namespace

TerminalWidget::TerminalWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    screen_ = new QPlainTextEdit(this);
    screen_->setFont(gothic(13));
    screen_->setWordWrapMode(QTextOption::WrapAnywhere);
    screen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    screen_->setToolTip(QStringLiteral("ｺﾏﾝﾄﾞやﾚｼｰﾌﾞﾚｽﾎﾟﾝｽを表示します。ｺﾋﾟｰや印刷ができます。"));
    nameControl(screen_, QStringLiteral("ｽｸﾘｰﾝ"));
    screen_->setTabChangesFocus(true);  // Tab leaves the screen for the next control
    // Filters on both the viewport (mouse, drop, context menu) and the editor itself (keys, input
    // method) let eventFilter flush pending text before the user acts.
    screen_->viewport()->installEventFilter(this);
    screen_->installEventFilter(this);
    // ownEdit_ is raised around the widget's own inserts, which fire this signal too, so only
    // other edits force a full recount.
    connect(screen_->document(), &QTextDocument::contentsChange, this, [this] {
        if (!ownEdit_) rowsStale_ = true;  // typed or pasted into the screen
    });
    // About 30 screen updates a second at most, however fast text arrives.
    flushTimer_ = new QTimer(this);
    // The timer is started only when idle, so the first write of a burst fixes the deadline:
    // writes at 0, 10 and 25 ms all appear at 30 ms.
    flushTimer_->setSingleShot(true);
    flushTimer_->setInterval(30);
    connect(flushTimer_, &QTimer::timeout, this, &TerminalWidget::flushPending);
    screen_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(screen_, &QPlainTextEdit::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu itself is left to the receiver of the signal, which gets the global position.
        emit screenMenuRequested(screen_->viewport()->mapToGlobal(pos));
    });
    layout->addWidget(screen_, 1);

    // Screen tools: mode, code display, counts, clear, extension arrows.
    auto* tools = new QGridLayout;
    tools->setHorizontalSpacing(4);
    tools->setVerticalSpacing(2);
    auto* modeBox = new QGroupBox(QStringLiteral(" ｽｸﾘｰﾝﾓｰﾄﾞ  "), this);
    modeBox->setToolTip(QStringLiteral("ｽｸﾘｰﾝをText表示かHexｺｰﾄﾞ表示にします。"));
    modeBox->setMinimumWidth(112);
    auto* modeLayout = new QHBoxLayout(modeBox);
    modeLayout->setContentsMargins(6, 2, 6, 2);
    textMode_ = new QRadioButton(QStringLiteral("Text"), modeBox);
    hexMode_ = new QRadioButton(QStringLiteral("Hex"), modeBox);
    textMode_->setChecked(true);
    modeLayout->addWidget(textMode_);
    modeLayout->addWidget(hexMode_);
    // Only the Hex button is watched. The two radio buttons are exclusive, so its toggled signal
    // fires both when Hex is picked and when Text is.
    connect(hexMode_, &QRadioButton::toggled, this, [this](bool hex) {
        if (terminal_) terminal_->setScreenMode(hex ? ScreenModeHex : ScreenModeText);
    });
    // The mode box spans both grid rows of column 0, and the counts share row 1 below the buttons.
    tools->addWidget(modeBox, 0, 0, 2, 1);

    codeDisplay_ = new QPushButton(QStringLiteral("ｺｰﾄﾞ表示"), this);
    codeDisplay_->setToolTip(
        QStringLiteral("ﾎﾞﾀﾝを押している間、ｽｸﾘｰﾝに表示されているｷｬﾗｸﾀｰをｺｰﾄﾞ表示します。"));
    // The hex view lasts only while the button is held: pressed and released each call into the
    // Terminal.
    connect(codeDisplay_, &QPushButton::pressed, this, [this] {
        if (terminal_) terminal_->codeDisplayPressed();
    });
    connect(codeDisplay_, &QPushButton::released, this, [this] {
        if (terminal_) terminal_->codeDisplayReleased();
    });
    tools->addWidget(codeDisplay_, 0, 1);

    auto* counts = new QHBoxLayout;
    auto* lineLabel = new QLabel(QStringLiteral("ﾗｲﾝ数"), this);
    counts->addWidget(lineLabel);
    lineCount_ = countField(this, QStringLiteral("ｽｸﾘｰﾝのﾗｲﾝ数を表示します。"));
    lineLabel->setBuddy(lineCount_);
    counts->addWidget(lineCount_);
    counts->addSpacing(8);
    auto* charLabel = new QLabel(QStringLiteral("ﾃﾞｰﾀ数"), this);
    counts->addWidget(charLabel);
    charCount_ = countField(this, QStringLiteral("ｽｸﾘｰﾝのﾃﾞｰﾀ量を表示します。"));
    charLabel->setBuddy(charCount_);
    counts->addWidget(charCount_);
    counts->addStretch(1);
    tools->addLayout(counts, 1, 1, 1, 4);

    auto* clear = new QPushButton(QStringLiteral("消去(F7)"), this);
    clear->setToolTip(QStringLiteral("ｽｸﾘｰﾝを消去します。"));
    connect(clear, &QPushButton::clicked, this, [this] {
        if (terminal_) terminal_->clearScreen();
    });
    tools->addWidget(clear, 0, 2);

    auto* open = new QToolButton(this);
    open->setArrowType(Qt::RightArrow);
    open->setToolTip(QStringLiteral("拡張パネルを表示します。"));
    nameControl(open, QStringLiteral("拡張パネルを開く"));
    connect(open, &QToolButton::clicked, this, [this] {
        if (terminal_) terminal_->openExtension();
    });
    auto* close = new QToolButton(this);
    close->setArrowType(Qt::LeftArrow);
    close->setToolTip(QStringLiteral("拡張パネルを閉じます｡"));
    nameControl(close, QStringLiteral("拡張パネルを閉じる"));
    connect(close, &QToolButton::clicked, this, [this] {
        if (terminal_) terminal_->closeExtension();
    });
    tools->addWidget(open, 0, 3);
    tools->addWidget(close, 0, 4);
    // Stretch in column 5 keeps the tools packed to the left.
    tools->setColumnStretch(5, 1);
    layout->addLayout(tools);

    layout->addWidget(buildInputLine(1));
    layout->addWidget(buildInputLine(2));
    showLine1Count(500);
}

QWidget* TerminalWidget::buildInputLine(int line) {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* combo = new InputLineWidget(row);
    combo->setFont(gothic(15));
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo->setEditText(line == 1 ? QStringLiteral("@DT05PPPPP") : QStringLiteral("@ch"));
    combo->setToolTip(line == 1
                          ? QStringLiteral("ﾃﾞｰﾀ入力ﾗｲﾝ1：　発行するｺﾏﾝﾄﾞを入力、表示します。")
                          : QStringLiteral("ﾃﾞｰﾀ入力ﾗｲﾝ2：　発行するｺﾏﾝﾄﾞを入力、表示します。"));
    const QString lineName = QStringLiteral("ﾃﾞｰﾀ入力ﾗｲﾝ%1").arg(line);
    nameControl(combo, lineName);
    // textEdited fires only for user edits, not for setEditText. Programmatic changes reach
    // lineEdited through Terminal::setLineText and clearLine instead.
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, line] {
        if (terminal_) terminal_->lineEdited(line);
    });
    connect(combo, &InputLineWidget::enterPressed, this, [this, line] {
        if (terminal_) terminal_->SendLine(line);
    });
    // Every typed character goes to the Terminal, which writes it to the port at once in binary
    // mode.
    connect(combo, &InputLineWidget::characterTyped, this, [this, line](QChar c) {
        if (terminal_) terminal_->characterTyped(line, c.unicode());
    });
    connect(combo, &InputLineWidget::keyReleased, this, [this, line] {
        if (terminal_) terminal_->keyReleased(line);
    });
    connect(combo, &InputLineWidget::focused, this, [this, line] {
        if (terminal_) terminal_->lineFocused(line);
    });
    connect(combo, &InputLineWidget::doubleClicked, this, [this, line] {
        if (terminal_) terminal_->clearLine(line);
    });
    h->addWidget(combo, 1);
    if (line == 1) {
        auto* countLabel = new QLabel(QStringLiteral("ﾃﾞｰﾀ数"), row);
        h->addWidget(countLabel);
        line1Count_ = countField(row, QStringLiteral("ﾃﾞｰﾀ入力ﾗｲﾝ1のﾃﾞｰﾀ数を表示します｡"));
        countLabel->setBuddy(line1Count_);
        h->addWidget(line1Count_);
    }
    auto* clear = new QToolButton(row);
    clear->setText(QStringLiteral("✕"));
    clear->setToolTip(QStringLiteral("ﾃﾞｰﾀ入力ﾗｲﾝを消去します｡"));
    nameControl(clear, lineName + QStringLiteral("を消去"));
    connect(clear, &QToolButton::clicked, this, [this, line] {
        if (terminal_) terminal_->clearLine(line);
    });
    h->addWidget(clear);
    auto* send =
        new QPushButton(line == 1 ? QStringLiteral(" 送信1") : QStringLiteral(" 送信2"), row);
    send->setToolTip(
        QStringLiteral("ﾃﾞｰﾀ送信ﾎﾞﾀﾝ%1：　ﾃﾞｰﾀ入力ﾗｲﾝの内容でｺﾏﾝﾄﾞやﾃﾞｰﾀを送信します。").arg(line));
    // Both send buttons are created disabled.
    send->setEnabled(false);
    connect(send, &QPushButton::clicked, this, [this, line] {
        if (terminal_) terminal_->SendLine(line);
    });
    h->addWidget(send);
    if (line == 1) {
        line1_ = combo;
        send1_ = send;
    } else {
        line2_ = combo;
        send2_ = send;
        binarySend_ = new QPushButton(QStringLiteral("ﾊﾞｲﾅﾘｰ送信"), row);
        // The button only emits binarySendRequested; what follows is up to the receiver.
        connect(binarySend_, &QPushButton::clicked, this, &TerminalWidget::binarySendRequested);
        // Binary send starts disabled, with its not-yet-available tooltip.
        setBinarySendAvailable(false);
        h->addWidget(binarySend_);
    }
    return row;
}

void TerminalWidget::setBinarySendAvailable(bool available) {
    binarySend_->setEnabled(available);
    binarySend_->setToolTip(available ? QStringLiteral("ﾊﾞｲﾅﾘｰｺｰﾄﾞを送信することができます。")
                                      : QStringLiteral("この機能はまだ使えません。"));
}

QComboBox* TerminalWidget::inputBox(int line) const {
    return line == 1 ? line1_ : line2_;
}

void TerminalWidget::focusLineAtEnd(int line) {
    QComboBox* combo = line == 1 ? line1_ : line2_;
    combo->setFocus(Qt::OtherFocusReason);
    combo->lineEdit()->selectAll();
    combo->lineEdit()->end(false);  // the caret at the end ends the selection
}

// Every press, key, input-method event, context menu or drop first flushes pending text, so the
// user acts on the full screen. This happens even with no Terminal bound.
bool TerminalWidget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            flushPending();  // the user acts on the screen as shown
            break;
        default:
            break;
    }
    // A double-click on the screen moves the caret to the end and is consumed, so the editor does
    // not select a word.
    if (terminal_ && watched == screen_->viewport() &&
        event->type() == QEvent::MouseButtonDblClick) {
        terminal_->caretToEnd();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TerminalWidget::insertAtCaret(const Text& text) {
    // A CR and its LF often arrive in separate writes, sometimes with the echo of a
    // sent line between them: the LF owed to a CR that already broke the line is not
    // a second break.
    TextView rest = text;
    // Example: "abc\r" sets pendingCr_. A later "echo\r\n" ends in LF and leaves it set, so a
    // following "\n" is then dropped.
    if (pendingCr_ && !rest.empty() && rest.front() == u'\n') {
        rest.remove_prefix(1);
        pendingCr_ = false;
    }
    // A write ending in CR owes an LF; one ending in anything but a break cancels it.
    if (!rest.empty()) {
        if (rest.back() == u'\r') {
            pendingCr_ = true;
        } else if (rest.back() != u'\n') {
            pendingCr_ = false;  // whole lines in between keep the LF owed
        }
    }
    // The CR conversion applies after the leading LF is dropped, so a lone CR at the end already
    // shows as a line break.
    const QString shown = toScreen(Text(rest));
    const QTextCursor caret = screen_->textCursor();
    if (caret.hasSelection() || !caret.atEnd()) {
        // Inserted elsewhere than at the end: at once, and the rows are counted again.
        flushPending();
        ownEdit_ = true;
        screen_->textCursor().insertText(shown);
        ownEdit_ = false;
        rowsStale_ = true;
        screen_->ensureCursorVisible();
        return;
    }
    // pending_ grows only while the caret sits at the end. Caret moves and user input in this
    // widget flush first, so the later insert still lands at the end.
    pending_ += shown;
    // When rows are already stale they will be recounted from scratch, so incremental counting is
    // skipped.
    if (!rowsStale_) rows_.append(shown);
    if (!flushTimer_->isActive()) flushTimer_->start();
}

void TerminalWidget::flushPending() {
    flushTimer_->stop();
    // Counts are drawn even when nothing is pending; this is how showScreenCounts values held back
    // during a burst reach the fields.
    drawCounts();
    if (pending_.isEmpty()) return;
    ownEdit_ = true;
    screen_->textCursor().insertText(pending_);
    ownEdit_ = false;
    pending_.clear();
    screen_->ensureCursorVisible();
}

int TerminalWidget::usableWidth() const {
    // Viewport width less the document margin on each side, at least 1: a 500-pixel viewport with
    // margin 4 leaves 492.
    return std::max(1, screen_->viewport()->width() -
                           2 * static_cast<int>(screen_->document()->documentMargin()));
}

const ScreenRows& TerminalWidget::rows() const {
    // pending_ is included because rows_ already counts text not yet drawn. A font change or
    // resize fails fits and triggers the full recount.
    if (rowsStale_ || !rows_.fits(screen_->font(), usableWidth())) {
        rows_.reset(screen_->toPlainText() + pending_, screen_->font(), usableWidth());
        rowsStale_ = false;
    }
    return rows_;
}

Text TerminalWidget::screenText() const {
    QString s = screen_->toPlainText() + pending_;
    // Example: a screen "a\nb" reads back as "a\r\nb", and a lone CR written earlier also comes
    // back as CR LF.
    s.replace(QChar('\n'), QStringLiteral("\r\n"));
    return tx(s);
}

void TerminalWidget::setScreenText(const Text& text) {
    // Pending text, the owed LF and the timer are all cleared before setPlainText, so stale
    // buffered text cannot land after the new screen.
    pendingCr_ = false;
    pending_.clear();
    flushTimer_->stop();
    const QString shown = toScreen(text);
    ownEdit_ = true;
    screen_->setPlainText(shown);
    ownEdit_ = false;
    // The new text is known, so rows are recounted from it directly rather than marked stale.
    rows_.reset(shown, screen_->font(), usableWidth());
    rowsStale_ = false;
    caretToEnd();
}

int TerminalWidget::displayedLineCount() const {
    return rows().rows();
}

std::size_t TerminalWidget::screenLength() const {
    // ScreenRows counts each break as two, matching the size of screenText without building it.
    return static_cast<std::size_t>(rows().length());
}

void TerminalWidget::caretToStart() {
    // Pending text is drawn first; flushPending inserts at the caret, so after the move it would
    // land at the start.
    flushPending();
    screen_->moveCursor(QTextCursor::Start);
}

void TerminalWidget::caretToEnd() {
    flushPending();
    // Selecting all and then moving to the end with the default anchor move drops the selection,
    // leaving the caret at the end.
    screen_->selectAll();
    screen_->moveCursor(QTextCursor::End);
}

QList<QAction*> TerminalWidget::contextActions() {
    // The actions are built on the first call, and the same list is returned afterwards.
    if (!actions_.isEmpty()) return actions_;
    auto add = [this](const QString& caption, const QKeySequence& key, auto fn) {
        auto* a = new QAction(caption, this);
        a->setShortcut(key);
        // Shortcuts use window context, so they are not tied to focus on the screen.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, fn);
        actions_.append(a);
        return a;
    };
    auto separator = [this] {
        auto* a = new QAction(this);
        a->setSeparator(true);
        actions_.append(a);
    };
    // run wraps a Terminal call so that the action does nothing while no Terminal is bound.
    auto run = [this](auto fn) {
        return [this, fn] {
            if (terminal_) fn(*terminal_);
        };
    };
    // Select all and copy flush first so the buffered text is included.
    add(QStringLiteral("ｽｸﾘｰﾝの文字を全て選択"), Qt::Key_F3, [this] {
        flushPending();
        screen_->selectAll();
    });
    add(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"), Qt::Key_F4, [this] {
        flushPending();
        screen_->copy();
    });
    add(QStringLiteral("ｽｸﾘｰﾝ消去"), Qt::Key_F7, run([](Terminal& t) { t.clearScreen(); }));
    add(QStringLiteral("ｲﾝﾌﾟﾄﾗｲﾝ1送信"), Qt::Key_F8, run([](Terminal& t) { t.SendLine(1); }));
    add(QStringLiteral("ｲﾝﾌﾟｯﾄﾗｲﾝ1消去"), QKeySequence(QStringLiteral("Shift+F8")),
        run([](Terminal& t) { t.clearLine(1); }));
    add(QStringLiteral("ｲﾝﾌﾟﾄﾗｲﾝ2送信"), Qt::Key_F9, run([](Terminal& t) { t.SendLine(2); }));
    add(QStringLiteral("ｲﾝﾌﾟｯﾄﾗｲﾝ2消去"), QKeySequence(QStringLiteral("Shift+F9")),
        run([](Terminal& t) { t.clearLine(2); }));
    separator();
    add(QStringLiteral("ﾌｫﾝﾄ設定"), QKeySequence(), [this] { chooseFont(); });
    add(QStringLiteral("ｽｸﾘｰﾝｶﾗｰ"), QKeySequence(), [this] { chooseScreenColour(); });
    // The F5 open action is hidden from the menu, while the Shift+F5 close action stays visible.
    add(QStringLiteral("拡張機能開く"), Qt::Key_F5, run([](Terminal& t) { t.openExtension(); }))
        ->setVisible(false);
    add(QStringLiteral("拡張機能閉じる"), QKeySequence(QStringLiteral("Shift+F5")),
        run([](Terminal& t) { t.closeExtension(); }));
    separator();
    add(QStringLiteral("キャレットを最後に移動"), QKeySequence(QStringLiteral("Shift+F7")),
        run([](Terminal& t) { t.caretToEnd(); }));
    return actions_;
}

void TerminalWidget::chooseFont() {
    // The chosen font goes to the text box or screen that had the focus, if any.
    QWidget* target = QApplication::focusWidget();
    if (!qobject_cast<QPlainTextEdit*>(target) && !qobject_cast<QLineEdit*>(target)) {
        target = nullptr;
    }
    // The dialog starts from the default 13-pixel font, not the target's current one. Cancelling,
    // or having no eligible target, changes nothing.
    QFontDialog dialog(gothic(13), this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted && target) target->setFont(dialog.selectedFont());
}

void TerminalWidget::chooseScreenColour() {
    const QColor colour = QColorDialog::getColor(screen_->palette().color(QPalette::Base), this);
    // A cancelled dialog returns an invalid colour and leaves the palette as it is; only the
    // background role ever changes.
    if (!colour.isValid()) return;
    QPalette p = screen_->palette();
    p.setColor(QPalette::Base, colour);
    screen_->setPalette(p);
}

void TerminalWidget::setScreenColours(unsigned fontBgr, unsigned backBgr) {
    // Packed BGR with red in the low byte: 0x00FF0000 becomes pure blue, and 0x0000FF becomes red.
    auto fromBgr = [](unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); };
    QPalette p = screen_->palette();
    p.setColor(QPalette::Text, fromBgr(fontBgr));
    p.setColor(QPalette::Base, fromBgr(backBgr));
    screen_->setPalette(p);
}

void TerminalWidget::showScreenCounts(int lines, int characters) {
    // The counts are stored first, so drawCounts at the next flush uses the latest values.
    shownCounts_ = {lines, characters};
    // With text waiting for the screen, the counts are drawn with it.
    if (!flushTimer_->isActive()) drawCounts();
}

void TerminalWidget::drawCounts() {
    const QString lines = QString::number(shownCounts_.first);
    const QString characters = QString::number(shownCounts_.second);
    // Fields are written only on change, sparing an update when the counts repeat.
    if (lineCount_->text() != lines) lineCount_->setText(lines);
    if (charCount_->text() != characters) charCount_->setText(characters);
}

void TerminalWidget::enableCodeDisplay(bool enabled) {
    // A held button keeps working until it is released.
    if (!codeDisplay_->isDown()) codeDisplay_->setEnabled(enabled);
}

Text TerminalWidget::inputLine(int line) const {
    // The combo's current text is its edit text, which need not match any history item.
    return tx((line == 1 ? line1_ : line2_)->currentText());
}

void TerminalWidget::setInputLine(int line, const Text& text) {
    (line == 1 ? line1_ : line2_)->setEditText(qs(text));
}

void TerminalWidget::setHistory(int line, const std::vector<Text>& entries) {
    QComboBox* combo = line == 1 ? line1_ : line2_;
    // Clearing and refilling the items moves the current index, which rewrites an editable combo's
    // text. The text is therefore saved and put back.
    const QString current = combo->currentText();
    combo->clear();
    for (const Text& e : entries)
        combo->addItem(qs(e));
    combo->setEditText(current);
}

void TerminalWidget::showLine1Count(int characters) {
    line1Count_->setText(QString::number(characters));
}

void TerminalWidget::setWindowWidth(int width) {
    // Only the top-level window's width changes; its height is kept.
    if (QWidget* w = window()) w->resize(width, w->height());
}

}  // namespace zq2
