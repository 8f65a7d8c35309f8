// The air monitor through the real window, offscreen, against the virtual module SIM1:
// the spectrum of the 429 MHz model at the source and at the destination over a route.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <set>

#include "airmonitor/AirTitleWidget.h"
#include "airmonitor/DisplayOptions.h"
#include "airmonitor/FrequencyPage.h"
#include "airmonitor/GraphMenuWidget.h"
#include "airmonitor/ImageTypeDialog.h"
#include "airmonitor/ProgressBarWidget.h"
#include "airmonitor/SpectrumChartWidget.h"
#include "airmonitor/StopwatchWidget.h"
#include "airmonitor/TimeChartWidget.h"
#include "airmonitor/TimePage.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "gui/GuiApp.h"
#include "gui/ModalAnswers.h"
#include "gui/SimProgram.h"
#include "sim/Channels.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

// Scripted answers for the hex input panel: each request for a hex value takes the next byte the
// test queued, so clicking a route cell sets a known ID without a dialog.
struct Cells : HexInputPanel {
    // Values come out in the order queued and each is removed as it is used; once the queue is
    // empty every further request gets nullopt.
    std::optional<std::uint8_t> askHexValue() override {
        if (values.empty()) return std::nullopt;
        const std::uint8_t v = values.front();
        values.pop_front();
        return v;
    }
    // Tests fill this before clicking a route cell, e.g. {0x1B} makes the target cell 1B.
    std::deque<std::uint8_t> values;
};

// Every test starts on the air monitor's frequency page with SIM1 connected and no command
// pending.
class AirMonitorGuiTest : public ::testing::Test {
protected:
    AirMonitorGuiTest() {
        // The channel and ID are captured before the air monitor is entered.
        EXPECT_TRUE(pumpUntil([&] { return program->engine.queue.PendingCommands == 0; }));
        // Tab 2 is entered with a real mouse click on its tab rectangle rather than
        // setCurrentIndex, so the page is reached the way a user reaches it.
        QTabBar* tabs = window().mainPages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        EXPECT_EQ(window().mainPages()->currentIndex(), 2);
        // The second wait lets the commands sent on entering the page finish, so a test's first
        // action is not queued behind them.
        EXPECT_TRUE(pumpUntil([&] { return program->engine.queue.PendingCommands == 0; }));
    }

    MainWindow& window() { return *program->window; }
    TimePage& timePage() { return *program->timePage; }
    TimeChartWidget& timeChart() { return *timePage().chart(); }
    // The time page shown, with `count` sample points typed into its setting.
    void showTimePage(int count) {
        // Sub-page 1 is the time page; the assert checks that the program's screen context
        // followed the tab change.
        window().airSubPages()->setCurrentIndex(1);
        ASSERT_EQ(program->state.ScreenContext, ContextTimeDomain);
        // Key events go to the focus widget of the active window, so the window is activated
        // before focusing the box. selectAll makes the digits replace the old value: typing 10
        // over 50 gives 10, not 5010.
        QApplication::setActiveWindow(&window());
        QSpinBox* box = timePage().sampleCountBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::number(count));
        // Return commits the typed count, and the assert checks that it reached the sampling
        // settings.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(program->air->sampling().sampleCount(), count);
    }
    // True only when every trace point from `from` to `to`, both included, is above EmptyLevel,
    // i.e. has been filled; used as a pumpUntil condition.
    bool allPointsDrawn(int from, int to) {
        for (int k = from; k <= to; ++k)
            if (timeChart().tracePoint(k) <= EmptyLevel) return false;
        return true;
    }
    FrequencyPage& page() { return *program->frequencyPage; }
    SpectrumChartWidget& chart() { return *page().chart(); }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Ctrl + `key` pressed on the spectrum graph, the window active.
    void ctrlOnChart(Qt::Key key) {
        QApplication::setActiveWindow(&window());
        chart().setFocus();
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    // Same test for spectrum bars, channels `from` to `to` inclusive.
    bool allBarsDrawn(int from, int to) {
        for (int c = from; c <= to; ++c)
            if (chart().levelBar(c) <= EmptyLevel) return false;
        return true;
    }
    // Snapshot of all kChannelCount bars from channel 0, including those outside the drawn 7..46
    // range, so a comparison also catches drawing outside it.
    std::vector<double> bars() {
        std::vector<double> v;
        for (int c = 0; c < kChannelCount; ++c)
            v.push_back(chart().levelBar(c));
        return v;
    }
    // Stops the sweep with the switch, then makes sure the bars stay as they are.
    void stopAndExpectQuiet() {
        // Clicking the checked switch stops the sweep; RequestKind None means no answer is still
        // awaited.
        click(page().switchButton());
        EXPECT_FALSE(page().switchButton()->isChecked());
        EXPECT_EQ(program->state.RequestKind, RequestKind::None);
        // pumpUntil with a condition that never holds just processes events for the given
        // milliseconds: the first 500 ms let an answer already on its way land, then 2.5 s more
        // must change no bar.
        pumpUntil([] { return false; }, 500);
        const std::vector<double> before = bars();
        pumpUntil([] { return false; }, 2500);
        EXPECT_EQ(bars(), before) << "nothing more was asked";
        EXPECT_EQ(program->engine.queue.PendingCommands, 0);
    }

    // Declared before `sim`, which receives its address, so it is built first and destroyed last.
    Cells cells;
    SimProgram sim{&cells};
    // References into `sim`, valid for the fixture's lifetime.
    TempDir& dir = sim.dir;
    std::unique_ptr<Program>& program = sim.program;
};

