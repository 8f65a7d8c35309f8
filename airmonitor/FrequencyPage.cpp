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

#include "airmonitor/ProgressBarWidget.h"
#include "airmonitor/SpectrumChartWidget.h"
#include "base/AccessibleNames.h"
#include "base/QtText.h"

namespace zq2 {

void fillChannelList(QComboBox* list, int min, int max, int value) {
    const QSignalBlocker block(list);
    list->clear();
    for (int c = min; c <= max; ++c)
        list->addItem(QString::number(c));
    list->setEditText(QString::number(value));
    list->setCurrentIndex(list->findText(QString::number(value)));
}

void showSwitchState(QPushButton* button, bool on) {
    const QSignalBlocker block(button);
    button->setChecked(on);
    button->setText(on ? qs(kSweepSwitchOn) : qs(kSweepSwitch.caption));
}

QPushButton* makeSwitchButton(QWidget* parent) {
    auto* b = new QPushButton(qs(kSweepSwitch.caption), parent);
    b->setCheckable(true);
    b->setToolTip(qs(kSweepSwitch.hint));
    b->setAccessibleName(qs(kSweepSwitch.caption));
    b->setMinimumHeight(34);
    b->setStyleSheet(
        QStringLiteral("QPushButton{font-weight:bold;}"
                       "QPushButton:checked{background:#e04040;color:white;}"));
    QObject::connect(b, &QPushButton::toggled, b, [b](bool on) {
        b->setText(on ? qs(kSweepSwitchOn) : qs(kSweepSwitch.caption));
    });
    return b;
}

QSlider* makeThresholdSlider(QWidget* parent, QLabel** valueLabel) {
    auto* s = new QSlider(Qt::Vertical, parent);
    s->setRange(EmptyLevel, kTopLevel);
    s->setPageStep(5);
    s->setSingleStep(1);
    s->setValue(-100);
    s->setTickPosition(QSlider::TicksRight);
    s->setTickInterval(10);
    s->setToolTip(qs(kThresholdSlider.caption));
    s->setAccessibleName(qs(kThresholdSlider.caption));
    s->setMinimumHeight(150);
    *valueLabel = new QLabel(QStringLiteral("-100 dBm"), parent);
    QLabel* label = *valueLabel;
    QObject::connect(s, &QSlider::valueChanged, label, [label](int v) {
        label->setText(QString::number(v) + QStringLiteral(" dBm"));
    });
    return s;
}

QComboBox* channelList(QWidget* parent, const CaptionHintText& text) {
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    list->setValidator(new QIntValidator(0, 255, list));
    list->setToolTip(qs(text.hint));
    list->setMinimumWidth(70);
    return list;
}

QGroupBox* radioGroup(QWidget* parent, const CaptionHintText& text, QButtonGroup* group,
                      std::initializer_list<const char16_t*> items, int checked) {
    auto* box = new QGroupBox(qs(text.caption), parent);
    box->setToolTip(qs(text.hint));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 4);
    int id = 0;
    for (const char16_t* item : items) {
        auto* r = new QRadioButton(qs(item), box);
        group->addButton(r, id);
        r->setChecked(id == checked);
        row->addWidget(r);
        ++id;
    }
    return box;
}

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
    slider_ = makeThresholdSlider(this, &sliderValue_);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(chart_, 1);
    // Below the graph: room for the route panel, then the progress bar.
    auto* bottom = new QHBoxLayout;
    bottom->addSpacing(reserveWidth);
    auto* progressBox = new QVBoxLayout;
    progressBox->addStretch(1);
    progressBox->addWidget(progress_);
    bottom->addLayout(progressBox, 1);
    auto* reserve = new QWidget(this);
    reserve->setFixedHeight(reserveHeight);
    reserve->setLayout(bottom);
    left->addWidget(reserve);
    h->addLayout(left, 1);
    h->addWidget(buildControls());
}

QWidget* FrequencyPage::buildControls() {
    auto* panel = new QWidget(this);
    panel->setFixedWidth(200);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(switch_);

    auto* lists = new QGridLayout;
    auto* startLabel = new QLabel(qs(kStartList.caption), panel);
    auto* endLabel = new QLabel(qs(kEndList.caption), panel);
    startLabel->setBuddy(startList_);
    endLabel->setBuddy(endList_);
    nameControl(startList_, qs(kStartList.caption));
    nameControl(endList_, qs(kEndList.caption));
    lists->addWidget(startLabel, 0, 0);
    lists->addWidget(startList_, 0, 1);
    lists->addWidget(endLabel, 1, 0);
    lists->addWidget(endList_, 1, 1);
    v->addLayout(lists);

    v->addWidget(
        radioGroup(panel, kStationGroup, station_, {kStationSource, kStationDestination}, 0));
    methodBox_ =
        radioGroup(panel, kMethodGroup, method_, {kMethodOneChannel, kMethodAllChannels}, 1);
    v->addWidget(methodBox_);
    peakBox_->setToolTip(qs(kPeakDisplay.hint));
    peakClear_->setToolTip(qs(kPeakClear.hint));
    v->addWidget(peakBox_);
    v->addWidget(peakClear_);

    auto* thresholdBox = new QGroupBox(qs(kThresholdSlider.caption), panel);
    thresholdBox->setToolTip(qs(kThresholdSlider.caption));
    auto* tv = new QHBoxLayout(thresholdBox);
    tv->addWidget(slider_);
    tv->addWidget(sliderValue_, 0, Qt::AlignVCenter);
    v->addWidget(thresholdBox, 1);
    return panel;
}

void FrequencyPage::bind(FrequencySweep* sweep) {
    sweep_ = sweep;
    connect(switch_, &QPushButton::toggled, this, [this](bool on) { sweep_->switchChanged(on); });
    connect(switch_, &QPushButton::clicked, this, [this] { sweep_->switchClicked(); });
    auto listChanged = [this](QComboBox* list, bool start) {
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
    connect(station_, &QButtonGroup::idClicked, this,
            [this](int id) { sweep_->stationClicked(static_cast<Station>(id)); });
    connect(method_, &QButtonGroup::idClicked, this,
            [this](int id) { sweep_->methodClicked(static_cast<RssiMethod>(id)); });
    connect(peakBox_, &QCheckBox::clicked, this, [this](bool t) { sweep_->peakDisplayClicked(t); });
    connect(peakClear_, &QPushButton::clicked, this, [this] { sweep_->clearPeaks(); });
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
    station_->button(static_cast<int>(station))->setChecked(true);
}

void FrequencyPage::setChannelLists(int min, int max, int start, int end) {
    fillChannelList(startList_, min, max, start);
    fillChannelList(endList_, min, max, end);
}

void FrequencyPage::showThreshold(int dbm) {
    const QSignalBlocker block(slider_);
    slider_->setValue(dbm);
    sliderValue_->setText(QString::number(dbm) + QStringLiteral(" dBm"));
}

void FrequencyPage::focusThreshold() {
    slider_->setFocus(Qt::OtherFocusReason);
}

}  // namespace zq2
