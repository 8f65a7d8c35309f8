/*
 * Declares the widget for the four continuous-transmission groups: test data, sequential packets,
 * command repetition and RTS. The constructor presumably builds each group through its build
 * helper, and the ContinuousSendView overrides put the bound ContinuousSend's state back on the
 * toggles, counters and lamp. The accessors hand out the child controls so other code can reach
 * them directly.
 */
#pragma once
// The four continuous-transmission groups of the "各種機能" sub-tab.

#include <QWidget>

#include "linktests/ContinuousSend.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zq2 {

class ContinuousSendWidget : public QWidget, public ContinuousSendView {
    Q_OBJECT
public:
    explicit ContinuousSendWidget(QWidget* parent = nullptr);
    // Keeps the pointer without owning it. It stays null until bind is called.
    void bind(ContinuousSend* send) { send_ = send; }
    // The RTS group is shown only when the settings file asks for it.
    void setRtsGroupVisible(bool visible);

    // ContinuousSendView
    void showSourceToggle(bool on) override;
    void showSequentialToggle(bool on) override;
    void showSequentialCount(int count) override;
    void showCommandToggle(bool on) override;
    void showCommandCount(int count) override;
    void showRts(bool on) override;

    // These return the same child pointers the constructor fills. Each one is null until its group
    // has been built.
    QPushButton* sourceToggle() const { return source_; }
    QPushButton* destinationButton() const { return destination_; }
    QSpinBox* timeSpinner() const { return time_; }
    QPushButton* dataButton() const { return data_; }
    QPushButton* sequentialToggle() const { return sequential_; }
    QSpinBox* sequentialInterval() const { return sequentialInterval_; }
    QPushButton* commandToggle() const { return command_; }
    QSpinBox* commandInterval() const { return commandInterval_; }
    QPushButton* rtsToggle() const { return rts_; }
    QGroupBox* rtsGroup() const { return rtsGroup_; }

private:
    // Each helper returns one group's widget. The constructor adds the groups to this widget's
    // layout.
    QWidget* buildTestData();
    QWidget* buildSequential();
    QWidget* buildCommand();
    QWidget* buildRts();

    // Not owned, and null until bind is called.
    ContinuousSend* send_ = nullptr;
    QPushButton* source_ = nullptr;
    QPushButton* destination_ = nullptr;
    QSpinBox* time_ = nullptr;
    QPushButton* data_ = nullptr;
    QPushButton* sequential_ = nullptr;
    QSpinBox* sequentialInterval_ = nullptr;
    // The sequential and command counters are labels that the show*Count overrides write into.
    QLabel* sequentialCount_ = nullptr;
    QPushButton* command_ = nullptr;
    QSpinBox* commandInterval_ = nullptr;
    QLabel* commandCount_ = nullptr;
    // The RTS group is held as a pointer so the whole group can be shown or hidden at once.
    QGroupBox* rtsGroup_ = nullptr;
    QPushButton* rts_ = nullptr;
    QLabel* rtsLamp_ = nullptr;
};

}  // namespace zq2
