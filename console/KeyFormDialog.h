#pragma once
// TKeyForm1, the HEX number input panel: a modal keypad that returns one byte,
// typed in hexadecimal or decimal.

#include <QDialog>
#include <array>

#include "console/HexKeypad.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zq2 {

class KeyFormDialog : public QDialog, public KeypadView, public HexInputPanel {
    Q_OBJECT
public:
    // owner: the main window the panel is placed against.
    explicit KeyFormDialog(QWidget* owner);

    // HexInputPanel
    std::optional<std::uint8_t> askHexValue() override;

    // KeypadView
    void showKeypadValue(const Text& hex, int decimal) override;
    void enableLetterKeys(bool enabled) override;
    void highlightDisplay(KeypadMode mode) override;

    // Empty entry, both displays at 0, placed at the owner's top + 360, left + 90.
    void prepare();
    HexKeypad& keypad() { return keypad_; }
    QPushButton* key(char16_t digit) const;
    QLineEdit* hexDisplay() const { return hex_; }
    QLineEdit* decimalDisplay() const { return decimal_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    HexKeypad keypad_;
    QWidget* owner_;
    std::array<QPushButton*, 16> keys_{};
    QLineEdit* decimal_;
    QLineEdit* hex_;
    QRadioButton* hexMode_;
    QRadioButton* decimalMode_;
};

}  // namespace zq2