TEST_F(AirMonitorGuiTest, AllChannelSweepDrawsTheBandWithItsInterferers) {
    ASSERT_EQ(program->state.ScreenContext, ContextFrequencyDomain);
    // The x axis spans channels 7 to 46, 40 channels in all.
    EXPECT_EQ(chart().axisInterval(QwtPlot::xBottom).minValue(), 7);
    EXPECT_EQ(chart().axisInterval(QwtPlot::xBottom).maxValue(), 46);
    click(page().switchButton());
    EXPECT_EQ(page().switchButton()->text(), QStringLiteral("ストップ"));
    EXPECT_FALSE(window().mainPages()->isTabEnabled(0)) << "other pages locked while measuring";
    ASSERT_TRUE(pumpUntil([&] { return allBarsDrawn(7, 46); }));
    // Channel 6 is outside the swept range and stays empty.
    EXPECT_EQ(chart().levelBar(6), EmptyLevel);
    // The steady carrier of the default world stands out of the floor.
    int strongest = 7;
    // A strictly greater level is needed to move on, so on a tie the lower channel is kept.
    for (int c = 7; c <= 46; ++c)
        if (chart().levelBar(c) > chart().levelBar(strongest)) strongest = c;
    EXPECT_GE(chart().levelBar(strongest), -82);
    // A bar above the level kept in c1Over is drawn in that colour.
    EXPECT_EQ(chart().levelColour(strongest), qColour(program->graphColours.c1Over));
    stopAndExpectQuiet();
    EXPECT_TRUE(window().mainPages()->isTabEnabled(0));
}

TEST_F(AirMonitorGuiTest, DestinationSweepOverRoute1B) {
    cells.values = {0x1B};
    // The click takes 0x1B from `cells`, giving a route with the target 1B and no repeater.
    program->route->clickCell(kTargetCell);
    auto* destination = qobject_cast<QRadioButton*>(page().stationGroup()->button(1));
    click(destination);
    // With the destination station chosen, method button 0 is disabled.
    EXPECT_FALSE(page().methodGroup()->button(0)->isEnabled());
    // The station change sends commands; waiting for them keeps the sweep request from queuing
    // behind them.
    pumpUntil([&] { return program->engine.queue.PendingCommands == 0; });
    click(page().switchButton());
    EXPECT_EQ(program->state.RequestKind, RequestKind::DestinationSpectrum);
    ASSERT_TRUE(pumpUntil([&] { return allBarsDrawn(7, 46); }));
    stopAndExpectQuiet();
}

TEST_F(AirMonitorGuiTest, BarClickZoomAndMenu) {
    click(page().switchButton());
    ASSERT_TRUE(pumpUntil([&] { return allBarsDrawn(7, 46); }));
    // flush brings the plot up to date, so barTop gives the pixel of the bar as drawn.
    chart().flush();
    // A click on the top of bar 20 selects channel 20 and reads it out in the title line and
    // tooltip.
    QTest::mouseClick(chart().canvas(), Qt::LeftButton, Qt::NoModifier, chart().barTop(20, false));
    EXPECT_FALSE(page().switchButton()->isChecked()) << "a bar click stops the sweep";
    EXPECT_TRUE(
        chart().titleLine(2).startsWith(QStringLiteral("Channel: 20ch  / Freq.: 429.4125MHz")))
        << chart().titleLine(2).toStdString();
    EXPECT_TRUE(chart().toolTip().startsWith(QStringLiteral("20ch  429.4125MHz  -")));

    // F11 twice, then F12: the horizontal range returns, the level axis never moves.
    QApplication::setActiveWindow(&window());
    chart().setFocus();
    // Two F11 presses narrow the x range below 70% of its full width of 39 (46 − 7).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    chart().flush();
    EXPECT_LT(chart().axisInterval(QwtPlot::xBottom).width(), 39 * 0.7);
    EXPECT_EQ(chart().axisInterval(QwtPlot::yLeft).minValue(), -140);
    EXPECT_EQ(chart().axisInterval(QwtPlot::yLeft).maxValue(), -60);
    // F12 restores the full 7..46 range; the level axis stays -140..-60 throughout.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    chart().flush();
    EXPECT_EQ(chart().axisInterval(QwtPlot::xBottom).minValue(), 7);
    EXPECT_EQ(chart().axisInterval(QwtPlot::xBottom).maxValue(), 46);

    // After F7 the centre line option is off.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_FALSE(program->air->options().centreLine);
}

