/*
 * Builds the widgets both air-monitor pages share and updates them without firing their change
 * signals. Each helper creates its widgets under the parent it is given. The set-value helpers
 * (fillChannelList, showSwitchState, showThresholdValue) block the widget's signals, so code that
 * reacts to user changes does not run when the program itself shows a value. That is why they also
 * update the text that a connected handler would otherwise keep in step.
 */
#include "airmonitor/AirPageParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "airmonitor/AirMonitorState.h"
#include "airmonitor/FrequencySweep.h"
#include "base/QtText.h"

namespace zq2 {

void fillChannelList(QComboBox* list, int min, int max, int value) {
    // Blocking signals keeps the clear and refill from reporting a string of index changes.
    const QSignalBlocker block(list);
    list->clear();
    for (int c = min; c <= max; ++c)
        list->addItem(QString::number(c));
    list->setEditText(QString::number(value));
    // findText returns -1 for a value outside min..max, which leaves no entry selected.
    list->setCurrentIndex(list->findText(QString::number(value)));
}

void showSwitchState(QPushButton* button, bool on) {
    // With signals blocked, the toggled handler from makeSwitchButton does not run, so the caption
    // is set here as well.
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
    // This keeps the caption in step when the user toggles the button. Programmatic changes go
    // through showSwitchState instead.
    QObject::connect(b, &QPushButton::toggled, b, [b](bool on) {
        b->setText(on ? qs(kSweepSwitchOn) : qs(kSweepSwitch.caption));
    });
    return b;
}

QSlider* makeThresholdSlider(QWidget* parent, QLabel** valueLabel) {
    auto* s = new QSlider(Qt::Vertical, parent);
    // The range -140..-60 matches the level axis of both graphs.
    s->setRange(EmptyLevel, kTopLevel);
    s->setPageStep(5);
    s->setSingleStep(1);
    // The start value -100 matches the label text created below, because valueChanged does not
    // fire for the initial value before the connection exists.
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
    // The validator accepts any typed number from 0 to 255, not only the entries in the list.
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
    // Button ids follow the order of items from 0. A checked value outside that range leaves every
    // button unticked.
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

QGroupBox* thresholdBox(QWidget* panel, QSlider* slider, QLabel* value) {
    auto* box = new QGroupBox(qs(kThresholdSlider.caption), panel);
    box->setToolTip(qs(kThresholdSlider.caption));
    auto* row = new QHBoxLayout(box);
    row->addWidget(slider);
    row->addWidget(value, 0, Qt::AlignVCenter);
    return box;
}

void showThresholdValue(QSlider* slider, QLabel* value, int dbm) {
    // The blocker stops valueChanged, so the label's handler does not run and the text is set
    // directly.
    const QSignalBlocker block(slider);
    slider->setValue(dbm);
    value->setText(QString::number(dbm) + QStringLiteral(" dBm"));
}

void layOutAirPage(QWidget* page, QWidget* chart, QWidget* progress, QWidget* controls,
                   int reserveWidth, int reserveHeight) {
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(chart, 1);
    auto* bottom = new QHBoxLayout;
    // The fixed spacing on the left of the strip leaves room for the route panel, and the stretch
    // above the progress bar pushes it to the bottom of the strip.
    bottom->addSpacing(reserveWidth);
    auto* progressBox = new QVBoxLayout;
    progressBox->addStretch(1);
    progressBox->addWidget(progress);
    bottom->addLayout(progressBox, 1);
    auto* reserve = new QWidget(page);
    reserve->setFixedHeight(reserveHeight);
    reserve->setLayout(bottom);
    left->addWidget(reserve);
    h->addLayout(left, 1);
    // The control column takes its own size hint, and the graph column gets all the remaining
    // width.
    h->addWidget(controls);
}

}  // namespace zq2
