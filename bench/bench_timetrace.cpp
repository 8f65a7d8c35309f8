// The time graph with a full 5,000-point trace, offscreen:
// - a full redraw (5,000 points set, replot, canvas painted): goal >= 50 redraws/s;
// - one sample of a repeat run (stored, coloured, the coalesced replot and paint) as a
//   share of the 100 ms minimum sampling time: goal under 3 % of a core.

#include <benchmark/benchmark.h>

#include <qwt_plot_canvas.h>
#include <QApplication>

#include <QPixmap>

#include "airmonitor/TimeChartWidget.h"
#include "airmonitor/TimeSampling.h"
#include "base/QtPlatform.h"
#include "bench/NullPort.h"

namespace {

using namespace zq2;

using bench::NullPort;

struct NullViews : MeasurementShell, RouteSource, StatusBarView, SamplingPageView {
    void setOtherPagesEnabled(bool) override {}
    void setRoutePanelEnabled(bool) override {}
    void setRoutePanelVisible(bool) override {}
    Text routeText() const override { return u"1B"; }
    int repeaterCount() const override { return 0; }
    void setStatusText(int, const Text&) override {}
    void showSwitch(bool) override {}
    void setSwitchEnabled(bool) override {}
    void setProgressRange(int, int) override {}
    void setProgress(int) override {}
    void setChannelList(int, int, int) override {}
    void showChannel(int) override {}
    void setChannelListEnabled(bool) override {}
    void showSampleCount(int) override {}
    void showSamplingTime(int, int) override {}
    void showThreshold(int) override {}
    void focusThreshold() override {}
};

// A level that wanders like a noise floor with bursts.
double levelAt(int i) {
    return -118 + (i * 7919) % 9 + ((i / 40) % 5 == 0 ? 25 : 0);
}

void showFullTrace(TimeChartWidget& chart) {
    chart.resize(790, 480);
    chart.setBottomAxis(1, TimeSampling::kMaxSamples);
    chart.show();
    QApplication::processEvents();
}

void BM_TimeTraceFullRedraw(benchmark::State& state) {
    TimeChartWidget chart;
    showFullTrace(chart);
    int pass = 0;
    for (auto _ : state) {
        for (int k = 1; k < kTimePoints; ++k) {
            const double level = levelAt(k + pass);
            chart.setTracePoint(k, level, level >= -100 ? 0xFF0000 : 0xF0CAA6);
        }
        chart.replot();
        benchmark::DoNotOptimize(chart.canvas()->grab());  // the canvas painted in full
        ++pass;
    }
    state.counters["redraws_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeTraceFullRedraw)->Unit(benchmark::kMillisecond);

void BM_RepeatRunSampleAt100ms(benchmark::State& state) {
    SharedState shared;
    shared.ScreenContext = ContextTimeDomain;
    AirMonitorState air;
    NullPort port;
    CommandQueue queue(shared, port);
    QtPlatform platform;
    NullViews views;
    GraphColors colours;
    GraphOptions options;
    TimeChartWidget chart;
    TimeSampling sampling(shared, air, queue, platform, views, views, views, views, chart, colours,
                          options);
    sampling.sampleCountChanged(TimeSampling::kMaxSamples);
    showFullTrace(chart);
    sampling.switchChanged(true);
    for (int k = 1; k < kTimePoints; ++k)
        sampling.addSample(static_cast<int>(levelAt(k)));  // a full trace, wrapping on
    int i = 0;
    for (auto _ : state) {
        sampling.addSample(static_cast<int>(levelAt(i++)));
        chart.flush();  // the one replot the event loop runs per sample
        benchmark::DoNotOptimize(chart.canvas()->grab());
    }
    sampling.turnOff();
    // Seconds per sample over the 0.1 s period, in percent of a core.
    state.counters["core_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RepeatRunSampleAt100ms)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
