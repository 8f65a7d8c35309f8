/*
 * Runs the console's logic against the abstract TerminalView, the command queue and the serial
 * port. Every screen change ends in bookkeeping, which applies the capacity rule and refreshes the
 * counts and the code-display button. Each input line keeps its own history: sends in command mode
 * add to it, and emptying the line clears it.
 */
#include "console/Terminal.h"

#include "protocol/ReceiveIntake.h"

namespace zq2 {

Terminal::Terminal(SharedState& state, CommandQueue& queue, SerialPort& port, TerminalView& view)
    : state_(state), queue_(queue), port_(port), view_(view) {}

void Terminal::ScreenWrite(const Text& text) {
    view_.insertAtCaret(text);
    bookkeeping();
}

void Terminal::bookkeeping() {
    // Past the capacity the whole screen is cleared, not trimmed.
    if (view_.screenLength() > kCapacity) view_.setScreenText(Text());
    const int lines = view_.displayedLineCount();
    view_.showScreenCounts(lines, static_cast<int>(view_.screenLength()));
    view_.enableCodeDisplay(lines <= kCodeDisplayMaxLines);
}

void Terminal::clearScreen() {
    view_.setScreenText(Text());
    bookkeeping();
}

void Terminal::appendLine(const Text& line) {
    const Text screen = view_.screenText();
    // A screen not ending in LF is mid-line, so the line gets a CR LF in front. The caret moves to
    // the end so the write lands after everything.
    const bool midLine = !screen.empty() && screen.back() != u'\n';
    view_.caretToEnd();
    ScreenWrite((midLine ? Text(u"\r\n") : Text()) + line + u"\r\n");
}

void Terminal::caretToEnd() {
    view_.caretToEnd();
}

void Terminal::SendLine(int line) {
    // The line-send state is reset on every send. The command is queued in any mode, but history
    // and the pending flags change only in command mode.
    queue_.SendLineIndex = 0;
    queue_.LineSendActive = 0;
    const Text text = view_.inputLine(line);
    if (state_.OperatingMode.load() == ModeCommand) {
        state_.UserCommandPending = 1;
        queue_.ResponseDone = 1;
        state_.EiShown = 0;
        // One last entry for both lines: the same text from the other line adds nothing.
        if (text != LastHistoryEntry) {
            histories_[index(line)].push_back(text);
            view_.setHistory(line, histories_[index(line)]);
            LastHistoryEntry = text;
        }
    }
    queue_.CommandOut({text});
}

void Terminal::characterTyped(int line, char16_t c) {
    if (state_.OperatingMode.load() == ModeBinary) {
        const Text ch(1, c);
        port_.write(ch);
        // In hex screen mode the echo is the hex dump of the character rather than the character
        // itself.
        ScreenWrite(state_.ScreenMode.load() == ScreenModeHex ? hexDump(ch) : ch);
    }
    if (line == 1) lineEdited(1);
}

void Terminal::keyReleased(int line) {
    if (state_.OperatingMode.load() != ModeBinary) return;
    emptyLine(line);
}

void Terminal::emptyLine(int line) {
    view_.setInputLine(line, Text());
    histories_[index(line)].clear();
    view_.setHistory(line, histories_[index(line)]);
    if (line == 1) lineEdited(1);
}

void Terminal::setLineText(int line, const Text& text) {
    view_.setInputLine(line, text);
    lineEdited(line);
}

void Terminal::lineEdited(int line) {
    if (line == 1) view_.showLine1Count(static_cast<int>(view_.inputLine(1).size()));
}

void Terminal::lineFocused(int line) {
    lineEdited(line);
}

void Terminal::clearLine(int line) {
    view_.setInputLine(line, Text());
    lineEdited(line);
}

void Terminal::codeDisplayPressed() {
    view_.caretToStart();
    // The plain text is kept while the screen shows its hex dump, and codeDisplayReleased writes
    // it back.
    SavedScreenText = view_.screenText();
    view_.setScreenText(Text());
    bookkeeping();
    ScreenWrite(hexDump(SavedScreenText));
}

void Terminal::codeDisplayReleased() {
    view_.setScreenText(Text());
    bookkeeping();
    ScreenWrite(SavedScreenText);
}

void Terminal::openExtension() {
    ExtensionOpen = true;
    view_.setWindowWidth(1024);
}

void Terminal::closeExtension() {
    ExtensionOpen = false;
    view_.setWindowWidth(512);
}

}  // namespace zq2
