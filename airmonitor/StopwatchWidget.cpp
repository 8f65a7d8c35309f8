/*
 * The Qt view for Stopwatch: a label for the counter and a checkable switch button. The switch's
 * toggled signal is forwarded to stopwatch_. showSwitch sets the button under a signal blocker, so
 * a state sent from Stopwatch does not come back as a user action. Clicks on the label are caught
 * by the event filter and passed on as counterClicked.
 */
#include "airmonitor/StopwatchWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "airmonitor/AirChartWidget.h"
#include "base/QtText.h"

namespace zq2 {

StopwatchWidget::StopwatchWidget(QWidget* parent)
    : QWidget(parent),
      counter_(new QLabel(QStringLiteral("0:00:00"), this)),
      switch_(new QPushButton(QStringLiteral("●"), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    QFont mono(QStringLiteral("IPAGothic"));
    mono.setPixelSize(14);
    mono.setBold(true);
    counter_->setFont(mono);
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setMinimumWidth(64);
    counter_->setToolTip(qs(kStopwatchHint));
    // The accessible name is the part of the hint before the full-width colon, without the
    // instruction after it.
    counter_->setAccessibleName(qs(kStopwatchHint).section(QStringLiteral("："), 0, 0));
    counter_->installEventFilter(this);
    switch_->setCheckable(true);
    switch_->setFixedWidth(24);
    switch_->setToolTip(qs(kStopwatchSwitchHint));
    switch_->setAccessibleName(qs(kStopwatchSwitchHint));
    row->addWidget(counter_);
    row->addWidget(switch_);
    connect(switch_, &QPushButton::toggled, this, [this](bool on) {
        // A filled circle while on, a hollow one while off.
        switch_->setText(on ? QStringLiteral("●") : QStringLiteral("○"));
        if (stopwatch_) stopwatch_->switchChanged(on);
    });
}

void StopwatchWidget::showElapsed(const Text& hms) {
    counter_->setText(qs(hms));
}

void StopwatchWidget::setElapsedColour(Colour colour) {
    // Cyan or red on black, like a counter display.
    counter_->setStyleSheet(QStringLiteral("QLabel{background:black;padding:1px 4px;color:%1;}")
                                .arg(qColour(colour).name()));
    // The colour is the counter's state: running or stopped.
    counter_->setAccessibleDescription(colour == kStopwatchRunning ? QStringLiteral("running")
                                                                   : QStringLiteral("stopped"));
}

void StopwatchWidget::showSwitch(bool on) {
    // The text is set here too, because the toggled handler that would normally set it is blocked.
    const QSignalBlocker block(switch_);
    switch_->setChecked(on);
    switch_->setText(on ? QStringLiteral("●") : QStringLiteral("○"));
}

bool StopwatchWidget::eventFilter(QObject* watched, QEvent* event) {
    // Only a release on the counter, and only with a stopwatch bound, is taken; returning true
    // keeps the label from seeing the event.
    if (watched == counter_ && event->type() == QEvent::MouseButtonRelease && stopwatch_) {
        stopwatch_->counterClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zq2
