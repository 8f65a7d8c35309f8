/*
 * ConsoleFixture declares the views, the fakes and the console parts in dependency order, and the
 * constructor wires them together. runModule drives the engine: each round runs one protocol pass
 * and the posted tasks. It then answers the first line written with a reply from replies, or with
 * a default acknowledgement. setCells fills route cells by queueing keypad answers and clicking
 * the cells.
 */
#pragma once
// The console wired as the program wires it (engine, terminal, route panel,
// command buttons, modes, received data) over a scripted module on virtual time.

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "console/CommandButtons.h"
#include "console/ConsoleHooks.h"
#include "console/RouteEditor.h"
#include "console/Terminal.h"
#include "protocol/ProtocolEngine.h"
#include "support/FakeMainView.h"
#include "support/FakePlatform.h"
#include "support/FakeTerminalView.h"
#include "support/ScriptedPort.h"

namespace zq2::test {

struct FakeRouteView : RouteEditorView {
    // Keeps only the latest hex text and used flag for each cell.
    void showCell(int cell, const Text& hex, bool used) override { cells[cell] = {hex, used}; }
    void showSourceId(const Text& hex) override { sourceId = hex; }
    void showRoute(const Text& route, int count) override {
        routeField = route;
        countLabel = count;
    }
    struct Cell {
        Text hex;
        bool used;
    };
    std::map<int, Cell> cells;
    Text sourceId = u"00";
    Text routeField;
    int countLabel = 0;
};

// Answers the next asks from a script; nothing (cancel) when the script is empty.
struct ScriptedHexPanel : HexInputPanel {
    // Every ask is counted, including cancels.
    std::optional<std::uint8_t> askHexValue() override {
        ++asks;
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::optional<std::uint8_t>> answers;
    int asks = 0;
};

struct FakeButtonsView : CommandButtonsView {
    // Records the two lines and answers with confirmAnswer, which is true unless a test changes
    // it.
    bool confirm(const Text& l1, const Text& l2) override {
        confirmLines = {l1, l2};
        ++confirms;
        return confirmAnswer;
    }
    void focusLine2AtEnd() override { ++focuses; }
    bool confirmAnswer = true;
    std::pair<Text, Text> confirmLines;
    int confirms = 0;
    int focuses = 0;
};

struct FakeModeConsole : ModeConsoleView {
    void setCommandConsoleAvailable(bool a) override { available = a; }
    bool available = true;
};

class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture()
        : engine(state, platform, port),
          terminal(state, engine.queue, port, terminalView),
          route(state, engine.queue, terminal, routeView, hexPanel),
          buttons(state, platform, engine.queue, terminal, route, buttonsView),
          frames(state, engine.queue, terminal, platform),
          modes(state, engine.queue, view, modeConsole,
                {[this](bool on) { port.setDtr(on); }, [this] { terminal.emptyLine(1); }}),
          hooks(frames, modes, route) {
        // The engine gets the terminal, the main view and the hooks; the last two view slots are
        // null.
        engine.setViews({&terminal, &view, &hooks, nullptr, nullptr});
        port.open(PortSettings{});
        port.autoTxEmpty = true;
        state.RequestKind = RequestKind::None;
    }

    // Idle passes as the module answers each line: a reply from `replies` or "*XX=00".
    void runModule(int rounds = 400) {
        // A round that writes nothing gets no reply. Only the first line of a write is answered.
        // The default reply echoes the two-letter code: "@CH07" gets "*CH=00\r\n", and "UI" gets
        // "=0000" instead.
        for (int i = 0; i < rounds; ++i) {
            engine.ProtocolPass();
            platform.runPosted();
            const std::string w = port.takeWritten();
            if (w.empty()) continue;
            sent += w;
            const std::string line = w.substr(0, w.find("\r\n"));
            auto r = replies.find(line);
            const std::string code = line.substr(1, 2);
            port.feed(r != replies.end() ? r->second
                                         : "*" + code + (code == "UI" ? "=0000\r\n" : "=00\r\n"));
        }
        // After the rounds, the passes keep running until ProtocolPass returns true. The tasks
        // they post are then run.
        while (!engine.ProtocolPass()) {
        }
        platform.runPosted();
    }
    std::vector<std::string> sentLines() const { return splitLines(sent); }
    // Fills route cells through the keypad: {cell, value}.
    void setCells(std::initializer_list<std::pair<int, int>> cells) {
        // Each click uses one scripted answer, in the order given.
        for (auto [cell, value] : cells) {
            hexPanel.answers.push_back(static_cast<std::uint8_t>(value));
            route.clickCell(cell);
        }
    }

    SharedState state;
    FakePlatform platform;
    ScriptedPort port;
    FakeMainView view;
    FakeTerminalView terminalView;
    FakeRouteView routeView;
    ScriptedHexPanel hexPanel;
    FakeButtonsView buttonsView;
    FakeModeConsole modeConsole;
    ProtocolEngine engine;
    Terminal terminal;
    RouteEditor route;
    CommandButtons buttons;
    DataFrameHandler frames;
    OperatingModes modes;
    ConsoleHooks hooks;
    std::map<std::string, std::string> replies;
    std::string sent;
};

}  // namespace zq2::test
