#pragma once
// A terminal view as plain text: the caret is an index, rows wrap at `columns`.

#include <map>

#include "console/Terminal.h"

namespace zq2::test {

class FakeTerminalView : public TerminalView {
public:
    void insertAtCaret(const Text& t) override {
        text.insert(caret, t);
        caret += t.size();
    }
    Text screenText() const override { return text; }
    void setScreenText(const Text& t) override {
        text = t;
        caret = t.size();
    }
    int displayedLineCount() const override;
    void caretToStart() override { caret = 0; }
    void caretToEnd() override { caret = text.size(); }
    void showScreenCounts(int l, int c) override {
        lines = l;
        chars = c;
    }
    void enableCodeDisplay(bool e) override { codeDisplayEnabled = e; }
    Text inputLine(int line) const override { return inputs.at(line); }
    void setInputLine(int line, const Text& t) override { inputs[line] = t; }
    void setHistory(int line, const std::vector<Text>& e) override { histories[line] = e; }
    void showLine1Count(int c) override { line1Count = c; }
    void setWindowWidth(int w) override { width = w; }

    Text text;
    std::size_t caret = 0;
    std::size_t columns = 80;
    int lines = -1;
    int chars = -1;
    bool codeDisplayEnabled = true;
    std::map<int, Text> inputs{{1, u"@DT05PPPPP"}, {2, u"@ch"}};
    std::map<int, std::vector<Text>> histories;
    int line1Count = 500;
    int width = 512;
};

}  // namespace zq2::test
