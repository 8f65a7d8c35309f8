// Wiring of the air monitor: its pages in the window, the title fields in the top
// panel, the graph pop-up menu, the received-data sinks and level answers, the route
// editor's seams, the page changes and the model choice.

#include <QFileDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

#include "airmonitor/AirTitleWidget.h"
#include "airmonitor/FrequencyPage.h"
#include "airmonitor/GraphExportQt.h"
#include "airmonitor/GraphFiles.h"
#include "airmonitor/GraphMenuWidget.h"
#include "airmonitor/ImageTypeDialog.h"
#include "airmonitor/ImageViewer.h"
#include "airmonitor/ImageViewerWindow.h"
#include "airmonitor/OptionsDialog.h"
#include "airmonitor/SpectrumChartWidget.h"
#include "airmonitor/StopwatchWidget.h"
#include "airmonitor/TimeChartWidget.h"
#include "airmonitor/TimePage.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "base/QtText.h"
#include "console/RoutePanelWidget.h"
#include "console/TerminalWidget.h"

namespace zq2 {

namespace {

// "AirMonitor files (*.AMF)|*.AMF" as the toolkit's dialogs take it.
QString dialogFilter(const Text& filter) {
    // Keeps only the text before the first '|', so "AirMonitor files (*.AMF)|*.AMF" becomes
    // "AirMonitor files (*.AMF)". Qt then reads the pattern in the brackets as the name filter.
    return qs(filter).section(QLatin1Char('|'), 0, 0);
}

}  // namespace

// What the air monitor needs from the window and the route editor.
struct Program::AirAdapters : MeasurementShell, RouteSource, GraphFileShell, ColourTargets {
    // Holds only the Program reference and reads its members when each override runs.
    // frequencyPage, timePage, airTitles and air must therefore be set before the methods that use
    // them are called.
    explicit AirAdapters(Program& p) : program(p) {}
    void setOtherPagesEnabled(bool enabled) override {
        EnableControlGroup(*program.window, 2, enabled);
    }
    void setRoutePanelEnabled(bool enabled) override {
        program.window->setControlEnabled(Control::RoutePanel, enabled);
    }
    void setRoutePanelVisible(bool visible) override {
        program.window->setControlVisible(Control::RoutePanel, visible);
    }
    Text routeText() const override { return program.route->RouteText(); }
    int repeaterCount() const override { return program.route->RepeaterCount(); }

