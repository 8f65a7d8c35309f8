// The composer, the ID buttons and the arrival-rate sub-tab wired into the program,
// driven by clicks and keys as a person drives them.

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "console/ComposerDialog.h"
#include "console/ComposerWidget.h"
#include "console/IdButtonsWidget.h"
#include "console/SettingsReadoutPage.h"
#include "gui/GuiFixture.h"
#include "linktests/ArrivalRatePage.h"
#include "linktests/ContinuousSendWidget.h"
#include "linktests/VariousFunctionsPage.h"

namespace zq2::test {
namespace {

// Every test starts with the window shown, its pages visible and the window active, so clicks and
// keys reach the page widgets.
class LinkTestsGui : public GuiFixture {
protected:
    LinkTestsGui() {
        window().show();
        window().mainPages()->setVisible(true);  // as an open port reveals them
        QApplication::setActiveWindow(&window());
    }

    // While the composer's window is open: size `size` by keys, same character, OK.
    void composeOnOpen(int size) {
        // Queued with a zero delay so it runs inside the composer's modal loop, which the create
        // button's click starts and blocks on. Home puts the slider at its start and each Right
        // moves it one step; 5 gives the five-character body of "@DT05PPPPP/A".
        QTimer::singleShot(0, [this, size] {
            ComposerDialog& d = *program->composerDialog;
            QTest::keyClick(d.sizeSlider(), Qt::Key_Home);
            for (int i = 0; i < size; ++i)
                QTest::keyClick(d.sizeSlider(), Qt::Key_Right);
            QTest::mouseClick(d.sameButton(), Qt::LeftButton);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
    }
    // Ctrl+A selects the spinner's text so the typed value replaces it, and Return commits it so
    // the value-changed wiring runs before the next step.
    static void typeInto(QSpinBox* spinner, const char* text) {
        QTest::keyClick(spinner, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spinner, QString::fromUtf8(text));
        QTest::keyClick(spinner, Qt::Key_Return);
    }
};

TEST_F(LinkTestsGui, ComposerWritesTheCommandIntoLine1) {
    ComposerWidget& group = *window().composer();
    EXPECT_FALSE(group.ackBox()->isEnabled());
    QTest::mouseClick(group.choice(2), Qt::LeftButton);
    EXPECT_TRUE(group.ackBox()->isEnabled());
    EXPECT_TRUE(group.routeGroup()->isEnabled());
    QTest::mouseClick(group.ackBox(), Qt::LeftButton);
    composeOnOpen(5);
    QTest::mouseClick(group.createButton(), Qt::LeftButton);
    EXPECT_EQ(line(1), u"@DT05PPPPP/A");
    EXPECT_EQ(program->composerDialog->generatedBox()->text(), QStringLiteral("PPPPP"));
    EXPECT_TRUE(sentLines().empty());
}

TEST_F(LinkTestsGui, EquipmentIdButtonSendsItsCommand) {
    // The button asks the hex panel for its value, which comes from this queue; 10 shows up as
    // "0A" in "@EI0A".
    cells.values = {10};
    QTest::mouseClick(window().idButtons()->button(static_cast<int>(IdButton::Equipment)),
                      Qt::LeftButton);
    runModule();
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@EI0A"});
    EXPECT_EQ(line(2), u"@EI0A");
}

TEST_F(LinkTestsGui, ArrivalRateRunOfTwoPackets) {
    window().controlSubPages()->setCurrentIndex(1);
    ArrivalRatePage& page = *program->arrivalRatePage;
    // The target cell takes 0x1B, and composing three characters gives "@CP03PPP/1B", the command
    // the reply map answers.
    cells.values = {0x1B};
    clickCell(kTargetCell);
    composeOnOpen(3);
    QTest::mouseClick(page.sendCharacterButton(), Qt::LeftButton);
    ASSERT_TRUE(page.intervalButton()->isEnabled());
    EXPECT_EQ(page.intervalButton()->toolTip(), QStringLiteral("ｲﾝﾀｰﾊﾞﾙを取得します。ﾙｰﾄ: 1B"));

    QTest::mouseClick(page.intervalButton(), Qt::LeftButton);
    // The first answer comes at once and the data line only after the 250 ms wait, fed by hand, so
    // the round-trip counter reads a multiple of 100 at or above 200.
    replies["@CP03PPP/1B"] = "*CP=03\r\n";
    runModule(5);
    QTest::qWait(250);
    port->feed("*DR=03PPP\r\n");
    runModule(5);
    EXPECT_EQ(page.roundTripCounter()->text().toInt() % 100, 0);
    EXPECT_GE(page.roundTripCounter()->text().toInt(), 200);
    ASSERT_TRUE(page.startButton()->isEnabled());

    typeInto(page.intervalSpinner(), "150");
    typeInto(page.packetCountSpinner(), "2");
    // Now each send is answered with both lines at once, so each of the two packets completes
    // within its idle passes.
    replies["@CP03PPP/1B"] = "*CP=03\r\n*DR=03PPP\r\n";
    sent.clear();
    QTest::mouseClick(page.startButton(), Qt::LeftButton);
    EXPECT_EQ(page.startButton()->text(), QStringLiteral("(4) ｽﾄｯﾌﾟ"));
    // Up to 40 rounds of two idle passes and 20 ms each, ending early once the start button
    // unchecks itself at the end of the run.
    for (int i = 0; i < 40 && page.startButton()->isChecked(); ++i) {
        runModule(2);
        QTest::qWait(20);
    }
    EXPECT_EQ(page.startButton()->text(), QStringLiteral("(4) ｽﾀｰﾄ"));
    EXPECT_EQ(sentLines(), std::vector<std::string>(2, "@CP03PPP/1B"));
    EXPECT_EQ(page.receivedField()->text(), QStringLiteral("2"));
    // Two packets sent and two answered give 100 in the rate field.
    EXPECT_EQ(page.rateField()->text(), QStringLiteral("100"));
    EXPECT_TRUE(page.csvButton()->isEnabled());
    EXPECT_TRUE(page.summaryLabel()->text().startsWith(QStringLiteral("送信/応答 2 / 2")));
}

TEST_F(LinkTestsGui, ReadoutFillsTheSourceColumnAndClicksWriteToTheTerminal) {
    window().controlSubPages()->setCurrentIndex(2);
    SettingsReadoutPage& page = *program->readoutPage;
    // 103 characters of '0' with "1F" at offset 8 and "A00012C" at offset 66, sent after "*PR=67";
    // the test expects "1F" in row 0 and "A300" in row 7.
    std::string block(103, '0');
    block.replace(8, 2, "1F");
    block.replace(66, 7, "A00012C");
    replies["@PR"] = "*PR=67" + block + "\r\n";
    QTest::mouseClick(page.sourceButton(), Qt::LeftButton);
    runModule(3);
    QTableWidget* table = page.table();
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("1F"));
    EXPECT_EQ(table->item(7, 0)->text(), QStringLiteral("A300"));
    const QRect cell = table->visualItemRect(table->item(7, 0));
    // Clicking the row 7 cell puts its text in the table's tooltip and writes ">A300" to the
    // terminal.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(table->toolTip(), QStringLiteral("A300"));
    EXPECT_NE(screen().find(u">A300\r\n"), Text::npos);
    QTest::mouseClick(page.clearButton(), Qt::LeftButton);
    EXPECT_EQ(table->item(0, 0)->text(), QString());
}

TEST_F(LinkTestsGui, ChannelSpinnersFollowEachOtherAndTheSourceChangeSends) {
    window().controlSubPages()->setCurrentIndex(3);
    VariousFunctionsPage& page = *program->variousPage;
    // Hex "1A" shows as 26 in the decimal spinner; decimal 10 then shows as "0A", two hex digits
    // with a leading zero.
    typeInto(page.hexSpinner(), "1A");
    EXPECT_EQ(page.decimalSpinner()->value(), 26);
    EXPECT_EQ(page.hexSpinner()->text(), QStringLiteral("1A"));
    typeInto(page.decimalSpinner(), "10");
    EXPECT_EQ(page.hexSpinner()->text(), QStringLiteral("0A"));
    // After the EEPROM box is ticked the all-stations button is disabled and the channel command
    // sent by the source button ends in "/W".
    QTest::mouseClick(page.eepromBox(), Qt::LeftButton);
    EXPECT_FALSE(page.allStationsButton()->isEnabled());
    QTest::mouseClick(page.sourceButton(), Qt::LeftButton);
    runModule();
    EXPECT_EQ(sentLines(), std::vector<std::string>{"@CH0A/W"});
}

TEST_F(LinkTestsGui, SourceTestDataToggleAndRepeatedCommand) {
    window().controlSubPages()->setCurrentIndex(3);
    ContinuousSendWidget& groups = *program->variousPage->continuous();
    EXPECT_FALSE(groups.rtsGroup()->isVisible()) << "hidden unless the settings file asks";
    // The first click sends "@CT01" and the second "@CTOF", each followed by idle passes so the
    // write reaches sent.
    QTest::mouseClick(groups.sourceToggle(), Qt::LeftButton);
    EXPECT_EQ(groups.sourceToggle()->text(), QStringLiteral("発信局：ｽﾄｯﾌﾟ"));
    runModule();
    QTest::mouseClick(groups.sourceToggle(), Qt::LeftButton);
    EXPECT_EQ(groups.sourceToggle()->text(), QStringLiteral("発信局：ｽﾀｰﾄ"));
    runModule();
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"@CT01", "@CTOF"}));

    sent.clear();
    program->terminal->setLineText(1, u"@RA");
    typeInto(groups.commandInterval(), "20");
    QTest::mouseClick(groups.commandToggle(), Qt::LeftButton);
    // Waits up to 20 rounds of 25 ms for two sends at an interval of 20, then a second click stops
    // the repeat.
    for (int i = 0; i < 20 && sentLines().size() < 2; ++i) {
        QTest::qWait(25);
        runModule(2);
    }
    QTest::mouseClick(groups.commandToggle(), Qt::LeftButton);
    ASSERT_GE(sentLines().size(), 2u);
    EXPECT_EQ(sentLines()[1], "@RA");
}

}  // namespace
}  // namespace zq2::test