TEST_F(AirMonitorGuiTest, SourceNoiseFloorRepeatFillsNPointsAndKeepsGoing) {
    // Ten sample points, so the x axis ends at 10.
    showTimePage(10);
    timeChart().flush();
    EXPECT_EQ(timeChart().axisInterval(QwtPlot::xBottom).maxValue(), 10);
    click(timePage().switchButton());
    EXPECT_EQ(timePage().switchButton()->text(), QStringLiteral("ストップ"));
    EXPECT_FALSE(window().mainPages()->isTabEnabled(0)) << "other pages locked while measuring";
    ASSERT_TRUE(pumpUntil([&] { return allPointsDrawn(1, 10); }));
    EXPECT_EQ(timeChart().tracePoint(0), EmptyLevel) << "point 0 is never measured";
    // The floor of SIM1's channel lives: not every sample is the same.
    std::set<double> levels;
    for (int k = 1; k <= 10; ++k)
        levels.insert(timeChart().tracePoint(k));
    EXPECT_GT(levels.size(), 1u);
    EXPECT_GE(*levels.begin(), -125);
    EXPECT_LE(*levels.rbegin(), -100);
    // It wraps and goes on overwriting from point 1.
    ASSERT_TRUE(pumpUntil([&] { return program->air->data().SampleIndex == 3; }, 3000));
    EXPECT_TRUE(timePage().switchButton()->isChecked());
    click(timePage().switchButton());
    EXPECT_TRUE(window().mainPages()->isTabEnabled(0));
    // Stopping resets the progress bar to 0.
    EXPECT_EQ(timePage().progressBar()->value(), 0);
}

TEST_F(AirMonitorGuiTest, DestinationRunOverRoute1BFillsPointsFromTheRemoteStation) {
    cells.values = {0x1B};
    program->route->clickCell(kTargetCell);
    // The route is set before the time page opens, so the destination choice has a route to use.
    showTimePage(10);
    click(timePage().stationGroup()->button(1));
    // The destination station disables the channel list and raises the sampling time to its
    // one-hop minimum of 260.
    EXPECT_FALSE(timePage().channelList()->isEnabled());
    EXPECT_EQ(timePage().samplingTimeBox()->value(), 260) << "no repeater: one hop";
    EXPECT_EQ(timePage().samplingTimeBox()->minimum(), 260);
    click(timePage().itemGroup()->button(1));  // received strength: the request's signal level
    pumpUntil([&] { return program->engine.queue.PendingCommands == 0; });
    click(timePage().switchButton());
    EXPECT_EQ(program->state.RequestKind, RequestKind::DestinationTimeSample);
    // 8 s rather than the default wait, since every point is a request to the remote station.
    ASSERT_TRUE(pumpUntil([&] { return allPointsDrawn(1, 10); }, 8000));
    for (int k = 1; k <= 10; ++k) {
        // Each point must lie in -115..-60, above the floor range seen for the source.
        EXPECT_GT(timeChart().tracePoint(k), -115) << k << ": a signal, above the floor";
        EXPECT_LE(timeChart().tracePoint(k), -60) << k;
    }
    click(timePage().switchButton());
    EXPECT_EQ(program->state.RequestKind, RequestKind::None);
}

