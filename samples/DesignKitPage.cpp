/*
 * Builds the design kit sub-tab and acts as its DesignKitView. The constructor lays out both board
 * frames, the spinners and the initialise button. bind wires every control to a DesignKit, and the
 * view methods update lamps, meters and toggles when the kit calls them. User actions go to the
 * kit, which calls back into the view, so the page keeps no board state of its own. bind must be
 * called before any control is used, because each connection calls through kit_.
 */
#include "samples/DesignKitPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/LampWidget.h"
#include "base/QtText.h"
#include "console/CommandButtons.h"
#include "samples/MeterWidget.h"

namespace zq2 {

namespace {

const QColor kRxColour(0xFF, 0x00, 0x00);
const QColor kInputColour(0x00, 0x00, 0xFF);
const QColor kOutputColour(0xFF, 0x00, 0x00);

QSpinBox* makeSpinner(int min, int max, int value) {
    auto* spin = new QSpinBox;
    // The range is set before the value because the default QSpinBox range stops at 99; otherwise
    // the 150 and 1000 ms defaults would be clamped.
    spin->setRange(min, max);
    spin->setSingleStep(kKitSpinnerStep);
    spin->setValue(value);
    spin->setSuffix(QStringLiteral(" mS"));
    return spin;
}

void showToggle(QPushButton* toggle, bool on) {
    // setChecked does not emit clicked, so showing a state the kit set, as when switchTogglesOff
    // turns toggles off, does not call back into the kit.
    toggle->setChecked(on);
    // An empty style sheet returns the button to its default look when it is off.
    toggle->setStyleSheet(on ? QStringLiteral("QPushButton{background:#00ff00;}") : QString());
}

}  // namespace

DesignKitPage::DesignKitPage(QWidget* parent) : QWidget(parent) {
    auto* boardsRow = new QHBoxLayout;
    boardsRow->addWidget(buildBoard(1));
    boardsRow->addWidget(buildBoard(2));

    // The spinners are built before bind connects valueChanged, so setting their defaults here
    // reaches no kit.
    polling_ = makeSpinner(kPollMinMs, kPollMaxMs, kPollDefaultMs);
    timeout_ = makeSpinner(kTimeoutMinMs, kTimeoutMaxMs, kTimeoutDefaultMs);
    auto* pollingLabel = new QLabel(QStringLiteral("ﾎﾟｰﾘﾝｸﾞ時間"));
    pollingLabel->setBuddy(polling_);
    auto* timeoutLabel = new QLabel(QStringLiteral("ﾀｲﾑｱｳﾄ"));
    timeoutLabel->setBuddy(timeout_);
    // The spinners take their accessible names from the visible label text.
    polling_->setAccessibleName(pollingLabel->text());
    timeout_->setAccessibleName(timeoutLabel->text());
    initialise_ = new QPushButton(qs(kInitialiseButton.caption));
    initialise_->setToolTip(qs(kInitialiseButton.hint));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pollingLabel);
    bottom->addWidget(polling_);
    bottom->addSpacing(16);
    bottom->addWidget(timeoutLabel);
    bottom->addWidget(timeout_);
    bottom->addStretch();
    bottom->addWidget(initialise_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boardsRow);
    layout->addLayout(bottom);
    layout->addStretch();
}

