/*
 * Builds the Qt widgets of the continuous transmissions as a two-by-two grid of groups and
 * implements ContinuousSendView. Controls forward to the bound ContinuousSend only when send_ is
 * set, and spinner changes go straight to its setters. The show methods set both the checked state
 * and the caption, so when the logic refuses a start the toggle returns to unchecked. The RTS
 * group is built but hidden until setRtsGroupVisible(true).
 */
#include "linktests/ContinuousSendWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "base/QtText.h"

namespace zq2 {

namespace {

// The stylesheet highlights a toggle while it is checked; it is shared by every toggle built by
// button.
const QString kToggleStyle = QStringLiteral("QPushButton:checked{background:#f0c040;}");

// Passing true makes the button checkable, so its clicked signal carries the new state.
QPushButton* button(const char16_t* caption, const char16_t* hint, bool toggle, QWidget* parent) {
    auto* b = new QPushButton(qs(caption), parent);
    b->setToolTip(qs(hint));
    b->setAutoDefault(false);
    if (toggle) {
        b->setCheckable(true);
        b->setStyleSheet(kToggleStyle);
    }
    return b;
}

// Only the minimum is enforced.
QSpinBox* spinner(const CaptionHint& text, int min, int step, int value, QWidget* parent) {
    // The upper limit of 1000000 stays far above any value used here; callers choose the minimum
    // and the step.
    auto* s = new QSpinBox(parent);
    s->setRange(min, 1000000);
    s->setSingleStep(step);
    s->setValue(value);
    s->setToolTip(qs(text.hint));
    return s;
}

QLabel* buddy(const char16_t* text, QWidget* control, QWidget* parent) {
    auto* l = new QLabel(qs(text), parent);
    l->setBuddy(control);
    return l;
}

// Counters start at "0", and they take their accessible name from their group's caption so the two
// counters can be told apart.
QLabel* counter(const char16_t* name, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setToolTip(qs(kSentCounterHint));
    l->setAccessibleName(qs(name));
    l->setMinimumWidth(40);
    return l;
}

}  // namespace

ContinuousSendWidget::ContinuousSendWidget(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    // Zero margins let the grid sit flush inside the page that contains it.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(buildTestData(), 0, 0);
    grid->addWidget(buildSequential(), 0, 1);
    grid->addWidget(buildCommand(), 1, 0);
    grid->addWidget(buildRts(), 1, 1);
    // The RTS group starts hidden.
    setRtsGroupVisible(false);
}

QWidget* ContinuousSendWidget::buildTestData() {
    auto* group = new QGroupBox(qs(kTestDataGroup.caption), this);
    group->setToolTip(qs(kTestDataGroup.hint));
    auto* grid = new QGridLayout(group);
    source_ = button(kSourceStart, kSourceToggleHint, true, group);
    destination_ = button(kDestinationStart.caption, kDestinationStart.hint, false, group);
    // Minimum and step are 10 because the time is sent in tens of seconds; a typed value of 15
    // would still send 1.
    time_ = spinner(kTestTimeSpinner, 10, 10, ContinuousSend::kStartTestTime, group);
    grid->addWidget(source_, 0, 0, 1, 2);
    grid->addWidget(destination_, 1, 0, 1, 2);
    grid->addWidget(buddy(kTestTimeSpinner.caption, time_, group), 2, 0);
    grid->addWidget(time_, 2, 1);
    connect(source_, &QPushButton::clicked, this, [this](bool on) {
        // The checked state of the source toggle goes to sourceToggled, and destination_ is a
        // plain button with no state.
        if (send_) send_->sourceToggled(on);
    });
    connect(destination_, &QPushButton::clicked, this, [this] {
        if (send_) send_->destinationStart();
    });
    connect(time_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (send_) send_->setTestTime(v);
    });
    return group;
}

