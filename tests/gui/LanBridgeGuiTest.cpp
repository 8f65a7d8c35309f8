/*
 * Runs the LAN model through its address window and the bridge connection. The constructor closes
 * the port the fixture opened, starts the shell on a fresh settings file and picks the LAN entry
 * from the model list, so each test begins with the link closed and the TCP/IP link kind set.
 * answerAddressWindow arms a handler for the next modal dialog before the port button is pressed,
 * because that press shows the dialog and waits on it. A LoopbackListener on a local port collects
 * the bytes the bridge connection writes, and the settings file is read back after saving.
 */
#include <sys/socket.h>
#include <unistd.h>


#include "base/SettingsFile.h"
#include "gui/GuiFixture.h"
#include "gui/ModalAnswers.h"
#include "link/BridgeConnection.h"
#include "link/IpSettingDialog.h"
#include "support/LoopbackListener.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

class LanBridgeGuiTest : public GuiFixture {
protected:
    LanBridgeGuiTest() {
        // Closed so that the first port button press in a test opens the port instead of closing
        // it.
        program->port.close();
        writeBytes(dir.file("zq2eval.ini"), "[Information]\r\ndestination=Japan\r\n");
        program->shell->startUp(dir.file("zq2eval"));  // the settings file beside it
        MainWindow& w = window();
        w.setEnabled(true);
        w.setControlEnabled(Control::ModelList, true);
        auto* models = w.findChild<QComboBox*>();
        const int lan = models->findText(QStringLiteral("ZQ2-LAN    429MHz"));
        models->setCurrentIndex(lan);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to run the model change.
        emit models->activated(lan);
        EXPECT_EQ(program->state.LinkKind, u"TCP/IP");
    }
    // The destructor body runs before the TempDir and the other members are destroyed, so the link
    // is shut down while they still exist.
    ~LanBridgeGuiTest() override { program->link->shutdown(); }

    // Answers the address window as a person would: types the address, presses a button.
    void answerAddressWindow(const QString& address, const QString& button) {
        // Records the title, selects whatever the focused field holds with Ctrl+A so the typed
        // address replaces it, then clicks each button whose caption matches.
        whenModal<QDialog>([this, address, button](QDialog* dialog) {
            shownTitle = dialog->windowTitle();
            QApplication::setActiveWindow(dialog);
            if (QWidget* field = QApplication::focusWidget()) {
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, address);
            }
            for (auto* b : dialog->findChildren<QPushButton*>())
                if (b->text() == button) QTest::mouseClick(b, Qt::LeftButton);
            if (dialog->isVisible()) dialog->reject();  // never left open
        });
    }

    TempDir dir;
    QString shownTitle;
};

TEST_F(LanBridgeGuiTest, SaveStoresTheAddressAndOpeningDrivesThePinThroughTheBridge) {
    LoopbackListener bridge;
    // The port number comes from the listener, picked at run time; the address is left empty for
    // the window to supply.
    program->bridge->setAddress(u"", fromUtf8(std::to_string(bridge.port)));
    EXPECT_TRUE(window().windowTitle().endsWith(QStringLiteral(" ( Uses TCP/IP )")));

    answerAddressWindow(QStringLiteral("127.0.0.1"), QStringLiteral("設定値保存"));
    // One press shows the address window, and saving there both stores the address and opens the
    // port through the bridge.
    program->link->portButton();
    EXPECT_EQ(shownTitle, QStringLiteral(" TCP/IP ｱﾄﾞﾚｽ設定 "));
    ASSERT_TRUE(program->port.isOpen());
    EXPECT_TRUE(program->bridge->connected());
    EXPECT_EQ(bridge.received(), std::string("\x1b\x02\0\0\0\0\0\0\0", 9)) << "pin off on open";
    // Saving wrote both the typed address and the port number set earlier into the settings file
    // at IniPath.
    const IniFile ini = readSettingsFile(program->state.IniPath);
    EXPECT_EQ(read(ini, setting::RemoteAddress), u"127.0.0.1");
    EXPECT_EQ(read(ini, setting::PortNumber), fromUtf8(std::to_string(bridge.port)));
    const Text screen = program->window->terminal()->screenText();
    EXPECT_NE(screen.find(u"XPortが接続されました\r\n"), Text::npos);

    // A second press on the same button closes the connection.
    program->link->portButton();
    EXPECT_FALSE(program->bridge->connected());
    EXPECT_EQ(bridge.received(), std::string("\x1b\x02\0\0\0\0\0\0\0", 9)) << "pin off on close";
    EXPECT_TRUE(program->window->terminal()->screenText().ends_with(u"XPort切断されました\r\n"));
}

TEST_F(LanBridgeGuiTest, CancelLeavesThePortClosedWithoutAMessage) {
    // Cancel leaves the port closed and no dialog still modal once the press returns.
    answerAddressWindow(QStringLiteral("127.0.0.1"), QStringLiteral("ｷｬﾝｾﾙ"));
    program->link->portButton();
    EXPECT_FALSE(program->port.isOpen());
    EXPECT_FALSE(program->bridge->connected());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message box";
}

}  // namespace
}  // namespace zq2::test
