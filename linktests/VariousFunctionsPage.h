/*
 * Declares the page as a QWidget that also implements ChannelChangeView. ChannelChange calls the
 * overrides to show the judgement, enable the remote buttons and set the channel. The accessors
 * expose the child controls.
 */
#pragma once
// The "各種機能" sub-tab: the " ﾁｬﾝﾈﾙ変更 " group, the continuous transmissions and the
// instructions panel.

#include <QWidget>

#include "linktests/ChannelChange.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zq2 {

class ContinuousSendWidget;

class VariousFunctionsPage : public QWidget, public ChannelChangeView {
    Q_OBJECT
public:
    explicit VariousFunctionsPage(QWidget* parent = nullptr);
    // Not owned. Until bind is called, button clicks and spinner edits are ignored.
    void bind(ChannelChange* change) { change_ = change; }

    // ChannelChangeView
    void showResult(const Text& text) override;
    void enableRemoteButtons(bool enabled) override;
    void showChannel(int channel) override;
    void setChannelRange(int min, int max) override;

    QPushButton* routeTestButton() const { return routeTest_; }
    QPushButton* allStationsButton() const { return all_; }
    QPushButton* destinationButton() const { return destination_; }
    QPushButton* sourceButton() const { return source_; }
    QLineEdit* resultField() const { return result_; }
    QSpinBox* hexSpinner() const { return hex_; }
    QSpinBox* decimalSpinner() const { return decimal_; }
    QCheckBox* eepromBox() const { return eeprom_; }
    ContinuousSendWidget* continuous() const { return continuous_; }

private:
    ChannelChange* change_ = nullptr;
    // These are left uninitialised here. The constructor sets every one of them.
    QPushButton* routeTest_;
    QLineEdit* result_;
    QPushButton* all_;
    QPushButton* destination_;
    QPushButton* source_;
    QSpinBox* hex_;
    QSpinBox* decimal_;
    QCheckBox* eeprom_;
    ContinuousSendWidget* continuous_;
};

}  // namespace zq2
