// What a screen reader finds: every page, sub-page and dialog of the window walked through
// the accessibility interfaces; every visible control must have a name, and lamps their state.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMetaEnum>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <set>

#include "airmonitor/ImageTypeDialog.h"
#include "airmonitor/ImageViewerWindow.h"
#include "airmonitor/OptionsDialog.h"
#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "base/LampWidget.h"
#include "console/CommandPage.h"
#include "console/ConfirmDialog.h"
#include "console/KeyFormDialog.h"
#include "console/TerminalWidget.h"
#include "gui/GuiApp.h"
#include "gui/SimProgram.h"
#include "link/ComSetDialog.h"
#include "link/IpSettingDialog.h"
#include "link/NoticeWindow.h"

namespace zq2::test {
namespace {

// Roles a person operates or reads a value from; each needs a name.
bool needsName(QAccessible::Role role) {
    // Only these roles are checked for a name. Labels, groups and every other role may stay
    // unnamed.
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::List:
        case QAccessible::SpinBox:
        case QAccessible::PageTab:
        case QAccessible::Slider:
        case QAccessible::Dial:
        case QAccessible::ProgressBar:
        case QAccessible::Indicator:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
            return true;
        default:
            return false;
    }
}

// Builds one dump line: two spaces of indent per level, the Role enum key, the quoted Name, and
// [on] or [off] only for checkable objects. For example, a depth-1 unnamed push button gives `
// PushButton ""`.
QString describe(QAccessibleInterface* a, int depth) {
    return QStringLiteral("%1%2 \"%3\"%4")
        .arg(QString(depth * 2, QLatin1Char(' ')),
             QAccessible::staticMetaObject
                 .enumerator(QAccessible::staticMetaObject.indexOfEnumerator("Role"))
                 .valueToKey(a->role()))
        .arg(a->text(QAccessible::Name))
        .arg(a->state().checkable
                 ? (a->state().checked ? QStringLiteral(" [on]") : QStringLiteral(" [off]"))
                 : QString());
}

// Walks the accessible tree below `root` the way a screen reader does: visible objects only.
void walk(QAccessibleInterface* a, int depth, QStringList& unnamed, QStringList& dump) {
    // A child index can yield a null interface; it is skipped.
    if (!a) return;
    // An invisible object is pruned with its whole subtree. ZQ2_A11Y_HIDDEN only adds it to the
    // dump, never to the unnamed list.
    if (a->state().invisible) {
        if (std::getenv("ZQ2_A11Y_HIDDEN"))
            dump << describe(a, depth) + QStringLiteral(" (hidden)");
        return;
    }
    dump << describe(a, depth);
    // Names are trimmed, so a name of only spaces counts as missing. The entry adds class and
    // objectName so the widget can be found.
    if (needsName(a->role()) && a->text(QAccessible::Name).trimmed().isEmpty()) {
        QObject* o = a->object();
        unnamed << QStringLiteral("%1 (%2 %3)")
                       .arg(describe(a, 0), o ? o->metaObject()->className() : "?",
                            o ? o->objectName() : QString());
    }
    for (int i = 0; i < a->childCount(); ++i)
        walk(a->child(i), depth + 1, unnamed, dump);
}

// The program with the port open on the virtual module, as a person has it after start-up.
class AccessibilityGuiTest : public ::testing::Test {
protected:
    MainWindow& window() { return *program->window; }

    // Adds a header line to the dump and prefixes each finding with where it was found, such as
    // "control/2: ".
    QStringList unnamedIn(QWidget* root, const QString& where) {
        QStringList unnamed;
        dump << QStringLiteral("== %1").arg(where);
        walk(QAccessible::queryAccessibleInterface(root), 0, unnamed, dump);
        for (QString& u : unnamed)
            u.prepend(where + QStringLiteral(": "));
        return unnamed;
    }
    // The dump is written only when ZQ2_A11Y_DUMP is set and something was walked. A file that
    // fails to open is passed over without error.
    ~AccessibilityGuiTest() override {
        // ZQ2_A11Y_DUMP=file writes what a screen reader finds, page by page.
        if (const char* path = std::getenv("ZQ2_A11Y_DUMP"); path && !dump.isEmpty()) {
            QFile f(QString::fromLocal8Bit(path));
            if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
                QTextStream(&f) << dump.join(QLatin1Char('\n')) << '\n';
            }
        }
    }
    SimProgram sim;
    // Binds to the program inside sim, which must be declared first so it is built before this
    // reference.
    std::unique_ptr<Program>& program = sim.program;
    QStringList dump;
    QStringList unnamedInModal;
};

