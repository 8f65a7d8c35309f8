// One scrolling step of the LED display: the text moves one dot and the widget is
// painted in full, offscreen. At the default step interval of 30 ms a display makes
// about 33 steps a second; goal: under 1 % of a core while scrolling.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "samples/LedDisplayWidget.h"

namespace {

constexpr double kStepSeconds = 0.030;

void BM_LedDisplayStep(benchmark::State& state) {
    zq2::LedDisplayWidget led(QStringLiteral("LED"));
    led.resize(480, 58);
    led.showText(u"Demonstration software program by Tarnwell, INC. ... 電光掲示板 ﾃﾞﾓ");
    led.setStepInterval(1000000);  // the benchmark drives the steps
    QImage target(led.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        led.step();
        led.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    // Share of one core a display uses at 30 ms per step.
    state.counters["core_share_at_30ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kStepSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LedDisplayStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
