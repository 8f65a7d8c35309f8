/*
 * Declares a QWidget that also serves as a StopwatchView: it exposes its counter label and switch
 * button, overrides the view's elapsed-text, colour and switch calls, and filters events.
 */
#pragma once
// The top panel's elapsed-time counter (a click stops it) and its switch.

#include <QWidget>

#include "airmonitor/Stopwatch.h"

class QLabel;
class QPushButton;

namespace zq2 {

class StopwatchWidget : public QWidget, public StopwatchView {
    Q_OBJECT
public:
    explicit StopwatchWidget(QWidget* parent = nullptr);
    // stopwatch_ stays null until bind stores a pointer here.
    void bind(Stopwatch* stopwatch) { stopwatch_ = stopwatch; }

    QLabel* counter() const { return counter_; }
    QPushButton* switchButton() const { return switch_; }

    // StopwatchView
    void showElapsed(const Text& hms) override;
    void setElapsedColour(Colour colour) override;
    void showSwitch(bool on) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Stopwatch* stopwatch_ = nullptr;
    QLabel* counter_;
    QPushButton* switch_;
};

}  // namespace zq2
