#pragma once
// The whole program started as a person starts it: caution window closed, the 429 MHz
// model chosen and the port opened on the virtual module SIM1, the window shown and active.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <fstream>
#include <memory>

#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "gui/GuiApp.h"
#include "support/TempDir.h"

namespace zq2::test {

struct SimProgram {
    SimProgram() {
        guiApplication();
        std::ofstream(dir.file("zq2eval.ini"))
            << "[Information]\ndestination=Japan\n[ComPort1]\nPort=SIM1\n";
        program = std::make_unique<Program>();
        program->attach(guiApplication());
        program->start(dir.file("zq2eval"));
        program->caution->close();
        MainWindow& w = *program->window;
        w.setEnabled(true);
        w.setControlEnabled(Control::ModelList, true);
        auto* models = w.findChild<QComboBox*>();
        models->setCurrentIndex(1);
        emit models->activated(1);  // "ZQ2-RS2    429MHz"
        program->link->portButton();
        EXPECT_TRUE(pumpUntil([&] { return program->state.CaptureStage == 3; }));
        w.show();
        QApplication::setActiveWindow(&w);
    }
    ~SimProgram() {
        program->link->shutdown();
        guiApplication().setIdlePass(nullptr, nullptr);
    }

    TempDir dir;
    std::unique_ptr<Program> program;
};

}  // namespace zq2::test
