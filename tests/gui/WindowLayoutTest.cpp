// The main window holds together in every state: top panel at the top without a port,
// the console in place outside command mode, inside the screen, long port names cut.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/MainWindow.h"
#include "base/QtText.h"
#include "console/TerminalWidget.h"
#include "gui/GuiApp.h"

namespace zq2::test {
namespace {

// Shows one MainWindow and processes pending events, so the layout has settled before any position
// is read.
class WindowLayout : public ::testing::Test {
protected:
    WindowLayout() {
        window.show();
        QCoreApplication::processEvents();
    }
    // Where a control sits in the window.
    QPoint placeOf(QWidget* w) { return w->mapTo(&window, QPoint(0, 0)); }
    QPushButton* button(const QString& caption) {
        for (auto* b : window.findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        return nullptr;
    }

    // Members are initialised in declaration order, so this runs guiApplication before the
    // MainWindow below is built; the comma operator yields true.
    bool appMade_ = (guiApplication(), true);  // before any widget
    MainWindow window;
};

TEST_F(WindowLayout, TopPanelStaysAtTheTopWithOrWithoutThePages) {
    auto* models = window.findChild<QComboBox*>();
    auto* modeRow = button(QStringLiteral("ｺﾏﾝﾄﾞ"));
    const QPoint closedModels = placeOf(models), closedModes = placeOf(modeRow);
    // With no port open the model row sits within the top 60 pixels, and showing the pages must
    // leave it and the mode row where they were.
    EXPECT_LT(closedModels.y(), 60) << "no port: the model row at the top";
    window.setControlVisible(Control::MainPages, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(placeOf(models), closedModels);
    EXPECT_EQ(placeOf(modeRow), closedModes);
}

TEST_F(WindowLayout, ConsoleKeepsItsPlaceOutsideCommandMode) {
    window.setControlVisible(Control::MainPages, true);
    // At each width, the terminal's position with the command console available must equal its
    // position without it.
    for (int width : {512, 1024}) {
        window.setWindowWidth(width);
        window.setCommandConsoleAvailable(true);
        QCoreApplication::processEvents();
        const QPoint command = placeOf(window.terminal());
        window.setCommandConsoleAvailable(false);  // text or binary mode
        QCoreApplication::processEvents();
        EXPECT_EQ(placeOf(window.terminal()), command) << width;
    }
}

TEST_F(WindowLayout, WindowFitsTheAvailableAreaAndKeepsTheDesignedSizeWhereItFits) {
    struct Case {
        // Each expected height plus the 34-pixel frame fills the available height exactly when it
        // is short: 616 + 34 = 650 and 646 + 34 = 680. With 1040 available, 728 + 34 = 762 fits,
        // so the designed height stays.
        QRect available;  // logical pixels less the desktop's panels
        QSize size;       // expected window size (frame assumed 8 x 34 offscreen)
    } cases[] = {
        {QRect(0, 0, 853, 650), QSize(512, 616)},    // 1280 x 1024 at 150 %
        {QRect(0, 0, 1280, 680), QSize(512, 646)},   // 1920 x 1080 at 150 %
        {QRect(0, 0, 1920, 1040), QSize(512, 728)},  // 1920 x 1080 at 100 %
    };
    for (const Case& c : cases) {
        MainWindow w;
        // Starting at 300, 300 makes fitToScreen place the window as well as size it, since the
        // outer frame must lie inside the area.
        w.move(300, 300);
        w.fitToScreen(c.available);
        EXPECT_EQ(w.size(), c.size) << c.available.height();
        const QRect outer(w.pos(), w.size() + QSize(8, 34));
        EXPECT_TRUE(c.available.contains(outer)) << c.available.height();
        w.setWindowWidth(1024);
        // The 1024-wide window plus its 8-pixel frame must also fit, so with 853 available it has
        // to shrink.
        EXPECT_LE(w.width() + 8, c.available.width()) << "the wide window fits too";
    }
}

TEST_F(WindowLayout, LongPortNamesAreCutButTheRateStays) {
    const QString path =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    window.setPortButtonCaption(tx(path + QStringLiteral(" ﾎﾟｰﾄ")));
    window.setStatusText(
        0, tx(QStringLiteral("Port: ") + path + QStringLiteral(" / Rate: 19200 bps")));
    QPushButton* port = nullptr;
    // The button is found by its tooltip, which holds the full path, since its caption is
    // shortened.
    for (auto* b : window.findChildren<QPushButton*>())
        if (b->toolTip().startsWith(path)) port = b;
    ASSERT_NE(port, nullptr) << "the full name as tooltip";
    EXPECT_TRUE(port->text().endsWith(QStringLiteral(" ﾎﾟｰﾄ"))) << port->text().toStdString();
    // The caption keeps its suffix while the path is cut, and the button stays at most 150 pixels
    // wide.
    EXPECT_LE(port->width(), 150);
    QLabel* panel0 = nullptr;
    for (auto* l : window.statusBar()->findChildren<QLabel*>())
        if (l->toolTip().startsWith(QStringLiteral("Port: "))) panel0 = l;
    ASSERT_NE(panel0, nullptr);
    EXPECT_TRUE(panel0->text().endsWith(QStringLiteral(" / Rate: 19200 bps")));
    // The status panel keeps the rate at its end, and its drawn text fits within the label's
    // width.
    EXPECT_LE(panel0->fontMetrics().horizontalAdvance(panel0->text()), panel0->width());

    // A short caption is shown whole, and the tooltip goes back to the button's own hint.
    window.setPortButtonCaption(u"SIM1 ﾎﾟｰﾄ");  // short: whole, the button's own hint back
    EXPECT_EQ(port->text(), QStringLiteral("SIM1 ﾎﾟｰﾄ"));
    EXPECT_EQ(port->toolTip(), QStringLiteral("COMﾎﾟｰﾄ　ｵｰﾌﾟﾝ / ｸﾛｰｽﾞ　ﾎﾞﾀﾝ"));
}

TEST_F(WindowLayout, RightClickOnTheScreenOpensTheTerminalMenu) {
    window.setControlVisible(Control::MainPages, true);
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    QStringList shown;
    // The zero timer fires on the next event-loop pass, which the test expects to happen while the
    // pop-up is open. It records each visible, non-separator action as text|shortcut and closes
    // the menu so the click can return.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isVisible())
                    shown << a->text() + QLatin1Char('|') + a->shortcut().toString();
            menu->close();
        }
    });
    // Through the window, as the platform delivers a click: that is where the pop-up
    // request is made.
    QWidget* viewport = window.terminal()->screen()->viewport();
    // The click goes to the window handle, so the viewport's centre is mapped into window
    // coordinates.
    const QPoint at = viewport->mapTo(&window, viewport->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    ASSERT_FALSE(shown.isEmpty()) << "no pop-up menu";
    // The check covers the first entry, one entry in the middle, and the last entry with its
    // shortcut.
    EXPECT_EQ(shown.first(), QStringLiteral("ｽｸﾘｰﾝの文字を全て選択|F3"));
    EXPECT_TRUE(shown.contains(QStringLiteral("ｲﾝﾌﾟﾄﾗｲﾝ1送信|F8")));
    EXPECT_EQ(shown.last(), QStringLiteral("キャレットを最後に移動|Shift+F7"));
}

}  // namespace
}  // namespace zq2::test
