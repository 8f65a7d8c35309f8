/*
 * Lights indicators through an IndicatorView and shares one platform timer whose expiry calls
 * allOff, stopping it and turning all four off; light starts that timer only while it is idle.
 */
#include "samples/SampleIndicators.h"

namespace zq2 {

SampleIndicators::SampleIndicators(Platform& platform, IndicatorView& view)
    : platform_(platform), view_(view) {
    timer_ = platform_.createTimer([this] { allOff(); });
}

void SampleIndicators::light(Indicator which) {
    lit_[static_cast<int>(which)] = true;
    view_.showIndicator(which, true);
    if (!platform_.timerActive(timer_)) platform_.startTimer(timer_, kIndicatorMs, true);
}

void SampleIndicators::allOff() {
    platform_.stopTimer(timer_);
    for (Indicator i :
         {Indicator::BulletinTx, Indicator::BulletinRx, Indicator::FileTx, Indicator::FileRx}) {
        lit_[static_cast<int>(i)] = false;
        view_.showIndicator(i, false);
    }
}

}  // namespace zq2
