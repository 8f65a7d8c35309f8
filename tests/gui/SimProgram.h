#pragma once
// The whole program started as a person starts it: caution window closed, the 429 MHz
// model chosen and the port opened on the virtual module SIM1, the window shown and active.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <memory>

#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "gui/GuiApp.h"
#include "support/TempDir.h"

namespace zq2::test {

struct SimProgram {
    // `hexPanel` stands in for the modal keypad of the route cells, when given.
    explicit SimProgram(HexInputPanel* hexPanel = nullptr) {
        guiApplication();
        std::ofstream(dir.file("zq2eval.ini"))
            << "[Information]\ndestination=Japan\n[ComPort1]\nPort=SIM1\n";
        program = std::make_unique<Program>();
        if (hexPanel) program->hexPanel = hexPanel;
        program->attach(guiApplication());
        program->start(dir.file("zq2eval"));
        MainWindow& w = *program->window;
        // "O K" on the caution window shows the main window and enables the model list.
        pumpUntil([] { return false; }, 50);
        for (auto* b : program->caution->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("O K")) QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible() && w.isEnabled() && w.modelList()->isEnabled());
        // The caution window's deactivation arrives late offscreen: let it pass first.
        pumpUntil([] { return false; }, 50);
        QApplication::setActiveWindow(&w);
        // Down on the model list chooses its second entry, "ZQ2-RS2    429MHz".
        w.modelList()->setFocus();
        QTest::keyClick(w.modelList(), Qt::Key_Down);
        EXPECT_EQ(w.modelList()->currentIndex(), 1);
        QTest::mouseClick(w.portOpenButton(), Qt::LeftButton);
        EXPECT_TRUE(pumpUntil([&] { return program->state.CaptureStage == 3; }));
    }
    ~SimProgram() {
        program->link->shutdown();
        guiApplication().setIdlePass(nullptr, nullptr);
        guiApplication().onUnhandledError = nullptr;
    }

    TempDir dir;
    std::unique_ptr<Program> program;
};

}  // namespace zq2::test
