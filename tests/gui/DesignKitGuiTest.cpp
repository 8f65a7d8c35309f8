// The design kit through the real window, offscreen, against the virtual module SIM1,
// whose boards 02 and 03 answer with changing inputs and loop RB0..RB3 back to RD0..RD3.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "base/LampWidget.h"
#include "gui/GuiApp.h"
#include "gui/ModalAnswers.h"
#include "gui/SimProgram.h"
#include "samples/DesignKitPage.h"
#include "samples/MeterWidget.h"

namespace zq2::test {
namespace {

// Each test starts on the design kit sub-page with the entry message answered and no command
// pending.
class DesignKitGuiTest : public ::testing::Test {
protected:
    DesignKitGuiTest() {
        MainWindow& w = *program->window;
        clickTab(w.mainPages(), 1);
        // Entering the kit beeps and asks to connect the boards: the message is answered.
        QString shown;
        // The answer is registered before the tab click that brings up the message box, and
        // `shown` receives its text for the check below.
        answerMessageBox(&shown);
        clickTab(w.samplesSubPages(), 2);
        EXPECT_EQ(shown.toStdU16String(), kDesignKitEntryMessage);
        EXPECT_TRUE(pumpUntil([&] { return program->engine.queue.PendingCommands == 0; }));
    }
    // Clicks the centre of the tab's rectangle in the tab bar, as a user would.
    static void clickTab(QTabWidget* tabs, int index) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    DesignKitPage& page() { return *program->designKitPage; }

    SimProgram sim;
    std::unique_ptr<Program>& program = sim.program;
};

TEST_F(DesignKitGuiTest, BothBoardsFollowTheVirtualBoardsAndTheOutputLampsReachThem) {
    QTest::mouseClick(page().board(1).toggle, Qt::LeftButton);
    QTest::mouseClick(page().board(2).toggle, Qt::LeftButton);
    // Both boards switched on give IoSendMode 3.
    ASSERT_EQ(program->designKit->IoSendMode(), 3);

    // A board counts as live only once both of its meters are.
    auto live = [&](int b) {
        return page().board(b).meters[0]->live() && page().board(b).meters[1]->live();
    };
    ASSERT_TRUE(pumpUntil([&] { return live(1) && live(2); })) << "both boards answered";

    // RB0 and RB2 of board 1 on: the board's RD0 and RD2 light in a later answer.
    QTest::mouseClick(page().board(1).outputs[0], Qt::LeftButton);
    QTest::mouseClick(page().board(1).outputs[2], Qt::LeftButton);
    // 0xFA is 11111010: bits 0 and 2, the two outputs just clicked, are the only clear bits among
    // the low four.
    EXPECT_EQ(program->designKit->outputByte(1), 0xFA);
    // Builds a byte from the eight input lamps, bit n set when lamp n is lit.
    auto inputs = [&](int b) {
        unsigned v = 0;
        for (int bit = 0; bit < 8; ++bit)
            v |= page().board(b).inputs[static_cast<std::size_t>(bit)]->lit() ? 1u << bit : 0;
        return v;
    };
    // 0x05 sets bits 0 and 2, i.e. RD0 and RD2.
    EXPECT_TRUE(pumpUntil([&] { return (inputs(1) & 0x0F) == 0x05; }))
        << "inputs of board 1: " << inputs(1);
    EXPECT_EQ(inputs(2) & 0x0F, 0u) << "board 2's lamps are its own";

    // Board 2 off: its display is reset, board 1 goes on.
    QTest::mouseClick(page().board(2).toggle, Qt::LeftButton);
    EXPECT_FALSE(live(2));
    EXPECT_FALSE(page().board(2).rx->lit());
    EXPECT_TRUE(live(1));
}

TEST_F(DesignKitGuiTest, EveryControlHasANameAndLampsTheirState) {
    // Only widgets shown on the page with an accessible interface are checked, and only for the
    // four roles listed.
    for (QWidget* w : page().findChildren<QWidget*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || !w->isVisibleTo(&page())) continue;
        const QAccessible::Role role = a->role();
        if (role == QAccessible::PushButton || role == QAccessible::CheckBox ||
            role == QAccessible::SpinBox || role == QAccessible::Dial) {
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                << w->metaObject()->className() << " without a name";
        }
    }
    LampWidget* lamp = page().board(1).outputs[7];
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(lamp);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("RB7"));
    EXPECT_FALSE(a->state().checked);
    QApplication::setActiveWindow(program->window.get());
    // Focus must really land on the lamp, so the space bar reaches it.
    lamp->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), lamp);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(a->state().checked) << "the space bar toggles a focused output lamp";
    EXPECT_TRUE(program->designKit->outputLamp(1, 7));
}

}  // namespace
}  // namespace zq2::test
