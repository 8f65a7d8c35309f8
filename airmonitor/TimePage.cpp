/*
 * Builds the time-domain page and connects it to a TimeSampling. The constructor creates every
 * child, buildControls stacks the controls in a fixed-width side panel, and layOutAirPage places
 * that panel beside the chart and progress bar. bind routes each control's signal to the matching
 * TimeSampling call, so it must run before the user can touch the page. The SamplingPageView calls
 * go the other way, and those that set values block signals so they do not loop back.
 */
#include "airmonitor/TimePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "airmonitor/AirPageParts.h"
#include "airmonitor/ProgressBarWidget.h"
#include "airmonitor/TimeChartWidget.h"
#include "base/AccessibleNames.h"
#include "base/QtText.h"

namespace zq2 {

namespace {

// Shared setup for the two spin boxes: steps of 10, the hint as tooltip and the caption as
// accessible name.
QSpinBox* spinBox(QWidget* parent, const CaptionHintText& text, int min, int max, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(min, max);
    box->setSingleStep(10);
    box->setValue(value);
    box->setToolTip(qs(text.hint));
    box->setAccessibleName(qs(text.caption));
    box->setKeyboardTracking(false);  // typed digits count once the value is complete
    return box;
}

}  // namespace

// The count starts at its maximum and the time at the source noise-floor minimum, with an upper
// limit of 99990 ms.
TimePage::TimePage(int reserveWidth, int reserveHeight, QWidget* parent)
    : QWidget(parent),
      chart_(new TimeChartWidget(this)),
      progress_(new ProgressBarWidget(qs(kProgressHint), this)),
      switch_(makeSwitchButton(this)),
      channel_(zq2::channelList(this, kTimeChannelList)),
      count_(spinBox(this, kSampleCount, TimeSampling::kMinSamples, TimeSampling::kMaxSamples,
                     TimeSampling::kMaxSamples)),
      time_(spinBox(this, kSamplingTime, TimeSampling::kSourceMinimumMs, 99990,
                    TimeSampling::kSourceMinimumMs)),
      station_(new QButtonGroup(this)),
      item_(new QButtonGroup(this)),
      mode_(new QButtonGroup(this)),
      points_(new QCheckBox(qs(kPointBox.caption), this)),
      lines_(new QCheckBox(qs(kLineBox.caption), this)) {
    // Made in the body because makeThresholdSlider also fills sliderValue_ through its pointer.
    slider_ = makeThresholdSlider(this, &sliderValue_);
    time_->setSuffix(qs(kSamplingTimeUnit));
    layOutAirPage(this, chart_, progress_, buildControls(), reserveWidth, reserveHeight);
}

QWidget* TimePage::buildControls() {
    auto* panel = new QWidget(this);
    panel->setFixedWidth(200);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    v->addWidget(switch_);

    auto* grid = new QGridLayout;
    int row = 0;
    for (auto [text, field] : {std::pair{kTimeChannelList, static_cast<QWidget*>(channel_)},
                               std::pair{kSampleCount, static_cast<QWidget*>(count_)},
                               std::pair{kSamplingTime, static_cast<QWidget*>(time_)}}) {
        auto* label = new QLabel(qs(text.caption), panel);
        // The buddy lets the label's shortcut move focus to its field.
        label->setBuddy(field);
        nameControl(field, qs(text.caption));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    v->addLayout(grid);

    // bind casts each group's button ids to Station, TimeItem and TimeMode, so the ids that
    // radioGroup gives must follow those enums' values.
    v->addWidget(
        radioGroup(panel, kTimeStationGroup, station_, {kStationSource, kStationDestination}, 0));
    v->addWidget(radioGroup(panel, kItemGroup, item_, {kItemNoiseFloor, kItemReceivedStrength}, 0));
    v->addWidget(radioGroup(panel, kModeGroup, mode_, {kModeRepeat, kModeOneShot}, 0));
    auto* boxes = new QHBoxLayout;
    // Points start ticked and lines unticked, the same as the chart's own defaults.
    points_->setChecked(true);
    points_->setToolTip(qs(kPointBox.hint));
    lines_->setToolTip(qs(kLineBox.hint));
    boxes->addWidget(points_);
    boxes->addWidget(lines_);
    v->addLayout(boxes);

    // Stretch 1 lets the threshold box take the panel's spare height.
    v->addWidget(thresholdBox(panel, slider_, sliderValue_), 1);
    return panel;
}

void TimePage::bind(TimeSampling* sampling) {
    sampling_ = sampling;
    // A click fires both toggled and clicked, so switchChanged and switchClicked both run;
    // programmatic toggles reach only switchChanged.
    connect(switch_, &QPushButton::toggled, this,
            [this](bool on) { sampling_->switchChanged(on); });
    connect(switch_, &QPushButton::clicked, this, [this] { sampling_->switchClicked(); });
    // Text that is not a number, and any change while the list is disabled, is ignored.
    connect(channel_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        bool ok = false;
        const int c = t.toInt(&ok);
        if (ok && channel_->isEnabled()) sampling_->channelChanged(c);
    });
    connect(count_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int n) { sampling_->sampleCountChanged(n); });
    connect(time_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int ms) { sampling_->samplingTimeChanged(ms); });
    connect(station_, &QButtonGroup::idClicked, this,
            [this](int id) { sampling_->stationClicked(static_cast<Station>(id)); });
    connect(item_, &QButtonGroup::idClicked, this,
            [this](int id) { sampling_->itemClicked(static_cast<TimeItem>(id)); });
    connect(mode_, &QButtonGroup::idClicked, this,
            [this](int id) { sampling_->modeClicked(static_cast<TimeMode>(id)); });
    // Unlike toggled, clicked is not emitted by setChecked, so only user ticks reach TimeSampling.
    connect(points_, &QCheckBox::clicked, this, [this](bool t) { sampling_->pointsClicked(t); });
    connect(lines_, &QCheckBox::clicked, this, [this](bool t) { sampling_->linesClicked(t); });
    connect(slider_, &QSlider::valueChanged, this,
            [this](int v) { sampling_->thresholdChanged(v); });
}

void TimePage::showSwitch(bool on) {
    showSwitchState(switch_, on);
}

void TimePage::setSwitchEnabled(bool enabled) {
    switch_->setEnabled(enabled);
}

void TimePage::setProgressRange(int min, int max) {
    progress_->setRange(min, max);
}

void TimePage::setProgress(int value) {
    progress_->setValue(value);
}

void TimePage::setChannelList(int min, int max, int channel) {
    fillChannelList(channel_, min, max, channel);
}

void TimePage::showChannel(int channel) {
    // Blocking keeps this display from calling channelChanged, which would stop a run; the edit
    // text is set as well because findText returns -1 for a channel not in the list.
    const QSignalBlocker block(channel_);
    channel_->setCurrentIndex(channel_->findText(QString::number(channel)));
    channel_->setEditText(QString::number(channel));
}

void TimePage::setChannelListEnabled(bool enabled) {
    channel_->setEnabled(enabled);
}

void TimePage::showSampleCount(int count) {
    const QSignalBlocker block(count_);
    count_->setValue(count);
}

// The minimum is set before the value: with an old minimum of 780 ms, setting 100 first would be
// clamped to 780.
void TimePage::showSamplingTime(int minimum, int value) {
    const QSignalBlocker block(time_);
    time_->setMinimum(minimum);
    time_->setValue(value);
}

void TimePage::showThreshold(int dbm) {
    showThresholdValue(slider_, sliderValue_, dbm);
}

void TimePage::focusThreshold() {
    slider_->setFocus(Qt::OtherFocusReason);
}

}  // namespace zq2