QWidget* ContinuousSendWidget::buildSequential() {
    auto* group = new QGroupBox(qs(kSequentialGroup.caption), this);
    group->setToolTip(qs(kSequentialGroup.hint));
    auto* grid = new QGridLayout(group);
    data_ = button(kDataSettingButton.caption, kDataSettingButton.hint, false, group);
    sequential_ = button(kSequentialStart, kSequentialHint, true, group);
    sequentialInterval_ =
        spinner(kSequentialInterval, 10, 5, ContinuousSend::kStartSequentialInterval, group);
    // The counter is filled by showSequentialCount after each sequential packet sent.
    sequentialCount_ = counter(kSequentialGroup.caption, group);
    grid->addWidget(data_, 0, 0);
    grid->addWidget(sequential_, 0, 1);
    grid->addWidget(buddy(kSequentialInterval.caption, sequentialInterval_, group), 1, 0);
    grid->addWidget(sequentialInterval_, 1, 1);
    grid->addWidget(sequentialCount_, 2, 1);
    connect(data_, &QPushButton::clicked, this, [this] {
        if (send_) send_->dataSetting();
    });
    connect(sequential_, &QPushButton::clicked, this, [this](bool on) {
        if (send_) send_->sequentialToggled(on);
    });
    connect(sequentialInterval_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (send_) send_->setSequentialInterval(v);
    });
    return group;
}

QWidget* ContinuousSendWidget::buildCommand() {
    auto* group = new QGroupBox(qs(kCommandGroup.caption), this);
    group->setToolTip(qs(kCommandGroup.hint));
    auto* grid = new QGridLayout(group);
    command_ = button(kCommandStart, kCommandHint, true, group);
    commandInterval_ =
        spinner(kCommandInterval, 10, 10, ContinuousSend::kStartCommandInterval, group);
    commandCount_ = counter(kCommandGroup.caption, group);
    grid->addWidget(command_, 0, 0);
    grid->addWidget(commandCount_, 0, 1);
    grid->addWidget(buddy(kCommandInterval.caption, commandInterval_, group), 1, 0);
    grid->addWidget(commandInterval_, 1, 1);
    connect(command_, &QPushButton::clicked, this, [this](bool on) {
        if (send_) send_->commandToggled(on);
    });
    connect(commandInterval_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (send_) send_->setCommandInterval(v);
    });
    return group;
}

QWidget* ContinuousSendWidget::buildRts() {
    rtsGroup_ = new QGroupBox(qs(kRtsGroup), this);
    auto* grid = new QGridLayout(rtsGroup_);
    rts_ = button(kRtsHigh, kRtsToggleHint, true, rtsGroup_);
    rtsLamp_ = new QLabel(qs(kRtsLamp.caption), rtsGroup_);
    rtsLamp_->setToolTip(qs(kRtsLamp.hint));
    rtsLamp_->setAccessibleName(qs(kRtsLamp.caption));
    grid->addWidget(rts_, 0, 0);
    grid->addWidget(rtsLamp_, 0, 1);
    connect(rts_, &QPushButton::clicked, this, [this](bool on) {
        if (send_) send_->rtsToggled(on);
    });
    // This sets the RTS caption and lamp to the off state before the group is first shown;
    // setChecked raises no clicked, so rtsToggled is not called.
    showRts(false);
    return rtsGroup_;
}

void ContinuousSendWidget::setRtsGroupVisible(bool visible) {
    // The group is only shown or hidden; the RTS state set by showRts is kept.
    rtsGroup_->setVisible(visible);
}

void ContinuousSendWidget::showSourceToggle(bool on) {
    // setChecked does not emit clicked, so the logic can reset a toggle without its handler
    // running again.
    source_->setChecked(on);
    source_->setText(qs(on ? kSourceStop : kSourceStart));
}

void ContinuousSendWidget::showSequentialToggle(bool on) {
    sequential_->setChecked(on);
    sequential_->setText(qs(on ? kSequentialStop : kSequentialStart));
}

void ContinuousSendWidget::showSequentialCount(int count) {
    sequentialCount_->setText(QString::number(count));
}

void ContinuousSendWidget::showCommandToggle(bool on) {
    command_->setChecked(on);
    command_->setText(qs(on ? kCommandStop : kCommandStart));
}

void ContinuousSendWidget::showCommandCount(int count) {
    commandCount_->setText(QString::number(count));
}

// The toggle reads "RTS Low" while RTS is on; the lamp shows the line and says so.
void ContinuousSendWidget::showRts(bool on) {
    rts_->setChecked(on);
    rts_->setText(qs(on ? kRtsLow : kRtsHigh));
    // The lamp's style and its accessible description change together, so the state is also given
    // in words.
    rtsLamp_->setStyleSheet(on ? QStringLiteral("background:#30e030;")
                               : QStringLiteral("background:#404040;color:white;"));
    rtsLamp_->setAccessibleDescription(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

}  // namespace zq2
