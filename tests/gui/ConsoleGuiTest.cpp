// The console's widgets wired into the program: route panel, command sub-tab,
// mode buttons, extension sub-tabs, keypad panel.

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "app/CautionWindow.h"
#include "support/TempDir.h"

#include "console/CommandPage.h"
#include "console/KeyFormDialog.h"
#include "console/RouteSettingWidget.h"
#include "gui/GuiFixture.h"

namespace zq2::test {
namespace {

using ConsoleGui = GuiFixture;

// The queued IDs go out in click order: cell 1 becomes repeater 0A and the target 1B, giving the
// route "0A,1B" with one repeater.
TEST_F(ConsoleGui, DestinationRssiGoesOutAfterRmcdAndItsAnswerIsPrinted) {
    cells.values = {0x0A, 0x1B};
    clickCell(1);
    clickCell(kTargetCell);
    RoutePanelWidget& panel = *window().routePanel();
    EXPECT_EQ(panel.routeField()->text(), QStringLiteral("0A,1B"));
    EXPECT_EQ(panel.repeaterCount()->text(), QStringLiteral("1"));
    // The light blue background marks a set cell; cell 2 was not clicked and has none.
    EXPECT_TRUE(panel.cell(1)->styleSheet().contains(QStringLiteral("#a6caf0")));
    EXPECT_FALSE(panel.cell(2)->styleSheet().contains(QStringLiteral("#a6caf0")));

    window().commandPage()->button(CommandPage::DestinationRssi)->click();
    EXPECT_EQ(line(2), u"@CR/0A,1B");
    // Registered before runModule, so the module gives this answer when it reaches the command.
    replies["@CR/0A,1B"] = "*DR=043C5A\r\n";
    runModule();
    // @RMCD goes out first, then the request itself.
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"@RMCD", "@CR/0A,1B"}));
    const Text shown = screen();
    // Both printed levels come from the reply registered above.
    EXPECT_NE(shown.find(u">Signal level: -60dBm"), Text::npos);
    EXPECT_NE(shown.find(u">Noise level:  -90dBm"), Text::npos);
    // Once the answer is printed no request is awaited.
    EXPECT_EQ(program->state.RequestKind, RequestKind::None);
}

TEST_F(ConsoleGui, CommandButtonSendsFromLine2AndRouteButtonsFillTheLines) {
    window().commandPage()->button(6)->click();  // "ﾁｬﾝﾈﾙ @CH"
    runModule();
    EXPECT_EQ(line(2), u"@CH");
    EXPECT_EQ(program->terminal->history(2).back(), u"@CH");
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@CH"});

    cells.values = {0x12, 0x34};
    clickCell(2);
    clickCell(kTargetCell);
    // Clearing keeps the earlier commands out of the next check.
    sent.clear();
    replies["@RT12,34"] = "";  // unanswered: the RT answer would wait 200 ms
    window().routeSetting()->setRegisterButton()->click();
    runModule();
    EXPECT_EQ(line(2), u"@RT12,34");
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@RT12,34"});

    program->terminal->setLineText(1, u"@DT03abc/R");
    window().routeSetting()->appendButton()->click();
    EXPECT_EQ(line(1), u"@DT03abc/R12,34");
}

// Typing into either input line and pressing Enter (main or keypad, with or without a
// modifier) sends the line.
TEST_F(ConsoleGui, EnterTypedInEitherLineSendsIt) {
    // Each case names the input line, the Enter key with its modifiers, and the command typed.
    struct Case {
        int line;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* command;
    };
    const Case cases[] = {{1, Qt::Key_Return, Qt::NoModifier, "@CH"},
                          {2, Qt::Key_Return, Qt::NoModifier, "@EI"},
                          {1, Qt::Key_Enter, Qt::KeypadModifier, "@DI"},
                          {2, Qt::Key_Enter, Qt::KeypadModifier, "@GI"},
                          {2, Qt::Key_Return, Qt::ShiftModifier, "@UI"}};
    // Keys typed later reach the focused line only in the active window.
    focusWindow();
    for (const Case& c : cases) {
        sent.clear();
        clickIntoLine(c.line);
        press(Qt::Key_A, Qt::ControlModifier);  // select all: typing replaces the line
        type(QString::fromLatin1(c.command));
        press(c.key, c.mods);
        runModule();
        EXPECT_EQ(sentLines(), std::vector<std::string>{c.command}) << c.line << " " << c.command;
        const auto& history = program->terminal->history(c.line);
        EXPECT_TRUE(!history.empty() && toUtf8(history.back()) == c.command) << c.command;
        // The line is not emptied after sending.
        EXPECT_EQ(toUtf8(line(c.line)), c.command) << "the line keeps its text";
    }
    EXPECT_EQ(window().terminal()->line1CountField()->text(), QStringLiteral("3"))
        << "line 1's count follows the typing";
}

