#include "console/RouteEditor.h"

#include "console/Terminal.h"

namespace zq2 {

namespace {
// Do-nothing defaults: the constructor and every setter replace null with one of these, so seam
// pointers are never null and calls need no checks.
ArrivalRateRouteSeam gNoArrivalRate;
TimeDomainRouteSeam gNoTimeDomain;
SweepRepeatSeam gNoSweep;
// "00" marks an unused cell; a cell set to 00 through the panel also counts as unused.
constexpr char16_t kUnused[] = u"00";
}  // namespace

RouteEditor::RouteEditor(SharedState& state, CommandQueue& queue, Terminal& terminal,
                         RouteEditorView& view, HexInputPanel& panel)
    : state_(state),
      queue_(queue),
      terminal_(terminal),
      view_(view),
      panel_(panel),
      arrivalRate_(&gNoArrivalRate),
      timeDomain_(&gNoTimeDomain),
      sweep_(&gNoSweep) {
    cells_.fill(kUnused);
}

void RouteEditor::setSeams(ArrivalRateRouteSeam* arrivalRate, TimeDomainRouteSeam* timeDomain,
                           SweepRepeatSeam* sweep) {
    arrivalRate_ = arrivalRate ? arrivalRate : &gNoArrivalRate;
    timeDomain_ = timeDomain ? timeDomain : &gNoTimeDomain;
    sweep_ = sweep ? sweep : &gNoSweep;
}

void RouteEditor::setArrivalRateSeam(ArrivalRateRouteSeam* arrivalRate) {
    arrivalRate_ = arrivalRate ? arrivalRate : &gNoArrivalRate;
}

void RouteEditor::setTimeDomainSeam(TimeDomainRouteSeam* timeDomain) {
    timeDomain_ = timeDomain ? timeDomain : &gNoTimeDomain;
}

void RouteEditor::setSweepSeam(SweepRepeatSeam* sweep) {
    sweep_ = sweep ? sweep : &gNoSweep;
}

void RouteEditor::clickCell(int cell) {
    if (cell == kSourceCell) {
        clickSourceCell();
        return;
    }
    if (cell < 1 || cell > kTargetCell) return;
    // A changed route needs a new interval measurement, even if the user cancels.
    arrivalRate_->intervalInvalidated();
    const std::optional<std::uint8_t> value = panel_.askHexValue();
    if (!value) return;

    const Text hex = hex2(*value);
    cells_[static_cast<std::size_t>(cell)] = hex;
    view_.showCell(cell, hex, hex != kUnused);
    rebuildRoute();
    view_.showRoute(routeText_, repeaterCount_);
    arrivalRate_->routeShown(routeText_);
    if (timeDomain_->measuresThroughRoute()) {
        // The sampling time is 260 ms per hop, e.g. 2 repeaters give 2 * 260 + 260 = 780.
        timeDomain_->setSamplingTime(repeaterCount_ * 260 + 260);
    }
}

void RouteEditor::rebuildRoute() {
    routeText_.clear();
    repeaterCount_ = 0;
    // Repeaters R1..R10 in order, unused ones skipped, each followed by a comma, then the target
    // without one; e.g. R1 = 05, R3 = 0A and target 1F give "05,0A,1F" and a count of 2, and with
    // the target unused the string ends in a comma.
    for (int cell = 1; cell < kTargetCell; ++cell) {
        const Text& hex = cells_[static_cast<std::size_t>(cell)];
        if (hex == kUnused) continue;
        routeText_ += hex + u",";
        ++repeaterCount_;
    }
    if (cells_[kTargetCell] != kUnused) routeText_ += cells_[kTargetCell];

    // The sweep repeat stops on every rebuild; a new interval is set only at 4800 bit/s, e.g. 2
    // repeaters give (6 + 270) * 3 + 800 = 1628.
    sweep_->stopRepeat();
    if (state_.Rate == 4800) sweep_->setRepeatInterval(sweepRepeatInterval(repeaterCount_));
}

void RouteEditor::clickSourceCell() {
    // ResponseDone and EiShown are reset before "@EI" goes out; the answer comes back through
    // showEquipmentId.
    queue_.ResponseDone = 1;
    state_.EiShown = 0;
    queue_.CommandOut({u"@EI"});
}

void RouteEditor::showEquipmentId(const Text& hex) {
    // The source cell is stored for display only; rebuildRoute never reads it.
    cells_[kSourceCell] = hex;
    view_.showSourceId(hex);
}

void RouteEditor::setRegister() {
    const Text line = u"@RT" + routeText_;
    terminal_.setLineText(2, line);
    queue_.CommandOut({line});
}

void RouteEditor::disableRegister() {
    terminal_.setLineText(2, u"@RTNA");
    queue_.CommandOut({u"@RTNA"});
}

void RouteEditor::appendToLine1() {
    terminal_.setLineText(1, terminal_.lineText(1) + routeText_);
}

}  // namespace zq2
