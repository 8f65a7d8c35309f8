/*
 * The dialog is both the keypad's view and the panel callers ask for a byte. The key buttons,
 * keyboard digits and the Decimal radio button all feed the HexKeypad member, which calls back
 * showKeypadValue, enableLetterKeys and highlightDisplay. askHexValue resets and places the
 * dialog, runs it modally, and reads the keypad value only when OK accepted it.
 */
#include "console/KeyFormDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/AccessibleNames.h"
#include "base/QtText.h"

namespace zq2 {

namespace {

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

// A read-only display that takes no focus, so typed digits keep going to the dialog's own key
// handler.
QLineEdit* display(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(64);
    QFont f = e->font();
    f.setPixelSize(16);
    f.setBold(true);
    e->setFont(f);
    return e;
}

void shade(QLineEdit* e, bool current) {
    e->setStyleSheet(current ? QStringLiteral("QLineEdit{background:white;color:black;}")
                             : QStringLiteral("QLineEdit{background:#d4d4d4;color:#707070;}"));
}

}  // namespace

// keypad_ gets this dialog as its view before any widget exists; its first callback comes from
// setMode at the end, after the displays and keys are built.
KeyFormDialog::KeyFormDialog(QWidget* owner) : QDialog(owner), keypad_(this), owner_(owner) {
    setWindowTitle(qs(kHexInputPanelCaption));
    setModal(true);
    auto* layout = new QHBoxLayout(this);

    // Keys in four rows, highest digits on top.
    auto* keys = new QGridLayout;
    keys->setSpacing(3);
    // Digit d goes to row 3 - d/4 and column d%4: 0..3 on the bottom row, C..F on top; e.g. 9
    // lands on row 1, column 1.
    for (int d = 0; d < 16; ++d) {
        auto* b = new QPushButton(QString(QChar(kDigits[d])), this);
        b->setFixedSize(36, 30);
        // Keys take no focus, so keyboard input stays with the dialog.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, d] { keypad_.press(kDigits[d]); });
        keys->addWidget(b, 3 - d / 4, d % 4);
        keys_[static_cast<std::size_t>(d)] = b;
    }
    layout->addLayout(keys);

    auto* side = new QVBoxLayout;
    auto* values = new QGridLayout;
    decimal_ = display(this);
    hex_ = display(this);
    auto* decimalLabel = new QLabel(QStringLiteral("Decimal"), this);
    auto* hexLabel = new QLabel(QStringLiteral("Hex"), this);
    labelControl(decimalLabel, decimal_);
    labelControl(hexLabel, hex_);
    values->addWidget(decimalLabel, 0, 0);
    values->addWidget(decimal_, 0, 1);
    values->addWidget(hexLabel, 1, 0);
    values->addWidget(hex_, 1, 1);
    side->addLayout(values);

    auto* modeBox = new QGroupBox(QStringLiteral("Mode"), this);
    auto* modeLayout = new QHBoxLayout(modeBox);
    hexMode_ = new QRadioButton(QStringLiteral("Hex"), modeBox);
    decimalMode_ = new QRadioButton(QStringLiteral("Decimal"), modeBox);
    hexMode_->setChecked(true);
    modeLayout->addWidget(hexMode_);
    modeLayout->addWidget(decimalMode_);
    // Only the Decimal button's toggle is watched; in the exclusive pair it fires on every switch,
    // true for decimal and false for hex, and setMode clears the entry either way.
    connect(decimalMode_, &QRadioButton::toggled, this, [this](bool decimal) {
        keypad_.setMode(decimal ? KeypadMode::Decimal : KeypadMode::Hex);
    });
    side->addWidget(modeBox);

    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    clear->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // OK is the default button, so Enter accepts through QDialog's own key handling.
    ok->setDefault(true);
    connect(clear, &QPushButton::clicked, this, [this] { keypad_.clear(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(clear);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    side->addStretch(1);
    layout->addLayout(side);

    // First callback into the view: letter keys enabled, the Hex display highlighted and both
    // displays at 0.
    keypad_.setMode(KeypadMode::Hex);
    // The size is fixed at the layout's hint, so the panel cannot be resized.
    setFixedSize(sizeHint());
}

QPushButton* KeyFormDialog::key(char16_t digit) const {
    const int d = hexDigitValue(digit);
    // A character hexDigitValue rejects gives nullptr.
    return d < 0 ? nullptr : keys_[static_cast<std::size_t>(d)];
}

void KeyFormDialog::prepare() {
    keypad_.clear();
    // The offset is taken from the owner's frame, title bar included; without an owner the dialog
    // keeps Qt's own placement.
    if (owner_) move(owner_->frameGeometry().topLeft() + QPoint(90, 360));
}

std::optional<std::uint8_t> KeyFormDialog::askHexValue() {
    prepare();
    // Cancel, Escape and the close box all end with a rejected result, so nothing is returned.
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The keypad holds its value at 0..255, so the byte cast loses nothing.
    return static_cast<std::uint8_t>(keypad_.value());
}

void KeyFormDialog::showKeypadValue(const Text& hex, int decimal) {
    hex_->setText(qs(hex));
    decimal_->setText(QString::number(decimal));
}

void KeyFormDialog::enableLetterKeys(bool enabled) {
    // Indices 10..15 are A..F in kDigits order.
    for (int d = 10; d < 16; ++d)
        keys_[static_cast<std::size_t>(d)]->setEnabled(enabled);
}

void KeyFormDialog::highlightDisplay(KeypadMode mode) {
    shade(hex_, mode == KeypadMode::Hex);
    shade(decimal_, mode == KeypadMode::Decimal);
}

// Digits from the keyboard act as the keys; Enter is "OK", Escape "Cancel".
void KeyFormDialog::keyPressEvent(QKeyEvent* event) {
    // Upper-casing lets a..f count as letter keys; the keypad still refuses letters in decimal
    // mode.
    const QString t = event->text().toUpper();
    if (t.size() == 1 && hexDigitValue(t.at(0).unicode()) >= 0) {
        keypad_.press(t.at(0).unicode());
        // A hex digit is consumed even when the mode disables it, so it never reaches QDialog.
        return;
    }
    // Other keys, and text of more than one character, take QDialog's default handling.
    QDialog::keyPressEvent(event);
}

}  // namespace zq2
