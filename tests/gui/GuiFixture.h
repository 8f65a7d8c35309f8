#pragma once
// The whole program with its Qt windows (offscreen, never shown modally) over a
// scripted port that answers like a module.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <map>

#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "base/QtText.h"
#include "console/RoutePanelWidget.h"
#include "console/TerminalWidget.h"
#include "gui/GuiApp.h"
#include "support/ScriptedPort.h"

namespace zq2::test {

// Route cells get their values from here instead of the modal keypad.
struct ListedHexPanel : HexInputPanel {
    std::optional<std::uint8_t> askHexValue() override {
        if (values.empty()) return std::nullopt;
        const std::uint8_t v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<std::uint8_t> values;
};

class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() {
        guiApplication();
        program = std::make_unique<Program>([this](const std::string&) {
            auto p = std::make_unique<ScriptedPort>();
            p->autoTxEmpty = true;
            port = p.get();
            return p;
        });
        program->hexPanel = &cells;
        program->state.LinkKind = u"Normal";
        program->state.RequestKind = RequestKind::None;
        program->port.open(PortSettings{});
        window().setControlEnabled(Control::ModePanel, true);
    }

    MainWindow& window() { return *program->window; }

    // Idle passes as the module answers: a reply from `replies` or "*XX=00".
    void runModule(int rounds = 50) {
        for (int i = 0; i < rounds; ++i) {
            while (!program->engine.ProtocolPass()) {
            }
            QCoreApplication::processEvents();
            const std::string w = port->takeWritten();
            if (w.empty()) continue;
            sent += w;
            const std::string line = w.substr(0, w.find("\r\n"));
            auto r = replies.find(line);
            port->feed(r != replies.end() ? r->second : "*" + line.substr(1, 2) + "=00\r\n");
        }
        while (!program->engine.ProtocolPass()) {
        }
        QCoreApplication::processEvents();
    }
    std::vector<std::string> sentLines() const {
        std::vector<std::string> lines;
        std::size_t start = 0, pos;
        while ((pos = sent.find("\r\n", start)) != std::string::npos) {
            lines.push_back(sent.substr(start, pos - start));
            start = pos + 2;
        }
        return lines;
    }

    // A visible top-level or child push button by caption.
    QPushButton* buttonNamed(const char16_t* caption) {
        for (auto* b : window().findChildren<QPushButton*>()) {
            if (b->text() == qs(caption)) return b;
        }
        return nullptr;
    }

    Text line(int n) { return program->terminal->lineText(n); }

    // The window shown and active, as a person finds it before typing.
    void focusWindow() {
        window().show();
        QApplication::setActiveWindow(&window());
        QCoreApplication::processEvents();
    }
    // A click into input line n's text.
    void clickIntoLine(int n) {
        QTest::mouseClick(window().terminal()->inputBox(n)->lineEdit(), Qt::LeftButton);
    }
    // Keys to whichever control has the focus, as the keyboard delivers them.
    void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
    }
    Text screen() { return window().terminal()->screenText(); }

    // A left click on a route panel cell, as the mouse delivers it.
    void clickCell(int cell) {
        QLabel* label = window().routePanel()->cell(cell);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(label, &release);
    }

    ListedHexPanel cells;
    ScriptedPort* port = nullptr;
    std::unique_ptr<Program> program;
    std::map<std::string, std::string> replies;
    std::string sent;
};

}  // namespace zq2::test
