#pragma once
// The keypad of the HEX number input panel, also used by the binary send window:
// digits typed in hexadecimal or decimal, shown on a Hex and a Decimal display that
// both hold at 0..255.

#include <cstdint>
#include <optional>

#include "base/Text.h"

namespace zq2 {

inline constexpr char16_t kHexInputPanelCaption[] = u"HEX number input panel";

enum class KeypadMode { Hex = 0, Decimal = 1 };

// The keypad's displays and keys as drawn by the toolkit.
class KeypadView {
public:
    virtual ~KeypadView() = default;
    // Both displays: the value as two hex digits and in decimal.
    virtual void showKeypadValue(const Text& hex, int decimal) = 0;
    // Keys "A" to "F": disabled in decimal mode.
    virtual void enableLetterKeys(bool enabled) = 0;
    // The display of the current mode on white, the other one greyed.
    virtual void highlightDisplay(KeypadMode mode) = 0;
};

// The modal HEX number input panel as its callers see it.
class HexInputPanel {
public:
    virtual ~HexInputPanel() = default;
    // Shows the panel at the main window's top + 360, left + 90, both displays at 0;
    // the value on "OK", nothing on "Cancel" or the close box.
    virtual std::optional<std::uint8_t> askHexValue() = 0;
};

class HexKeypad {
public:
    static constexpr int kMaxValue = 255;

    explicit HexKeypad(KeypadView* view = nullptr) : view_(view) {}
    void setView(KeypadView* view) { view_ = view; }

    // Showing the window and "Clear"/"クリア": empty entry, both displays at 0.
    void clear();
    // Changing the input mode also clears.
    void setMode(KeypadMode mode);
    // A digit key "0".."9", "A".."F"; false (and nothing changes) for a key the mode disables.
    bool press(char16_t key);

    bool keyEnabled(char16_t key) const;
    KeypadMode mode() const { return mode_; }
    const Text& entry() const { return entry_; }
    // The displayed value, 0..255.
    int value() const { return value_; }
    // The Hex display: exactly two upper-case digits.
    Text hexText() const { return hex2(static_cast<unsigned>(value_)); }

private:
    void show();

    KeypadView* view_;
    KeypadMode mode_ = KeypadMode::Hex;
    Text entry_;
    int value_ = 0;
};

}  // namespace zq2
