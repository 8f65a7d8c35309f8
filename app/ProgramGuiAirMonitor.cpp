// Wiring of the air monitor: its pages in the window, the title fields in the top
// panel, the graph pop-up menu, the received-data sinks and level answers, the route
// editor's seams, the page changes and the model choice.

#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "airmonitor/AirTitleWidget.h"
#include "airmonitor/FrequencyPage.h"
#include "airmonitor/GraphMenuWidget.h"
#include "airmonitor/SpectrumChartWidget.h"
#include "airmonitor/StopwatchWidget.h"
#include "airmonitor/TimeChartWidget.h"
#include "airmonitor/TimePage.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "base/QtText.h"
#include "console/RoutePanelWidget.h"

namespace zq2 {

// What the air monitor needs from the window and the route editor.
struct Program::AirAdapters : MeasurementShell, RouteSource {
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
    Program& program;
};

void Program::AirAdaptersDeleter::operator()(AirAdapters* adapters) const {
    delete adapters;
}

void Program::wireAirMonitor() {
    airAdapters_.reset(new AirAdapters(*this));
    RoutePanelWidget* panel = window->routePanel();
    frequencyPage = new FrequencyPage(panel->sizeHint().width(), panel->expandedHeight());
    timePage = new TimePage(panel->sizeHint().width(), panel->expandedHeight());
    timeChart = timePage->chart();
    airTitles = new AirTitleWidget;
    air = std::make_unique<AirMonitor>(
        state, engine.queue, platform, *airAdapters_, graphColours,
        AirMonitor::Views{*frequencyPage, *frequencyPage->chart(), *timePage, *timeChart,
                          *airTitles, *window, *airAdapters_});
    frequencyPage->bind(&air->sweep());
    timePage->bind(&air->sampling());
    airTitles->bind(&air->titles());
    airTitles->modelText = [this] {
        const int index = window->modelListIndex();
        return index >= 0 && index < static_cast<int>(shell->models().ModelList().size())
                   ? Text(Models[static_cast<std::size_t>(shell->models().ModelList()[index])].Name)
                   : Text();
    };
    window->installPage(MainWindow::PageSlot::FrequencyDomain, frequencyPage);
    window->installPage(MainWindow::PageSlot::TimeDomain, timePage);
    window->installTitleControls(airTitles);
    window->registerControl(Control::FreqStartButton, frequencyPage->switchButton());
    window->registerControl(Control::FreqThresholdSlider, frequencyPage->thresholdSlider());
    window->registerControl(Control::TimeStartButton, timePage->switchButton());
    window->registerControl(Control::TimeThresholdSlider, timePage->thresholdSlider());

    SpectrumChartWidget* spectrum = frequencyPage->chart();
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

    graphMenu = new GraphMenuWidget(window.get());
    graphMenu->bind(air.get());
    graphMenu->addShortcutsTo(window->airSubPages());
    window->setGraphMenu(graphMenu);
    for (AirChartWidget* chart :
         {static_cast<AirChartWidget*>(spectrum), static_cast<AirChartWidget*>(timeChart)}) {
        chart->onContextMenu = [this](const QPoint& at) { graphMenu->exec(at); };
    }

    frames->sinks().spectrum = &air->sweep();
    frames->sinks().timeSamples = &air->sampling();
    hooks->addOthers(air.get());
    route->setSweepSeam(&air->sweep());
    route->setTimeDomainSeam(&air->sampling());

    window->setAirControls(
        {[this] { air->resetMeasuringStation(); },
         [this](const Text& channel) { air->showTimeChannel(qs(channel).toInt()); },
         [this](AirSubPage page, int dbm) {
             air->setThreshold(
                 page == AirSubPage::FrequencyDomain ? AirPage::Frequency : AirPage::Time, dbm);
         }});
    QObject::connect(window->airSubPages(), &QTabWidget::currentChanged, window.get(),
                     [this](int index) {
                         if (window->activePage() != MainPage::AirMonitor) return;
                         air->airPageChanged(index == 0 ? AirPage::Frequency : AirPage::Time);
                     });
    modelChosenHooks.push_back([this] { air->modelChosen(); });
}

void Program::startAirMonitor(const IniFile& ini) {
    graphColours = readGraphColors(ini);
    frequencyPage->chart()->applyColours(graphColours);
    timeChart->applyColours(graphColours);
    air->modelChosen();  // the graphs as start-up leaves them: channels 0..127
}

}  // namespace zq2
