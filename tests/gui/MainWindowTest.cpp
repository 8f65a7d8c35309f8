// Wiring of the main window: start-up from the settings file, the model list,
// and the port button opening the port with the start-up commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/ApplicationQt.h"
#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "console/TerminalWidget.h"
#include "gui/GuiApp.h"
#include "support/ScriptedPort.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

// Every test goes through this, so the one shared application exists before any widget is made.
QApplication& app() {
    return guiApplication();
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        app();
        // The port factory hands out a ScriptedPort and keeps a raw pointer; the Program owns the
        // port, so port is valid only while program lives.
        program = std::make_unique<Program>([this](const std::string&) {
            auto p = std::make_unique<ScriptedPort>();
            port = p.get();
            return p;
        });
    }
    void start(const std::string& ini) {
        // The settings file sits beside the start-up path with ".ini" added.
        std::ofstream(dir.file("zq2eval.ini")) << ini;
        program->start(dir.file("zq2eval"));
    }
    QPushButton* buttonCalled(const QString& text) {
        for (auto* b : program->window->findChildren<QPushButton*>()) {
            if (b->text() == text) return b;
        }
        return nullptr;
    }

    TempDir dir;
    ScriptedPort* port = nullptr;
    std::unique_ptr<Program> program;
};

// With destination Japan the list holds 4 entries and the port button takes its caption from
// Port=ttyUSB3; an empty file leaves only the prompt entry and the COM1 caption.
TEST_F(MainWindowTest, StartUpFillsTheModelListForTheDestination) {
    struct Case {
        const char* ini;
        int entries;
        QString caption;
    } cases[] = {
        {"[Information]\ndestination=Japan\n[ComPort1]\nPort=ttyUSB3\n", 4, "ttyUSB3 ﾎﾟｰﾄ"},
        {"", 1, "COM1 ﾎﾟｰﾄ"},
    };
    for (const Case& c : cases) {
        // A fresh Program per case, built without the port factory, so the fixture's port pointer
        // is not set here.
        program = std::make_unique<Program>();
        start(c.ini);
        auto* models = program->window->findChild<QComboBox*>();
        ASSERT_NE(models, nullptr);
        EXPECT_EQ(models->count(), c.entries) << c.ini;
        EXPECT_EQ(models->itemText(0), QStringLiteral("ﾓﾃﾞﾙ名を選んで下さい。"));
        EXPECT_NE(buttonCalled(c.caption), nullptr) << c.ini;
        EXPECT_EQ(program->window->windowTitle(), QStringLiteral("     ZQ-2"));
        EXPECT_FALSE(program->window->isEnabled()) << "disabled until the caution's O K";
    }
}

TEST_F(MainWindowTest, PortButtonWithAModelOpensThePortAndSendsModeFirst) {
    start("[Information]\ndestination=Japan\n[ComPort1]\nPort=SIM1\n");
    program->window->setEnabled(true);
    auto* models = program->window->findChild<QComboBox*>();
    // Index 3 is the LAN model, whose name shows in the title; index 1 then selects ZQ2-RS2, the
    // model the port opens with.
    models->setCurrentIndex(3);
    emit models->activated(3);
    EXPECT_TRUE(program->window->windowTitle().endsWith(
        QStringLiteral(" for ZQ2-LAN    429MHz ( Uses TCP/IP )")))
        << program->window->windowTitle().toStdString();
    models->setCurrentIndex(1);
    emit models->activated(1);
    QPushButton* portButton = buttonCalled(QStringLiteral("SIM1 ﾎﾟｰﾄ"));
    ASSERT_NE(portButton, nullptr);
    portButton->click();
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->isOpen());
    // One idle pass is enough to write the mode command; its first 7 bytes are "@MDCD" followed by
    // CR LF.
    program->engine.ProtocolPass();
    EXPECT_EQ(port->written.substr(0, 7), "@MDCD\r\n");
    EXPECT_EQ(program->state.ModelName, u"ZQ2-RS2    429MHz");
}

// The whole program against the virtual module, as a user would: confirm, choose
// the model, open SIM1, type "@CH" and Enter in line 1.
TEST(ProgramWithVirtualModule, TypedCommandIsSentAnsweredAndShown) {
    app();
    TempDir dir;
    std::ofstream(dir.file("zq2eval.ini"))
        << "[Information]\ndestination=Japan\n[ComPort1]\nPort=SIM1\n";
    Program program;
    // Attached to the shared application before start, unlike the fixture, which builds its
    // Program without attaching it.
    program.attach(static_cast<Application&>(app()));
    program.start(dir.file("zq2eval"));
    // Clicking the caution's push button is what enables the main window.
    program.caution->findChild<QPushButton*>()->click();
    EXPECT_TRUE(program.window->isEnabled());
    auto* models = program.window->findChild<QComboBox*>();
    models->setCurrentIndex(1);
    emit models->activated(1);

    for (auto* b : program.window->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("SIM1 ﾎﾟｰﾄ")) b->click();
    }
    // pumpUntil runs the event loop until CaptureStage reaches 3, returning false after 10 s.
    ASSERT_TRUE(pumpUntil([&] { return program.state.CaptureStage == 3; }));

    // Cleared so the screen text starts with the line typed next.
    program.terminal->clearScreen();
    program.window->terminal()->screen()->setFixedWidth(400);  // offscreen windows may be tiny
    program.window->show();
    QApplication::setActiveWindow(program.window.get());
    QTest::mouseClick(program.window->terminal()->inputBox(1)->lineEdit(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("@CH"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Waits for the module's "*CH=07" answer, printing the screen on failure.
    ASSERT_TRUE(pumpUntil([&] {
        return program.window->terminal()->screenText().ends_with(u"*CH=07\r\n");
    })) << toUtf8(program.window->terminal()->screenText());
    EXPECT_TRUE(program.window->terminal()->screenText().starts_with(u"@CH\r\n"))
        << "the sent line is shown first";
    auto statusTexts = [&] {
        QStringList texts;
        for (auto* l : program.window->statusBar()->findChildren<QLabel*>())
            texts << l->text();
        return texts;
    };
    // The echo shows on arrival; the answer is parsed in the idle passes after it.
    EXPECT_TRUE(pumpUntil([&] {
        return statusTexts().contains(QStringLiteral("Value > 07h ( 7 )"));
    })) << statusTexts().join('|').toStdString();
    // Once the value label has shown, the response and port labels are read from the same
    // snapshot.
    const QStringList texts = statusTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Response > CH")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Port: SIM1 / Rate: 19200 bps")));
    program.window->close();  // restores channel and ID, then closes the port
    EXPECT_FALSE(program.port.isOpen());
}

}  // namespace
}  // namespace zq2::test