// In binary mode each typed character goes out at once, shows, and leaves the line.
TEST_F(ConsoleGui, BinaryModeSendsEachTypedCharacterAtOnce) {
    focusWindow();
    QTest::mouseClick(buttonNamed(u"ﾊﾞｲﾅﾘ-"), Qt::LeftButton);
    runModule();
    ASSERT_EQ(program->state.OperatingMode.load(), ModeBinary);
    program->terminal->clearScreen();
    // Empties what the port has written so far, so only the typed bytes are compared.
    port->takeWritten();
    clickIntoLine(2);
    type(QStringLiteral("ab"));
    // Each key goes out as its bare character, with nothing added.
    EXPECT_EQ(port->takeWritten(), "ab");
    EXPECT_EQ(screen(), u"ab");
    EXPECT_EQ(line(2), u"") << "emptied on each key release";
}

// A command button sends its read form and leaves the caret behind it in line 2: the
// value typed there and Enter set it.
TEST_F(ConsoleGui, CommandButtonThenTypedValueAndEnterSetsIt) {
    focusWindow();
    QTest::mouseClick(window().commandPage()->button(6), Qt::LeftButton);  // "ﾁｬﾝﾈﾙ @CH"
    runModule();
    type(QStringLiteral("0A"));
    press(Qt::Key_Return);
    runModule();
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"@CH", "@CH0A"}));
    EXPECT_EQ(line(2), u"@CH0A");
}

TEST_F(ConsoleGui, SourceCellRereadsTheEquipmentId) {
    replies["@EI"] = "*EI=3C\r\n";
    // The source cell rereads the ID with @EI and shows the answer in the cell.
    clickCell(kSourceCell);
    runModule();
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@EI"});
    EXPECT_EQ(window().routePanel()->cell(kSourceCell)->text(), QStringLiteral("3C"));
}

TEST_F(ConsoleGui, TextModeButtonRaisesDtrAndHidesTheCommandConsole) {
    window().setWindowWidth(1024);  // the extension panel open
    program->terminal->setLineText(1, u"@DT05PPPPP");
    buttonNamed(u"ﾃｷｽﾄ")->click();
    EXPECT_TRUE(port->dtr);
    EXPECT_EQ(program->state.OperatingMode.load(), ModeText);
    EXPECT_TRUE(buttonNamed(u"ﾃｷｽﾄ")->isChecked());
    EXPECT_FALSE(buttonNamed(u"ｺﾏﾝﾄﾞ")->isChecked());
    EXPECT_FALSE(buttonNamed(u"ﾊﾞｲﾅﾘ-")->isEnabled());
    EXPECT_TRUE(window().controlSubPages()->isHidden());
    EXPECT_FALSE(window().routeSetting()->isEnabled());
    EXPECT_FALSE(window().routePanel()->isEnabled());
    EXPECT_EQ(line(1), u"");
    runModule();
    // The mode command goes out only once the module runs.
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@MD TX"});

    sent.clear();
    buttonNamed(u"ｺﾏﾝﾄﾞ")->click();
    runModule();
    EXPECT_FALSE(port->dtr);
    EXPECT_TRUE(buttonNamed(u"ｺﾏﾝﾄﾞ")->isChecked());
    EXPECT_FALSE(window().controlSubPages()->isHidden());
    EXPECT_TRUE(window().routePanel()->isEnabled());
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@MD CD"});
}

TEST_F(ConsoleGui, ExtensionSubTabsSetControlSubPageAndDropTheAwaitedAnswer) {
    QTabWidget* tabs = window().controlSubPages();
    // Index 0 comes last: the tab starts elsewhere after index 3, so each setCurrentIndex is a
    // real change, and QTabWidget signals only a change.
    const std::pair<int, std::uint8_t> cases[] = {{1, SubPageArrivalRate},
                                                  {2, SubPageSettingsReadout},
                                                  {3, SubPageVariousFunctions},
                                                  {0, SubPageCommandIssue}};
    for (auto [index, subPage] : cases) {
        // Set before every change, so the reset to None is shown to come from that change.
        program->state.RequestKind = RequestKind::DestinationRssi;
        tabs->setCurrentIndex(index);
        EXPECT_EQ(program->state.ControlSubPage, subPage) << index;
        EXPECT_EQ(program->state.RequestKind, RequestKind::None) << index;
    }
}

