// Wiring of the main window: start-up from the settings file, the model list,
// and the port button opening the port with the start-up commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <fstream>

#include "app/ApplicationQt.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "app/TempDir.h"
#include "support/ScriptedPort.h"

namespace zq2::test {
namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    static Application* instance = new Application(argc, argv);
    return *instance;
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        app();
        program = std::make_unique<Program>([this](const std::string&) {
            auto p = std::make_unique<ScriptedPort>();
            port = p.get();
            return p;
        });
    }
    void start(const std::string& ini) {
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
    program->engine.ProtocolPass();
    EXPECT_EQ(port->written.substr(0, 7), "@MDCD\r\n");
    EXPECT_EQ(program->state.ModelName, u"ZQ2-RS2    429MHz");
}

}  // namespace
}  // namespace zq2::test
