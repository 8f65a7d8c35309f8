#pragma once
// The command console: the terminal screen with its capacity rule, counts and code
// display, and the two input lines with their histories and send action.

#include <array>
#include <vector>

#include "base/SharedState.h"
#include "link/SerialPort.h"
#include "protocol/CommandQueue.h"
#include "protocol/ProtocolViews.h"

namespace zq2 {

// The screen and the two input lines as drawn by the toolkit.
class TerminalView {
public:
    virtual ~TerminalView() = default;
    // Inserts at the caret, replacing any selection.
    virtual void insertAtCaret(const Text& text) = 0;
    virtual Text screenText() const = 0;
    virtual void setScreenText(const Text& text) = 0;  // caret ends at the end
    // Rows as displayed (long lines wrap at the screen's width); an empty last
    // line does not count. Only the view knows its width and font.
    virtual int displayedLineCount() const = 0;
    // Characters of screenText(), without building it where the view can.
    virtual std::size_t screenLength() const { return screenText().size(); }
    virtual void caretToStart() = 0;
    virtual void caretToEnd() = 0;
    virtual void showScreenCounts(int lines, int characters) = 0;
    virtual void enableCodeDisplay(bool enabled) = 0;

    virtual Text inputLine(int line) const = 0;  // line 1 or 2
    virtual void setInputLine(int line, const Text& text) = 0;
    virtual void setHistory(int line, const std::vector<Text>& entries) = 0;
    virtual void showLine1Count(int characters) = 0;
    virtual void setWindowWidth(int width) = 0;
};

class Terminal : public ScreenSink {
public:
    static constexpr std::size_t kCapacity = 30000;
    static constexpr int kCodeDisplayMaxLines = 30;

    Terminal(SharedState& state, CommandQueue& queue, SerialPort& port, TerminalView& view);

    // Inserts text at the caret and keeps the counts and the capacity rule.
    void ScreenWrite(const Text& text) override;
    void clearScreen();
    // Adds a line below everything on the screen, wherever the caret is.
    void appendLine(const Text& line);
    void caretToEnd();

    // The send action of input line 1 or 2 (button, F8/F9, Enter).
    void SendLine(int line);
    // A character typed into an input line; in binary mode it goes to the port at once.
    void characterTyped(int line, char16_t c);
    void keyReleased(int line);
    void lineEdited(int line);
    void lineFocused(int line);
    void clearLine(int line);  // clear button, menu item, double-click
    // Other console features write commands into a line (line 1's count follows).
    void setLineText(int line, const Text& text);
    Text lineText(int line) const { return view_.inputLine(line); }
    // Empties a line's text and its history list.
    void emptyLine(int line);

    void codeDisplayPressed();
    void codeDisplayReleased();

    void openExtension();
    void closeExtension();
    bool extensionOpen() const { return ExtensionOpen; }

    void setScreenMode(std::uint8_t mode) { state_.ScreenMode.store(mode); }
    const std::vector<Text>& history(int line) const { return histories_[index(line)]; }

    Text LastHistoryEntry;
    Text SavedScreenText;
    bool ExtensionOpen = false;

private:
    static std::size_t index(int line) { return line == 2 ? 1 : 0; }
    void bookkeeping();

    SharedState& state_;
    CommandQueue& queue_;
    SerialPort& port_;
    TerminalView& view_;
    std::array<std::vector<Text>, 2> histories_;
};

}  // namespace zq2
