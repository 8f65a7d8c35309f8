#pragma once
// The " Tx " and " Rx " indicators of the bulletin and file pages: one lights for a
// send or a received frame, and one shared 200 ms timer returns all four to silver.

#include "base/Platform.h"

namespace zq2 {

enum class Indicator { BulletinTx, BulletinRx, FileTx, FileRx };

inline constexpr int kIndicatorMs = 200;

class IndicatorView {
public:
    virtual ~IndicatorView() = default;
    // lit: red (Tx) or green (Rx); otherwise silver.
    virtual void showIndicator(Indicator which, bool lit) = 0;
};

class SampleIndicators {
public:
    SampleIndicators(Platform& platform, IndicatorView& view);

    // Lights one; the shared timer starts unless it already runs (it is not restarted).
    void light(Indicator which);
    bool lit(Indicator which) const { return lit_[static_cast<int>(which)]; }

private:
    void allOff();

    Platform& platform_;
    IndicatorView& view_;
    TimerId timer_;
    bool lit_[4] = {};
};

}  // namespace zq2