TEST_F(AirMonitorGuiTest, OneShotEndsAndAPointClickReadsOut) {
    showTimePage(10);
    // Mode button 1 runs once: the switch unchecks by itself when the ten points are filled.
    click(timePage().modeGroup()->button(1));
    click(timePage().switchButton());
    ASSERT_TRUE(pumpUntil([&] { return !timePage().switchButton()->isChecked(); }, 5000));
    EXPECT_TRUE(allPointsDrawn(1, 10));
    EXPECT_TRUE(window().mainPages()->isTabEnabled(0));
    timeChart().flush();
    QTest::mouseClick(timeChart().canvas(), Qt::LeftButton, Qt::NoModifier,
                      timeChart().pointPixel(5));
    const QString level = QString::number(timeChart().tracePoint(5));
    EXPECT_EQ(timeChart().toolTip(), level);
    EXPECT_TRUE(timeChart().titleLine(2).startsWith(QStringLiteral("Channel: 7ch  /  Freq.: ")))
        << timeChart().titleLine(2).toStdString();
    EXPECT_TRUE(timeChart().titleLine(2).endsWith(QStringLiteral("Level: ") + level + "dBm"));
    ASSERT_TRUE(program->air->sampling().annotation().crossHair);
    EXPECT_EQ(program->air->sampling().annotation().crossHair->x, 5);
}

TEST_F(AirMonitorGuiTest, GraphDataSavedWithCtrlSLoadsBackWithCtrlLUntilReload) {
    click(page().switchButton());
    ASSERT_TRUE(pumpUntil([&] { return allBarsDrawn(7, 46); }));
    // The second click stops the sweep; 300 ms of events let the last answers land before the
    // snapshot.
    click(page().switchButton());
    pumpUntil([] { return false; }, 300);
    const std::vector<double> measured = bars();
    const QString path = QString::fromStdString(dir.file("roof.AMF"));

    // The answer is registered before Ctrl+S so the save dialog is answered as soon as it opens.
    answerFileDialog(path);
    ctrlOnChart(Qt::Key_S);
    ASSERT_TRUE(QFile::exists(path));

    // Clearing the graph means a later match with `measured` can only come from the file.
    program->air->modelChosen();  // an empty graph
    ASSERT_NE(bars(), measured);
    // Loading from the time page checks that the file's mode, not the current page, decides which
    // page shows.
    window().airSubPages()->setCurrentIndex(1);
    QApplication::setActiveWindow(&window());
    timeChart().setFocus();
    answerFileDialog(path);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(window().airSubPages()->currentIndex(), 0) << "the file's mode shows its page";
    EXPECT_EQ(program->state.ScreenContext, ContextFrequencyDomain);
    EXPECT_EQ(bars(), measured);
    // A loaded graph disables both measuring switches until reload is pressed.
    EXPECT_FALSE(page().switchButton()->isEnabled());
    EXPECT_FALSE(timePage().switchButton()->isEnabled());
    QPushButton* reload = program->airTitles->reloadButton();
    ASSERT_TRUE(reload->isEnabled());

    // Reload turns itself off, re-enables measuring, selects the open model again and empties the
    // graph.
    click(reload);
    EXPECT_FALSE(reload->isEnabled());
    EXPECT_TRUE(page().switchButton()->isEnabled());
    EXPECT_EQ(window().modelListIndex(), program->state.OpenModelIndex);
    EXPECT_EQ(chart().levelBar(20), EmptyLevel) << "the graph is reset for the open model";
}

// Answers the chooser with `type` and "Ok", then the save dialog that follows with `path`.
void answerPictureSave(int type, const QString& path) {
    // The file-dialog answer is registered inside the handler, before the OK click that opens the
    // save dialog, so it is waiting when that dialog appears.
    whenModal<ImageTypeDialog>([type, path](ImageTypeDialog* chooser) {
        answerFileDialog(path);
        QTest::mouseClick(chooser->typeGroup()->button(type), Qt::LeftButton);
        QTest::mouseClick(chooser->okButton(), Qt::LeftButton);
    });
}

// The first bytes that mark an enhanced metafile (" EMF" at 40) or a placeable Windows one.
bool isMetafile(const QString& path, bool enhanced) {
    // A file that cannot be opened is never a metafile.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = f.readAll();
    // An enhanced file is checked by the four bytes at offset 40, a placeable one by its first
    // four bytes.
    return enhanced ? b.mid(40, 4) == " EMF" : b.startsWith("\xD7\xCD\xC6\x9A");
}

