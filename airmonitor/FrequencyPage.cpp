/*
 * Builds the frequency-domain page and connects it to a FrequencySweep. The constructor creates
 * the widgets, buildControls arranges them in a fixed-width side panel, and layOutAirPage places
 * that panel beside the chart and progress bar. bind routes each widget signal to a sweep handler.
 * The SweepPageView overrides carry the sweep's state back into the widgets. bind must run before
 * any control emits a signal, because every lambda dereferences sweep_, which starts out null.
 */
#include "airmonitor/FrequencyPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "airmonitor/AirPageParts.h"
#include "airmonitor/ProgressBarWidget.h"
#include "airmonitor/SpectrumChartWidget.h"
#include "base/AccessibleNames.h"
#include "base/QtText.h"

namespace zq2 {

FrequencyPage::FrequencyPage(int reserveWidth, int reserveHeight, QWidget* parent)
    : QWidget(parent),
      chart_(new SpectrumChartWidget(this)),
      progress_(new ProgressBarWidget(qs(kProgressHint), this)),
      switch_(makeSwitchButton(this)),
      startList_(channelList(this, kStartList)),
      endList_(channelList(this, kEndList)),
      station_(new QButtonGroup(this)),
      method_(new QButtonGroup(this)),
      peakBox_(new QCheckBox(qs(kPeakDisplay.caption), this)),
      peakClear_(new QPushButton(qs(kPeakClear.caption), this)) {
    // The slider is made in the body, not the initializer list, because makeThresholdSlider also
    // fills sliderValue_ through the pointer. Both must exist before buildControls runs in the
    // next line.
    slider_ = makeThresholdSlider(this, &sliderValue_);
    layOutAirPage(this, chart_, progress_, buildControls(), reserveWidth, reserveHeight);
}

QWidget* FrequencyPage::buildControls() {
    auto* panel = new QWidget(this);
    // The side panel's width is fixed at 200 pixels, so only the chart grows when the page is
    // resized.
    panel->setFixedWidth(200);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(switch_);

    auto* lists = new QGridLayout;
    auto* startLabel = new QLabel(qs(kStartList.caption), panel);
    auto* endLabel = new QLabel(qs(kEndList.caption), panel);
    // A buddy lets the label's shortcut move keyboard focus to its list.
    startLabel->setBuddy(startList_);
    endLabel->setBuddy(endList_);
    nameControl(startList_, qs(kStartList.caption));
    nameControl(endList_, qs(kEndList.caption));
    lists->addWidget(startLabel, 0, 0);
    lists->addWidget(startList_, 0, 1);
    lists->addWidget(endLabel, 1, 0);
    lists->addWidget(endList_, 1, 1);
    v->addLayout(lists);

    // The trailing 0 here and 1 below match FrequencySweep's starting station_ (Source = 0) and
    // method_ (AllChannels = 1).
    v->addWidget(
        radioGroup(panel, kStationGroup, station_, {kStationSource, kStationDestination}, 0));
    // The group box is kept so that setMethodGroupEnabled can disable both method buttons at once
    // when the destination station is chosen.
    methodBox_ =
        radioGroup(panel, kMethodGroup, method_, {kMethodOneChannel, kMethodAllChannels}, 1);
    v->addWidget(methodBox_);
    peakBox_->setToolTip(qs(kPeakDisplay.hint));
    peakClear_->setToolTip(qs(kPeakClear.hint));
    v->addWidget(peakBox_);
    v->addWidget(peakClear_);

    // Stretch factor 1 gives the threshold box the panel's remaining height.
    v->addWidget(thresholdBox(panel, slider_, sliderValue_), 1);
    return panel;
}

void FrequencyPage::bind(FrequencySweep* sweep) {
    sweep_ = sweep;
    // toggled carries every state change into switchChanged, which ignores a state it already
    // holds. clicked is the user's click only, and it leads to the command-mode warning.
    connect(switch_, &QPushButton::toggled, this, [this](bool on) { sweep_->switchChanged(on); });
    connect(switch_, &QPushButton::clicked, this, [this] { sweep_->switchClicked(); });
    auto listChanged = [this](QComboBox* list, bool start) {
        // Text that does not parse as an integer is ignored, and so is any change while the list
        // is disabled.
        connect(list, &QComboBox::currentTextChanged, this, [this, list, start](const QString& t) {
            bool ok = false;
            const int c = t.toInt(&ok);
            if (!ok || !list->isEnabled()) return;
            if (start) {
                sweep_->startChannelChanged(c);
            } else {
                sweep_->endChannelChanged(c);
            }
        });
    };
    listChanged(startList_, true);
    listChanged(endList_, false);
    // The cast requires each radio button's id to equal its Station value. The method group below
    // likewise requires ids equal to RssiMethod values.
    connect(station_, &QButtonGroup::idClicked, this,
            [this](int id) { sweep_->stationClicked(static_cast<Station>(id)); });
    connect(method_, &QButtonGroup::idClicked, this,
            [this](int id) { sweep_->methodClicked(static_cast<RssiMethod>(id)); });
    connect(peakBox_, &QCheckBox::clicked, this, [this](bool t) { sweep_->peakDisplayClicked(t); });
    connect(peakClear_, &QPushButton::clicked, this, [this] { sweep_->clearPeaks(); });
    // The slider's value is the threshold in dBm. thresholdChanged recolours the level bars
    // against it.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) { sweep_->thresholdChanged(v); });
}

void FrequencyPage::showSwitch(bool on) {
    showSwitchState(switch_, on);
}

void FrequencyPage::setProgressRange(int min, int max) {
    progress_->setRange(min, max);
}

void FrequencyPage::setProgress(int value) {
    progress_->setValue(value);
}

void FrequencyPage::setProgressStyle(bool led) {
    progress_->setLed(led);
}

void FrequencyPage::setMethodGroupEnabled(bool enabled) {
    methodBox_->setEnabled(enabled);
}

void FrequencyPage::showStation(Station station) {
    // QButtonGroup::button returns null for an unknown id, so this relies on the station ids
    // matching the Station values.
    station_->button(static_cast<int>(station))->setChecked(true);
}

// Both lists get the same min..max entries and differ only in the entry shown.
void FrequencyPage::setChannelLists(int min, int max, int start, int end) {
    fillChannelList(startList_, min, max, start);
    fillChannelList(endList_, min, max, end);
}

void FrequencyPage::showThreshold(int dbm) {
    showThresholdValue(slider_, sliderValue_, dbm);
}

void FrequencyPage::focusThreshold() {
    slider_->setFocus(Qt::OtherFocusReason);
}

}  // namespace zq2