TEST_F(AccessibilityGuiTest, EveryPageAndDialogNamesItsControls) {
    // Entering some pages asks something first; those questions are walked, then answered.
    QTimer answer;
    // Every 20 ms, if a modal dialog is up, it is walked into unnamedInModal and accepted. A page
    // that asks on entry then returns, and its findings are merged later.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            unnamedInModal << unnamedIn(box, QStringLiteral("message"));
            box->accept();
        }
    });
    answer.start(20);
    MainWindow& w = window();
    // The extension is opened so its controls are visible and included in the walk.
    program->terminal->openExtension();
    QStringList unnamed;
    struct Tabs {
        QTabWidget* tabs;
        int main;
        const char* name;
    } groups[] = {{w.controlSubPages(), 0, "control"},
                  {w.samplesSubPages(), 1, "samples"},
                  {w.airSubPages(), 2, "air"}};
    for (const Tabs& g : groups) {
        w.mainPages()->setCurrentIndex(g.main);
        for (int i = 0; i < g.tabs->count(); ++i) {
            g.tabs->setCurrentIndex(i);
            // Lets the tab switch take effect before the walk, so the accessible visible states
            // match the shown page.
            QCoreApplication::processEvents();
            unnamed << unnamedIn(&w, QStringLiteral("%1/%2").arg(g.name).arg(i));
        }
    }
    w.mainPages()->setCurrentIndex(0);
    w.controlSubPages()->setCurrentIndex(0);

    const std::pair<QWidget*, const char*> dialogs[] = {
        {program->comSet.get(), "port settings"},
        {program->keyForm.get(), "hex input panel"},
        {w.commandPage()->confirmDialog(), "confirmation"},
        {program->caution.get(), "caution"},
        {program->ipSetting.get(), "TCP/IP address"},
        {program->notice.get(), "notice"},
        {program->optionsWindow, "options"},
        {program->imageTypeChooser, "image type"},
        {program->imageViewerWindow, "image viewer"}};
    for (auto [dialog, name] : dialogs) {
        // Each dialog is shown only while it is walked, then hidden again before the next.
        dialog->show();
        QCoreApplication::processEvents();
        unnamed << unnamedIn(dialog, QString::fromUtf8(name));
        dialog->hide();
    }
    unnamed << unnamedInModal;

    // Combo boxes are read by their name, with their text as the value.
    QAccessibleInterface* line1 = QAccessible::queryAccessibleInterface(w.terminal()->inputBox(1));
    EXPECT_EQ(line1->text(QAccessible::Name), QStringLiteral("ﾃﾞｰﾀ入力ﾗｲﾝ1"));
    EXPECT_EQ(line1->text(QAccessible::Value), w.terminal()->inputBox(1)->currentText());

    // Lamps are read as on or off, and follow the port: it is open here.
    for (LampWidget* lamp : w.findChildren<LampWidget*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(lamp);
        EXPECT_TRUE(a->state().checkable) << lamp->text().toStdString();
        EXPECT_EQ(a->state().checked, lamp->lit()) << lamp->text().toStdString();
    }
    // findChild returns the first lamp found; that lamp must carry the port name and read as on.
    auto* portLamp = w.findChild<LampWidget*>();
    ASSERT_NE(portLamp, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(portLamp)->text(QAccessible::Name),
              QStringLiteral("COMﾎﾟｰﾄ ｵｰﾌﾟﾝ"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(portLamp)->state().checked);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

// Tab from input line 1 visits every control a person can operate on the command page, and
// Shift+Tab walks the same ring backwards.
TEST_F(AccessibilityGuiTest, TabReachesEveryControlOfTheCommandPage) {
    MainWindow& w = window();
    program->terminal->openExtension();
    w.mainPages()->setCurrentIndex(0);
    w.controlSubPages()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    w.terminal()->inputBox(1)->setFocus(Qt::TabFocusReason);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);

    std::vector<QWidget*> forward;
    // At most 400 Tab presses, stopping once focus is back on the first widget. A broken ring ends
    // the loop and fails the assertion below.
    for (int i = 0; i < 400; ++i) {
        forward.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first) break;
    }
    // Names the last four widgets visited, for the failure message.
    auto last = [&] {
        std::string names;
        for (std::size_t i = forward.size() > 4 ? forward.size() - 4 : 0; i < forward.size(); ++i)
            names += std::string(forward[i]->metaObject()->className()) + " \"" +
                     forward[i]->accessibleName().toStdString() + "\" ";
        return names;
    };
    ASSERT_EQ(QApplication::focusWidget(), first) << "Tab comes back round; last: " << last();
    const std::set<QWidget*> reached(forward.begin(), forward.end());
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // Operable means visible, enabled and reached by Tab, with no focus proxy and a parent
        // that is not a scroll area, such as a viewport.
        const bool operable = c->isVisible() && c->isEnabled() &&
                              (c->focusPolicy() & Qt::TabFocus) && c->focusProxy() == nullptr &&
                              qobject_cast<QAbstractScrollArea*>(c->parentWidget()) == nullptr;
        // Widgets in other top-level windows are left out.
        if (!operable || c->window() != &w) continue;
        // A combo box's inner line edit is left out, since Tab stops on the combo box.
        if (qobject_cast<QLineEdit*>(c) && qobject_cast<QComboBox*>(c->parentWidget())) continue;
        EXPECT_TRUE(reached.count(c)) << c->metaObject()->className() << " \""
                                      << c->accessibleName().toStdString() << "\" not reached";
    }

    std::vector<QWidget*> backward;
    // Pressing Backtab once per forward step from the first widget visits the ring in reverse.
    // Reversing the record should therefore give the forward order again.
    for (std::size_t i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward.push_back(QApplication::focusWidget());
    }
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward) << "Shift+Tab walks the same ring backwards";
}

// A lamp's state as a screen reader reads it follows the line it shows.
TEST_F(AccessibilityGuiTest, LampStateFollowsThePort) {
    LampWidget* portLamp = window().findChild<LampWidget*>();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(portLamp);
    EXPECT_TRUE(a->state().checked);
    program->link->portButton();  // closes the port
    // Waits for the lamp to go out, then reads the state through the interface fetched earlier.
    pumpUntil([&] { return !portLamp->lit(); });
    EXPECT_FALSE(a->state().checked);
}

}  // namespace
}  // namespace zq2::test
