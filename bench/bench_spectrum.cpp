// One full pass of the spectrum graph: 128 level bars and 128 peak bars set, then the
// graph replotted offscreen. Goal: under 2 ms per redraw.

#include <benchmark/benchmark.h>

#include <qwt_plot_canvas.h>
#include <QApplication>

#include <QPixmap>

#include "airmonitor/SpectrumChartWidget.h"

namespace {

void BM_SpectrumFullRedraw(benchmark::State& state) {
    zq2::SpectrumChartWidget chart;
    chart.resize(790, 480);
    chart.setBottomAxis(0, 127);
    chart.show();
    QApplication::processEvents();
    int pass = 0;
    for (auto _ : state) {
        for (int c = 0; c < zq2::kChannelCount; ++c) {
            const double level = -120 + (c * 7 + pass) % 50;
            chart.setPeakBar(c, level + 5);
            chart.setLevelBar(c, level, level >= -100 ? 0xFF0000 : 0xF0CAA6);
        }
        chart.replot();
        benchmark::DoNotOptimize(chart.canvas()->grab());  // the canvas painted in full
        ++pass;
    }
    state.counters["redraws_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpectrumFullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
