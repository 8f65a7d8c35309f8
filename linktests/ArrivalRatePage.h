/*
 * Declares the Qt widget that draws the arrival-rate sub-tab and serves as its ArrivalRateView.
 * The page is built first and tied to an ArrivalRate afterwards with bind; until then, user
 * actions on it are ignored. The accessors expose each control directly, and chooseCsvPath can
 * replace the save dialog.
 */
#pragma once
// The " ﾊﾟｹｯﾄ到達率ﾃｽﾄ " sub-tab: steps (1) to (4), the send and receive groups, the
// run's one-line summary with "CSV保存", and the instructions.

#include <QWidget>
#include <functional>

#include "linktests/ArrivalRate.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace zq2 {

class ArrivalRatePage : public QWidget, public ArrivalRateView {
    Q_OBJECT
public:
    explicit ArrivalRatePage(QWidget* parent = nullptr);
    // Stores a non-owning pointer; passing nullptr unbinds the page, so later signals are dropped
    // again.
    void bind(ArrivalRate* test) { test_ = test; }

    // ArrivalRateView
    void enableIntervalButton(bool enabled) override;
    void setIntervalHint(const Text& hint) override;
    void showInterval(int ms) override;
    void showRoundTrip(int ms) override;
    void showSentCount(const Text& count) override;
    void showStartToggle(bool on) override;
    void enableStartToggle(bool enabled) override;
    void showReceived(const Text& count) override;
    void showRate(const Text& rate) override;
    void showSummary(const Text& summary) override;
    std::optional<std::string> askCsvPath() override;

    // The file dialog by default; tests put their own path here.
    std::function<QString()> chooseCsvPath;

    QPushButton* sendCharacterButton() const { return sendCharacter_; }
    QPushButton* intervalButton() const { return intervalButton_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* csvButton() const { return csv_; }
    QSpinBox* intervalSpinner() const { return interval_; }
    QSpinBox* packetCountSpinner() const { return packets_; }
    QLineEdit* roundTripCounter() const { return roundTrip_; }
    QLabel* sentCountLabel() const { return sentCount_; }
    QLineEdit* receivedField() const { return received_; }
    QLineEdit* rateField() const { return rate_; }
    QLabel* summaryLabel() const { return summary_; }

private:
    // Both are called once from the constructor and assign the members of their group as a side
    // effect.
    QWidget* buildSendGroup();
    QWidget* buildReceiveGroup();

    // Stays null until bind, and every signal handler checks it first.
    ArrivalRate* test_ = nullptr;
    // These are child widgets owned through Qt's parent tree; the constructor and the build
    // helpers set every one of them before it is used.
    QPushButton* sendCharacter_;
    QPushButton* intervalButton_;
    QSpinBox* interval_;
    QLineEdit* roundTrip_;
    QPushButton* reset_;
    QLabel* sentCount_ = nullptr;
    QSpinBox* packets_ = nullptr;
    QPushButton* start_ = nullptr;
    QLineEdit* received_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLabel* summary_;
    QPushButton* csv_;
    QPlainTextEdit* instructions_;
};

}  // namespace zq2