    // GraphFileShell
    int modelListIndex() const override { return program.window->modelListIndex(); }
    // The shell's model list size, narrowed to int to match modelListIndex.
    int modelCount() const override {
        return static_cast<int>(program.shell->models().ModelList().size());
    }
    void showModelIndex(int index) override { program.window->setModelListIndex(index); }
    void showAirPage(AirPage page) override {
        // Blocks the tab widget's signals during the switch. Without this, the currentChanged
        // handler connected in wireAirMonitor would send airPageChanged back to the air monitor
        // for a change it asked for itself. Frequency maps to tab 0 and any other page to tab 1.
        const QSignalBlocker quiet(program.window->airSubPages());
        program.window->airSubPages()->setCurrentIndex(page == AirPage::Frequency ? 0 : 1);
    }
    void setStartSwitchesEnabled(bool enabled) override {
        // Uses both page pointers, which wireAirMonitor sets just after it creates this adapter.
        program.frequencyPage->switchButton()->setEnabled(enabled);
        program.timePage->switchButton()->setEnabled(enabled);
    }
    void armReload(bool armed) override { program.airTitles->setReloadArmed(armed); }
    void chooseOpenModel() override {
        // Selects state.OpenModelIndex in the list, has the shell choose that model, then runs
        // every modelChosenHooks entry in order, as a choice in the list would.
        program.window->setModelListIndex(program.state.OpenModelIndex);
        program.shell->chooseModel(program.state.OpenModelIndex);
        for (auto& hook : program.modelChosenHooks)
            hook();
    }
    std::optional<std::string> askSavePath(const Text& filter,
                                           const std::string& proposed) override {
        const QString path =
            QFileDialog::getSaveFileName(program.window.get(), QString(),
                                         QString::fromStdString(proposed), dialogFilter(filter));
        // Qt returns an empty path when the dialog is cancelled, so an empty path becomes nullopt.
        if (path.isEmpty()) return std::nullopt;
        return path.toStdString();
    }
    std::optional<std::string> askOpenPath(const Text& filter, const std::string& folder) override {
        const QString path = QFileDialog::getOpenFileName(
            program.window.get(), QString(), QString::fromStdString(folder), dialogFilter(filter));
        if (path.isEmpty()) return std::nullopt;
        return path.toStdString();
    }
    // ColourTargets
    void applyScreenColours(Colour font, Colour back) override {
        // Only the terminal takes the screen colours. The graph colours are applied by the air
        // monitor from graphColours.
        program.window->terminal()->setScreenColours(font, back);
    }
    void applyGraphColours() override { program.air->applyColours(); }
    Program& program;
};

// Defined here, where AirAdapters is a complete type, because the header only declares it.
// Deleting an incomplete type would not run its destructor.
void Program::AirAdaptersDeleter::operator()(AirAdapters* adapters) const {
    delete adapters;
}

void Program::wireAirMonitor() {
    // The adapter comes first because AirMonitor, GraphFiles and DisplayOptions below all take
    // references to it.
    airAdapters_.reset(new AirAdapters(*this));
    RoutePanelWidget* panel = window->routePanel();
    // Both pages take the route panel's width hint and expanded height, so they line up with the
    // panel they replace.
    frequencyPage = new FrequencyPage(panel->sizeHint().width(), panel->expandedHeight());
    timePage = new TimePage(panel->sizeHint().width(), panel->expandedHeight());
    timeChart = timePage->chart();
    airTitles = new AirTitleWidget;
    // The adapter goes in twice: once directly and once as the last of the views.
    air = std::make_unique<AirMonitor>(
        state, engine.queue, platform, *airAdapters_, graphColours,
        AirMonitor::Views{*frequencyPage, *frequencyPage->chart(), *timePage, *timeChart,
                          *airTitles, *window, *airAdapters_});
    // The pages are bound only once AirMonitor exists, since they point at its sweep, sampling and
    // titles parts.
    frequencyPage->bind(&air->sweep());
    timePage->bind(&air->sampling());
    airTitles->bind(&air->titles());
    // An index outside the list, such as -1 with no selection, gives an empty Text. Otherwise the
    // list entry picks the entry of Models whose Name is shown.
    airTitles->modelText = [this] {
        const int index = window->modelListIndex();
        return index >= 0 && index < static_cast<int>(shell->models().ModelList().size())
                   ? Text(Models[static_cast<std::size_t>(shell->models().ModelList()[index])].Name)
                   : Text();
    };
    window->installPage(MainWindow::PageSlot::FrequencyDomain, frequencyPage);
    window->installPage(MainWindow::PageSlot::TimeDomain, timePage);
    window->installTitleControls(airTitles);
    // Registering these widgets under Control ids lets the window enable, disable or show them by
    // id.
    window->registerControl(Control::FreqStartButton, frequencyPage->switchButton());
    window->registerControl(Control::FreqThresholdSlider, frequencyPage->thresholdSlider());
    window->registerControl(Control::TimeStartButton, timePage->switchButton());
    window->registerControl(Control::TimeThresholdSlider, timePage->thresholdSlider());

    SpectrumChartWidget* spectrum = frequencyPage->chart();
    // The charts pull annotations and push clicks through lambdas, so they always reach the
    // current sweep and sampling objects.
    spectrum->setAnnotationSource([this] { return air->sweep().annotation(); });
    spectrum->onBarClicked = [this](int channel, bool peak) {
        air->sweep().barClicked(channel, peak);
    };
    timeChart->setAnnotationSource([this] { return air->sampling().annotation(); });
    timeChart->onPointClicked = [this](int point) { air->sampling().pointClicked(point); };

    stopwatchWidget = new StopwatchWidget;
    stopwatch = std::make_unique<Stopwatch>(platform, *stopwatchWidget);
    stopwatchWidget->bind(stopwatch.get());
    window->installTopPanelWidget(stopwatchWidget);

    // GraphFiles needs air, airTitles and the adapter, so it must follow them. The reload button
    // returns to the open model through it.
    graphFiles = std::make_unique<GraphFiles>(state, platform, *air, *airTitles, *airAdapters_);
    QObject::connect(airTitles->reloadButton(), &QPushButton::clicked, airTitles,
                     [this] { graphFiles->returnToOpenModel(); });

    displayOptions = std::make_unique<DisplayOptions>(platform, graphColours, *airAdapters_);
    optionsWindow = new OptionsDialog(window.get());
    // The options window is given a lambda rather than a value, so it reads state.IniPath when it
    // asks, not when it is bound.
    optionsWindow->bind(displayOptions.get(), [this] { return state.IniPath; });

    imageTypeChooser = new ImageTypeDialog(window.get());
    // The export view gets three callbacks: the current air page from the tab index (0 is
    // Frequency, anything else is Time), the plot widget for a page, and a repaint of both charts.
    graphExportView = std::make_unique<GraphExportQt>(
        window.get(), imageTypeChooser,
        [this] {
            return window->airSubPages()->currentIndex() == 0 ? AirPage::Frequency : AirPage::Time;
        },
        [this](AirPage page) -> QwtPlot* {
            if (page == AirPage::Frequency) return frequencyPage->chart();
            return timeChart;
        },
        [this] {
            frequencyPage->chart()->repaint();
            timeChart->repaint();
        });
    graphExport = std::make_unique<GraphExport>(state, platform, *airTitles, *graphExportView);

    imageViewerWindow = new ImageViewerWindow(window.get());
    imageViewer = std::make_unique<ImageViewer>(state, platform, *imageViewerWindow);
    imageViewerWindow->bind(imageViewer.get());

    graphMenu = new GraphMenuWidget(window.get());
    graphMenu->bind(air.get(), graphFiles.get(), [this] { showOptions(); });
    // The menu is the context object, so Qt drops these connections if the menu is destroyed.
    QObject::connect(graphMenu->item(GraphMenuWidget::SaveImage), &QAction::triggered, graphMenu,
                     [this] { graphExport->savePicture(); });
    QObject::connect(graphMenu->item(GraphMenuWidget::CopyToClipboard), &QAction::triggered,
                     graphMenu,
                     [this] { graphExport->copyToClipboard(displayOptions->clipboardType()); });
    QObject::connect(graphMenu->item(GraphMenuWidget::Print), &QAction::triggered, graphMenu,
                     [this] { graphExport->print(); });
    QObject::connect(graphMenu->item(GraphMenuWidget::ImageViewer), &QAction::triggered, graphMenu,
                     [this] { imageViewer->open(); });
    graphMenu->addShortcutsTo(window->airSubPages());
    window->setGraphMenu(graphMenu);
    // Both charts open the one graph menu at the clicked point.
    for (AirChartWidget* chart :
         {static_cast<AirChartWidget*>(spectrum), static_cast<AirChartWidget*>(timeChart)}) {
        chart->onContextMenu = [this](const QPoint& at) { graphMenu->exec(at); };
    }

    // Routes received spectrum and time-sample frames to the sweep and sampling parts. frames,
    // hooks and route are used here, so they must already exist when this runs.
    frames->sinks().spectrum = &air->sweep();
    frames->sinks().timeSamples = &air->sampling();
    hooks->addOthers(air.get());
    route->setSweepSeam(&air->sweep());
    route->setTimeDomainSeam(&air->sampling());

    // The channel text goes through QString::toInt, so text that is not a number selects channel
    // 0. The sub-page picks which measurement's threshold is set.
    window->setAirControls(
        {[this] { air->resetMeasuringStation(); },
         [this](const Text& channel) { air->showTimeChannel(qs(channel).toInt()); },
         [this](AirSubPage page, int dbm) {
             air->setThreshold(
                 page == AirSubPage::FrequencyDomain ? AirPage::Frequency : AirPage::Time, dbm);
         }});
    QObject::connect(window->airSubPages(), &QTabWidget::currentChanged, window.get(),
                     [this](int index) {
                         // Tab changes are forwarded only while the air monitor is the active main
                         // page. Tab 0 maps to Frequency and any other tab to Time.
                         if (window->activePage() != MainPage::AirMonitor) return;
                         air->airPageChanged(index == 0 ? AirPage::Frequency : AirPage::Time);
                     });
    modelChosenHooks.push_back([this] { air->modelChosen(); });
}

// The options load first, so the colours and clipboard type are set before modelChosen lays out
// the graphs.
void Program::startAirMonitor(const IniFile& ini) {
    displayOptions->load(ini);  // the screen's and the graphs' colours, the clipboard type
    air->modelChosen();         // the graphs as start-up leaves them: channels 0..127
}

void Program::showOptions() {
    // Centred on the main window, beside it rather than blocking it.
    optionsWindow->adjustSize();
    // adjustSize runs first so rect() has the final size. For example, a window centred at
    // (600,400) and a 300×200 dialog give a top-left corner of (450,300).
    optionsWindow->move(window->geometry().center() - optionsWindow->rect().center());
    // show keeps the dialog non-modal; raise and activateWindow bring it in front of the main
    // window.
    optionsWindow->show();
    optionsWindow->raise();
    optionsWindow->activateWindow();
}

}  // namespace zq2