TEST_F(ConsoleGui, RoutePanelCollapsesToItsCaptionAndDragsOnlyInsideThePageArea) {
    RoutePanelWidget& panel = *window().routePanel();
    window().show();
    window().setControlVisible(Control::MainPages, true);
    window().setControlVisible(Control::RoutePanel, true);
    // Processing events lets the layout place the panel before its geometry is read.
    QCoreApplication::processEvents();
    const QWidget& area = *panel.parentWidget();
    EXPECT_EQ(panel.geometry().bottom(), area.height() - 3);  // docked at the bottom
    const int full = panel.height();
    panel.collapseButton()->click();
    EXPECT_TRUE(panel.collapsed());
    EXPECT_LT(panel.height(), full / 2);
    panel.collapseButton()->click();
    EXPECT_EQ(panel.height(), full);

    // The event goes straight to the caption bar with a fixed local position, so only the global
    // position moves the panel.
    auto mouse = [&](QEvent::Type type, QPoint global) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(5, 5), QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(panel.captionBar(), &e);
    };
    mouse(QEvent::MouseButtonPress, QPoint(100, 100));
    mouse(QEvent::MouseMove, QPoint(60, 40));  // 40 left, 60 up
    // A move far past the top right must stop at the area's corner: x = area width − panel width,
    // y = 0.
    mouse(QEvent::MouseMove, QPoint(5000, -5000));
    mouse(QEvent::MouseButtonRelease, QPoint(5000, -5000));
    EXPECT_EQ(panel.pos(), QPoint(area.width() - panel.width(), 0));

    window().setControlVisible(Control::RoutePanel, false);
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(ConsoleGui, KeyFormDisablesLettersInDecimalAndHoldsAt255) {
    KeyFormDialog& form = *program->keyForm;
    // prepare resets the form before its keys are used.
    form.prepare();
    form.findChildren<QRadioButton*>().at(1)->click();  // "Decimal"
    EXPECT_FALSE(form.key(u'A')->isEnabled());
    // Typing 3, 0, 0 in decimal is 300, which holds at 255, FF in hex.
    for (char16_t k : {u'3', u'0', u'0'})
        form.key(k)->click();
    EXPECT_EQ(form.hexDisplay()->text(), QStringLiteral("FF"));
    EXPECT_EQ(form.decimalDisplay()->text(), QStringLiteral("255"));
    form.findChildren<QRadioButton*>().at(0)->click();  // "Hex"
    EXPECT_TRUE(form.key(u'F')->isEnabled());
    // Switching to hex starts again at 00.
    EXPECT_EQ(form.hexDisplay()->text(), QStringLiteral("00"));
}

// The console against the virtual module as a user drives it: route R1 0A, target 1B,
// "目的局 RSSI", then "ﾘﾝｸﾊﾟﾗﾒｰﾀ取得".
TEST(ConsoleWithVirtualModule, DestinationRssiAndLinkParameterReadback) {
    // Builds its own program instead of the fixture, from an ini that picks port SIM1.
    Application& app = guiApplication();
    TempDir dir;
    std::ofstream(dir.file("zq2eval.ini"))
        << "[Information]\ndestination=Japan\n[ComPort1]\nPort=SIM1\n";
    Program program;
    program.attach(app);
    program.start(dir.file("zq2eval"));
    // The caution window's button is clicked so the main window can be used.
    program.caution->findChild<QPushButton*>()->click();
    auto* models = program.window->findChild<QComboBox*>();
    // setCurrentIndex does not emit activated, which QComboBox sends only for user choices, so it
    // is emitted by hand.
    models->setCurrentIndex(1);
    emit models->activated(1);
    program.link->portButton();
    // Waits until CaptureStage reaches 3 after the port button.
    ASSERT_TRUE(pumpUntil([&] { return program.state.CaptureStage == 3; }));

    ListedHexPanel cells;
    cells.values = {0x0A, 0x1B};
    // Cell clicks now take 0A, then 1B, from this panel.
    program.hexPanel = &cells;
    for (int cell : {1, kTargetCell}) {
        // The cells react to a mouse release, so only the release is sent.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(program.window->routePanel()->cell(cell), &release);
    }
    program.terminal->clearScreen();
    program.window->terminal()->screen()->setFixedWidth(400);  // offscreen windows may be tiny
    auto screen = [&] { return program.window->terminal()->screenText(); };

    program.window->commandPage()->button(CommandPage::DestinationRssi)->click();
    ASSERT_TRUE(pumpUntil([&] { return screen().find(u">Noise level:  -") != Text::npos; }))
        << toUtf8(screen());
    EXPECT_NE(screen().find(u"@CR/0A,1B"), Text::npos);
    // @RMCD is shown before the destination request.
    EXPECT_LT(screen().find(u"@RMCD"), screen().find(u"@CR/0A,1B"));
    EXPECT_NE(screen().find(u">Signal level: -"), Text::npos);

    program.terminal->clearScreen();
    program.window->commandPage()->button(CommandPage::Readback)->click();
    // *CH= is awaited, since it comes last in the readback.
    ASSERT_TRUE(pumpUntil([&] { return screen().find(u"*CH=") != Text::npos; }))
        << toUtf8(screen());
    std::size_t previous = 0;
    // Each answer must appear after the one before it; `previous` starts at 0, so the first must
    // also be past position 0.
    for (const char16_t* answer : {u"*UI=", u"*GI=", u"*EI=", u"*DI=", u"*RT=", u"*CH="}) {
        const std::size_t at = screen().find(answer);
        ASSERT_NE(at, Text::npos) << toUtf8(answer);
        EXPECT_GT(at, previous) << toUtf8(answer);
        previous = at;
    }
    program.window->close();
}

}  // namespace
}  // namespace zq2::test
