/*
 * Holds the typed digits and a value derived from them, capped at 255, and after every change
 * pushes both displays to the view if one is set; clear, setMode and press all end in show.
 */
#include "console/HexKeypad.h"

namespace zq2 {

void HexKeypad::clear() {
    entry_.clear();
    value_ = 0;
    show();
}

void HexKeypad::setMode(KeypadMode mode) {
    mode_ = mode;
    if (view_) {
        view_->enableLetterKeys(mode == KeypadMode::Hex);
        view_->highlightDisplay(mode);
    }
    clear();
}

bool HexKeypad::keyEnabled(char16_t key) const {
    const int digit = hexDigitValue(key);
    return digit >= 0 && (mode_ == KeypadMode::Hex || digit < 10);
}

bool HexKeypad::press(char16_t key) {
    if (!keyEnabled(key)) return false;
    entry_.push_back(key);
    // The entry is read again as a whole; any entry beyond 255 (however long) holds at 255.
    const int base = mode_ == KeypadMode::Hex ? 16 : 10;
    // Example: the hex entry "1FF" gives 1, then 31, then 511, which ends the loop and holds the
    // value at 255.
    long long v = 0;
    for (char16_t c : entry_) {
        v = v * base + hexDigitValue(c);
        if (v > kMaxValue) break;
    }
    value_ = v > kMaxValue ? kMaxValue : static_cast<int>(v);
    show();
    return true;
}

void HexKeypad::show() {
    if (view_) view_->showKeypadValue(hexText(), value_);
}

}  // namespace zq2
