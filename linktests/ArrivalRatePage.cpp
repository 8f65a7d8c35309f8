/*
 * Builds the Qt page of the arrival-rate test and implements ArrivalRateView on its widgets. The
 * constructor lays out the step buttons, the interval spinner and the round-trip field in a grid,
 * then the send and receive groups, then the summary row with the CSV button, and last the
 * read-only instructions. User signals go to the bound ArrivalRate only once bind has set test_;
 * signals sent before that are dropped. The view methods run the other way: the logic pushes
 * values in, and showInterval blocks the spinner's signal so that its own update does not come
 * back as a user change.
 */
#include "linktests/ArrivalRatePage.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/QtText.h"
#include "linktests/ArrivalRateTexts.h"

namespace zq2 {

namespace {

// Makes a button that shows the hint as its tooltip and is not auto-default, so it does not become
// the default button when it gets focus.
QPushButton* button(const char16_t* caption, const char16_t* hint, QWidget* parent) {
    auto* b = new QPushButton(qs(caption), parent);
    b->setToolTip(qs(hint));
    b->setAutoDefault(false);
    return b;
}

// Makes a read-only, right-aligned field of fixed width that starts at "0". Only the hint of the
// CaptionHint is used here; the caption goes on a separate buddy label.
QLineEdit* field(const CaptionHint& text, QWidget* parent) {
    auto* f = new QLineEdit(QStringLiteral("0"), parent);
    f->setReadOnly(true);
    f->setToolTip(qs(text.hint));
    f->setAlignment(Qt::AlignRight);
    f->setFixedWidth(120);
    return f;
}

// The buddy ties the label to its control, so a mnemonic in the label moves focus to that control.
QLabel* label(const char16_t* text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(qs(text), parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

ArrivalRatePage::ArrivalRatePage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    auto* steps = new QGridLayout;
    sendCharacter_ = button(kSendCharacterButton.caption, kSendCharacterButton.hint, this);
    intervalButton_ = button(kIntervalButton.caption, kIntervalButton.hint, this);
    interval_ = new QSpinBox(this);
    // The spinner takes 0 to 600000 ms in steps of 50. It starts at ArrivalRate::kStartInterval,
    // so the page and the logic agree before the first change event.
    interval_->setRange(0, 600000);
    interval_->setSingleStep(50);
    interval_->setValue(ArrivalRate::kStartInterval);
    interval_->setSuffix(QStringLiteral(" ") + qs(kMsUnit));
    interval_->setToolTip(qs(kIntervalSpinner.hint));
    roundTrip_ = field(kRoundTripCounter, this);
    reset_ = button(kResetButton.caption, kResetButton.hint, this);
    steps->addWidget(sendCharacter_, 0, 0);
    steps->addWidget(intervalButton_, 1, 0);
    steps->addWidget(label(kIntervalSpinner.caption, interval_, this), 1, 1);
    steps->addWidget(interval_, 1, 2);
    steps->addWidget(label(kRoundTripCounter.caption, roundTrip_, this), 2, 1);
    steps->addWidget(roundTrip_, 2, 2);
    // This is the bare unit label after the round-trip field, in column 3; the interval spinner
    // carries its unit as a suffix instead.
    steps->addWidget(new QLabel(qs(kMsUnit), this), 2, 3);
    steps->addWidget(reset_, 2, 0);
    column->addLayout(steps);
    column->addWidget(buildSendGroup());
    column->addWidget(buildReceiveGroup());

    auto* summaryRow = new QHBoxLayout;
    summary_ = new QLabel(this);
    summary_->setAccessibleName(qs(kSummaryName));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setWordWrap(true);
    summaryRow->addWidget(summary_, 1);
    csv_ = button(kCsvButton.caption, kCsvButton.hint, this);
    // The CSV button stays disabled until showSummary receives a non-empty summary.
    csv_->setEnabled(false);
    summaryRow->addWidget(csv_);
    column->addLayout(summaryRow);

    instructions_ = new QPlainTextEdit(qs(kInstructions), this);
    instructions_->setReadOnly(true);
    // The accessible name is the instructions' text before the first '\r', which is their first
    // line.
    instructions_->setAccessibleName(qs(kInstructions).section(QLatin1Char('\r'), 0, 0));
    column->addWidget(instructions_, 1);

    // Each lambda checks test_ because the page can be clicked before bind; with no test bound,
    // the action is dropped.
    connect(sendCharacter_, &QPushButton::clicked, this, [this] {
        if (test_) test_->sendCharacterSetting();
    });
    connect(intervalButton_, &QPushButton::clicked, this, [this] {
        if (test_) test_->acquireInterval();
    });
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (test_) test_->reset();
    });
    // QOverload picks the int overload of valueChanged, which the connect call needs.
    connect(interval_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (test_) test_->intervalChanged(v);
    });
    connect(csv_, &QPushButton::clicked, this, [this] {
        if (test_) test_->saveCsv();
    });
}