TEST_F(AirMonitorGuiTest, GraphAsMetafilesAndOnTheClipboardInTheirTypes) {
    const struct {
        int type;
        const char* file;
        bool enhanced;
    } cases[] = {{0, "g.emf", true}, {1, "g.wmf", false}};
    for (const auto& c : cases) {
        const QString path = QString::fromStdString(dir.file(c.file));
        answerPictureSave(c.type, path);
        ctrlOnChart(Qt::Key_G);
        EXPECT_TRUE(isMetafile(path, c.enhanced)) << c.file;

        // The clipboard type gets the same index; clearing first keeps an old clipboard from
        // passing the checks.
        program->displayOptions->clipboardTypeChosen(c.type);
        QApplication::clipboard()->clear();
        ctrlOnChart(Qt::Key_C);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        // Exactly one metafile format is offered, matching the type, together with a bitmap.
        EXPECT_EQ(copied->hasFormat("image/x-emf"), c.enhanced) << c.file;
        EXPECT_EQ(copied->hasFormat("image/x-wmf"), !c.enhanced) << c.file;
        EXPECT_TRUE(copied->hasImage()) << c.file << ": a bitmap for any other program";
        const QByteArray bytes = copied->data(c.enhanced ? "image/emf" : "image/wmf");
        EXPECT_EQ(bytes.mid(40, 4) == " EMF", c.enhanced) << c.file;
    }
    // Type 2 is a bitmap: filter("mf") counts the formats whose name contains "mf", and none may.
    program->displayOptions->clipboardTypeChosen(2);
    ctrlOnChart(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats().filter("mf").size(), 0)
        << "a bitmap copy carries no metafile";
}

TEST_F(AirMonitorGuiTest, GraphAsPictureAndOnTheClipboard) {
    // Size taken before saving: both pictures must match the chart widget pixel for pixel.
    const QSize size = chart().size();
    const QString bmp = QString::fromStdString(dir.file("g.bmp"));
    answerPictureSave(2, bmp);
    ctrlOnChart(Qt::Key_G);
    EXPECT_EQ(QImage(bmp).size(), size);

    const QString jpg = QString::fromStdString(dir.file("g.jpg"));
    answerPictureSave(3, jpg);
    ctrlOnChart(Qt::Key_G);
    EXPECT_EQ(QImage(jpg).size(), size);
    // Saving the picture also leaves the bitmap on the clipboard, and the chooser keeps Jpeg for
    // next time.
    EXPECT_EQ(QApplication::clipboard()->image().size(), size) << "the clipboard keeps the bitmap";
    EXPECT_EQ(program->imageTypeChooser->type(), PictureType::Jpeg) << "the choice stays";

    QApplication::clipboard()->clear();
    ctrlOnChart(Qt::Key_C);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasImage());
    // With the chooser on Jpeg, Ctrl+C still puts an image on the clipboard plus an SVG picture.
    EXPECT_TRUE(copied->data(QStringLiteral("image/svg+xml")).startsWith("<?xml"))
        << "the metafile type is carried as a vector picture";
}

TEST_F(AirMonitorGuiTest, EveryControlOfThePageHasAName) {
    // Children of the frequency page, the time page and the stopwatch are checked together.
    QList<QWidget*> widgets = page().findChildren<QWidget*>();
    widgets += timePage().findChildren<QWidget*>();
    widgets += program->stopwatchWidget->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Only buttons, combo boxes, sliders, spin boxes and labels count. Without an accessible
        // name the "text" property is used, so a widget with no such property, such as a combo box
        // or slider, needs an accessible name.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<QSlider*>(w) && !qobject_cast<QAbstractSpinBox*>(w) &&
            !qobject_cast<QLabel*>(w))
            continue;
        const QString name =
            w->accessibleName().isEmpty() ? w->property("text").toString() : w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << w->metaObject()->className();
    }
}

TEST_F(AirMonitorGuiTest, CtrlPPrintsTheGraphToTheFileTypedInThePrintDialog) {
    click(page().switchButton());
    ASSERT_TRUE(pumpUntil([&] { return allBarsDrawn(7, 46); }));
    click(page().switchButton());
    const QString pdf = QString::fromStdString(dir.file("spectrum.pdf"));
    // Here the only printer is the PDF file: its name is typed and Return prints.
    whenModal<QPrintDialog>([pdf](QPrintDialog* d) {
        QApplication::setActiveWindow(d);
        // The print dialog's file name field, found by its object name.
        auto* field = d->findChild<QLineEdit*>(QStringLiteral("filename"));
        QTest::mouseClick(field, Qt::LeftButton);
        // Ctrl+A selects the old path so the typed path replaces it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, pdf);
        QTest::keyClick(field, Qt::Key_Return);
    });
    // The modal answer is registered before Ctrl+P opens the dialog.
    ctrlOnChart(Qt::Key_P);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The trailing newline keeps "/Type /Pages" from counting, so exactly one page object is
    // required.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 1) << "one page";
    EXPECT_GT(bytes.size(), 10000) << "the chart, not an empty page";
}

}  // namespace
}  // namespace zq2::test
