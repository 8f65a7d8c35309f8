// The binary send window, the converter and the version box, driven as a person does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "GuiApp.h"
#include "console/BinarySendDialog.h"
#include "support/ScriptedPort.h"
#include "support/TempDir.h"
#include "utils/ConversionDialog.h"
#include "utils/VersionBoxDialog.h"

namespace zq2::test {
namespace {

// Returns the first visible button whose caption matches exactly, or null when there is none, so
// only a button a person could click is found.
QPushButton* buttonNamed(QWidget& w, const QString& caption) {
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisible()) return b;
    return nullptr;
}

// ASSERT_TRUE in a void helper ends only this helper on failure, and the message names the missing
// caption.
void click(QWidget& w, const QString& caption) {
    QPushButton* b = buttonNamed(w, caption);
    ASSERT_TRUE(b) << caption.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// The queue writes to a ScriptedPort, so bytes sent can be read back with takeWritten.
TEST(UtilitiesGui, BinaryWindowKeypadSetsACellAndSendSendsTheCells) {
    guiApplication();
    SharedState state;
    ScriptedPort port;
    port.open(PortSettings{});
    CommandQueue queue(state, port);
    int errors = 0;
    BinarySender sender(queue, [&] { ++errors; });
    BinarySendDialog window(sender, nullptr);
    window.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    click(window, QStringLiteral("データ送信"));
    // The expected bytes appear only once TxDone is set and the sender is stepped by hand.
    state.TxDone = 1;
    queue.senderStep();
    EXPECT_EQ(port.takeWritten(), "@DT01!\r\n");

    // Setting the current cell stands in for a click, so the keypad keys below edit row 2, column
    // 7.
    window.grid()->setCurrentCell(2, 7);  // column 7, as a click on it does
    for (const char* key : {"1", "F", "F", "セット"})
        click(window, QString::fromUtf8(key));
    EXPECT_EQ(window.grid()->item(2, 7)->text(), QStringLiteral("FF"));
    // Committing the value moves the current column on by one, from 7 to 8.
    EXPECT_EQ(window.grid()->currentColumn(), 8);
    QTest::mouseClick(window.memoryBox(5), Qt::LeftButton);  // "C"
    // The memory box fills the current cell: row 2 gets 43, the hex code of 'C', and row 1 gets
    // the character itself.
    EXPECT_EQ(window.grid()->item(2, 8)->text(), QStringLiteral("43"));
    EXPECT_EQ(window.grid()->item(1, 8)->text(), QStringLiteral("C"));
    click(window, QStringLiteral("全セルクリア"));
    // After clearing every cell the data size reads 0, and the error callback never fired.
    EXPECT_EQ(window.dataSize()->value(), 0);
    EXPECT_EQ(errors, 0);
}

TEST(UtilitiesGui, ConverterFieldsFollowWhatIsTyped) {
    guiApplication();
    ConversionDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    dialog.hexField()->setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    // Ctrl+A selects the field's contents so the typed text replaces them.
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, QStringLiteral("FF"));
    EXPECT_EQ(dialog.decimalField()->value(), 255);
    // 255 shows as 32 bits in groups of four, with a space at each end.
    EXPECT_EQ(dialog.binaryField()->text(),
              QStringLiteral(" 0000 0000 0000 0000 0000 0000 1111 1111 "));
    QTest::keyClicks(focused, QStringLiteral("xyz"));  // not hex: refused as typed
    EXPECT_EQ(dialog.decimalField()->value(), 255);

    dialog.decimalField()->setFocus();
    focused = QApplication::focusWidget();
    // Typing 10 into the decimal field updates the hex field to A.
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, QStringLiteral("10"));
    EXPECT_EQ(dialog.hexField()->text(), QStringLiteral("A"));
}

// Keeps each address instead of opening it, so the test can check what a link click passes on.
struct RecordingOpener : AddressOpener {
    void openAddress(const Text& address) override { opened.push_back(address); }
    std::vector<Text> opened;
};

TEST(UtilitiesGui, VersionBoxLinkOpensTheAddressAndEscapeClosesIt) {
    guiApplication();
    TempDir dir;
    // With only this key in the help section, the link text reads "ini file error", and a click
    // hands that same text to the opener.
    writeBytes(dir.file("zq2eval.ini"), "[HelpResource]\nHelpLabel4=zq2eval\n");
    RecordingOpener opener;
    VersionBox box(dir.file("zq2eval.ini"), "/proc/self/exe", opener);
    VersionBoxDialog dialog(box, QString::fromStdString(dir.path()), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.link()->text(), QStringLiteral("ini file error"));
    QTest::mouseClick(dialog.link(), Qt::LeftButton);
    EXPECT_EQ(opener.opened, std::vector<Text>{u"ini file error"});

    dialog.activateWindow();
    buttonNamed(dialog, QStringLiteral("OK"))->setFocus();
    ASSERT_TRUE(QApplication::focusWidget());
    // Escape on the focused OK button must hide the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace zq2::test