QWidget* ArrivalRatePage::buildSendGroup() {
    auto* group = new QGroupBox(qs(kSendGroup), this);
    auto* grid = new QGridLayout(group);
    sentCount_ = new QLabel(QStringLiteral("0"), group);
    sentCount_->setToolTip(qs(kSentCountLabel.hint));
    sentCount_->setAccessibleName(qs(kSentCountLabel.caption));
    packets_ = new QSpinBox(group);
    // The minimum of 1 keeps the packet count the page passes to packetCountChanged from ever
    // being zero.
    packets_->setRange(1, 1000000);
    packets_->setValue(ArrivalRate::kStartPacketCount);
    packets_->setToolTip(qs(kPacketCountSpinner.hint));
    start_ = button(kStartCaption, kStartHint, group);
    start_->setCheckable(true);
    start_->setStyleSheet(QStringLiteral("QPushButton:checked{background:#f0c040;}"));
    grid->addWidget(label(kSentCountLabel.caption, sentCount_, group), 0, 0);
    grid->addWidget(sentCount_, 0, 1);
    grid->addWidget(label(kPacketCountSpinner.caption, packets_, group), 1, 0);
    grid->addWidget(packets_, 1, 1);
    // The start toggle spans both rows of the send group, beside the sent counter and the
    // packet-count spinner.
    grid->addWidget(start_, 0, 2, 2, 1);
    connect(packets_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (test_) test_->packetCountChanged(v);
    });
    // The toggle is checkable, so clicked carries its new checked state, and that state is passed
    // to startToggled.
    connect(start_, &QPushButton::clicked, this, [this](bool on) {
        if (test_) test_->startToggled(on);
    });
    return group;
}

QWidget* ArrivalRatePage::buildReceiveGroup() {
    auto* group = new QGroupBox(qs(kReceiveGroup), this);
    auto* grid = new QGridLayout(group);
    received_ = field(kReceivedField, group);
    rate_ = field(kRateField, group);
    grid->addWidget(label(kReceivedField.caption, received_, group), 0, 0);
    grid->addWidget(received_, 0, 1);
    grid->addWidget(label(kRateField.caption, rate_, group), 1, 0);
    grid->addWidget(rate_, 1, 1);
    grid->addWidget(new QLabel(qs(kRateNote), group), 1, 2);
    return group;
}

void ArrivalRatePage::enableIntervalButton(bool enabled) {
    intervalButton_->setEnabled(enabled);
}

void ArrivalRatePage::setIntervalHint(const Text& hint) {
    intervalButton_->setToolTip(qs(hint));
}

void ArrivalRatePage::showInterval(int ms) {
    // The blocker lasts until the function returns, so setValue raises no valueChanged and
    // intervalChanged is not called for the logic's own value.
    const QSignalBlocker quiet(interval_);
    interval_->setValue(ms);
}

void ArrivalRatePage::showRoundTrip(int ms) {
    roundTrip_->setText(QString::number(ms));
}

void ArrivalRatePage::showSentCount(const Text& count) {
    sentCount_->setText(qs(count));
}

void ArrivalRatePage::showStartToggle(bool on) {
    // setChecked does not emit clicked, so the logic can set the toggle without its startToggled
    // being called again.
    start_->setChecked(on);
    start_->setText(qs(on ? kStopCaption : kStartCaption));
}

void ArrivalRatePage::enableStartToggle(bool enabled) {
    start_->setEnabled(enabled);
}

void ArrivalRatePage::showReceived(const Text& count) {
    received_->setText(qs(count));
}

void ArrivalRatePage::showRate(const Text& rate) {
    rate_->setText(qs(rate));
}

void ArrivalRatePage::showSummary(const Text& summary) {
    summary_->setText(qs(summary));
    // The CSV button is enabled exactly when there is a summary; an empty text disables it again.
    csv_->setEnabled(!summary.empty());
}

std::optional<std::string> ArrivalRatePage::askCsvPath() {
    // When a test has set chooseCsvPath it replaces the dialog; otherwise the save dialog suggests
    // "arrival-rate.csv" with a CSV filter.
    const QString path = chooseCsvPath
                             ? chooseCsvPath()
                             : QFileDialog::getSaveFileName(this, qs(kCsvButton.caption),
                                                            QStringLiteral("arrival-rate.csv"),
                                                            QStringLiteral("CSV (*.csv)"));
    // An empty path means the dialog was cancelled, so nothing is returned.
    if (path.isEmpty()) return std::nullopt;
    // toStdString encodes the path as UTF-8, as askCsvPath promises.
    return path.toStdString();
}

}  // namespace zq2