QWidget* DesignKitPage::buildBoard(int b) {
    BoardControls& c = controls(b);
    auto* box = new QGroupBox(b == 1 ? QStringLiteral("  ﾄﾚｰﾆﾝｸﾞﾎﾞｰﾄﾞ 1 ")
                                     : QStringLiteral("  ﾄﾚｰﾆﾝｸﾞﾎﾞｰﾄﾞ 2　"));
    auto* grid = new QGridLayout(box);

    c.rx = new LampWidget(QStringLiteral("Rx"), kRxColour, false);
    c.toggle = new QPushButton(b == 1 ? QStringLiteral(" Tx 1") : QStringLiteral(" Tx 2"));
    c.toggle->setCheckable(true);
    c.toggle->setToolTip(QStringLiteral("データを送信します。"));
    auto* top = new QHBoxLayout;
    top->addWidget(c.rx);
    top->addStretch();
    top->addWidget(c.toggle);
    // The top row and the meter row span all nine grid columns; column 0 holds the row labels and
    // columns 1 to 8 hold the lamps of bits 0 to 7.
    grid->addLayout(top, 0, 0, 1, 9);

    auto* meters = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        c.meters[static_cast<std::size_t>(i)] =
            new MeterWidget(i == 0 ? QStringLiteral(" RA0 ") : QStringLiteral(" RA1 "));
        meters->addWidget(c.meters[static_cast<std::size_t>(i)]);
    }
    grid->addLayout(meters, 1, 0, 1, 9);

    auto* inLabel = new QLabel(b == 1 ? QStringLiteral("受信ﾃﾞｰﾀ") : QStringLiteral(" 受信ﾃﾞｰﾀ"));
    auto* outLabel = new QLabel(QStringLiteral("送信ﾃﾞｰﾀ"));
    grid->addWidget(inLabel, 2, 0);
    grid->addWidget(outLabel, 3, 0);
    for (int bit = 0; bit < 8; ++bit) {
        const auto i = static_cast<std::size_t>(bit);
        c.inputs[i] = new LampWidget(QStringLiteral("RD%1").arg(bit), kInputColour, false);
        c.outputs[i] = new LampWidget(QStringLiteral("RB%1").arg(bit), kOutputColour, true);
        grid->addWidget(c.inputs[i], 2, bit + 1);
        grid->addWidget(c.outputs[i], 3, bit + 1);
    }
    return box;
}

void DesignKitPage::bind(DesignKit* kit) {
    kit_ = kit;
    for (int b = 1; b <= 2; ++b) {
        BoardControls& c = controls(b);
        for (int bit = 0; bit < 8; ++bit) {
            // The kit flips its stored lamp state and then calls showOutputLamp with the new
            // value.
            connect(c.outputs[static_cast<std::size_t>(bit)], &QAbstractButton::clicked, this,
                    [this, b, bit] { kit_->outputLampClicked(b, bit); });
        }
        // clicked carries the button's new checked state, which the kit stores as that board's
        // toggle.
        connect(c.toggle, &QPushButton::clicked, this,
                [this, b](bool on) { kit_->sendToggleChanged(b, on); });
    }
    // qOverload picks the int form of valueChanged; any change of either spinner switches both
    // toggles off in the kit.
    connect(polling_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int ms) { kit_->pollingTimeChanged(ms); });
    connect(timeout_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int ms) { kit_->timeoutChanged(ms); });
    connect(initialise_, &QPushButton::clicked, this, [this] { kit_->initialiseLinkParameters(); });
}

void DesignKitPage::resetBoard(int b) {
    BoardControls& c = controls(b);
    // Output lamps and the toggle are left as they are; only the received readings and lamps are
    // cleared.
    for (MeterWidget* meter : c.meters)
        meter->resetMeter();
    for (LampWidget* lamp : c.inputs)
        lamp->setLit(false);
    c.rx->setLit(false);
}

void DesignKitPage::showBoard(int b, std::uint8_t inputsOn, int analogue1, int analogue2) {
    BoardControls& c = controls(b);
    c.rx->setLit(true);
    // 3 - b picks the other board (1 gives 2, 2 gives 1), so the Rx lamp of the board last heard
    // is the only one lit.
    controls(3 - b).rx->setLit(false);
    c.meters[0]->showReading(analogue1);
    c.meters[1]->showReading(analogue2);
    for (int bit = 0; bit < 8; ++bit)
        c.inputs[static_cast<std::size_t>(bit)]->setLit(((inputsOn >> bit) & 1) != 0);
}

void DesignKitPage::showSendToggle(int b, bool on) {
    showToggle(controls(b).toggle, on);
}

void DesignKitPage::showOutputLamp(int b, int bit, bool on) {
    // The bit is not range-checked here; the kit calls this only with a bit from 0 to 7 that it
    // has already checked.
    controls(b).outputs[static_cast<std::size_t>(bit)]->setLit(on);
}

}  // namespace zq2
