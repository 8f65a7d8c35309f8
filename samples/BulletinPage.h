#pragma once
// The " 電光掲示板 " sub-tab: receive and transmit LED displays with their clear
// buttons, the input field with its samples, seven colour buttons, the speed spinner,
// the send button and the Tx/Rx indicators; F6..F9 and the page's context menu.

#include <QWidget>
#include <array>

#include "samples/Bulletin.h"
#include "samples/SampleIndicators.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace zq2 {

class LampWidget;
class LedDisplayWidget;

class BulletinPage : public QWidget, public BulletinView {
    Q_OBJECT
public:
    explicit BulletinPage(QWidget* parent = nullptr);
    void bind(Bulletin* bulletin);

    LedDisplayWidget* receiveLed() const { return rx_; }
    LedDisplayWidget* transmitLed() const { return tx_; }
    QLineEdit* inputField() const { return input_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* colourButton(int code) const {
        return colours_[static_cast<std::size_t>(code - 1)];
    }
    QSpinBox* speedSpinner() const { return speed_; }
    QMenu* contextMenu() const { return menu_; }
    void showIndicator(Indicator which, bool lit);

    // BulletinView
    LedDisplayView& receiveDisplay() override;
    LedDisplayView& transmitDisplay() override;
    void showInput(const Text& text) override;
    void setSendEnabled(bool enabled) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Bulletin* bulletin_ = nullptr;
    LedDisplayWidget* rx_;
    LedDisplayWidget* tx_;
    QLineEdit* input_;
    QPushButton* send_;
    std::array<QPushButton*, 7> colours_{};
    QSpinBox* speed_;
    LampWidget* txLamp_;
    LampWidget* rxLamp_;
    QMenu* menu_;
};

}  // namespace zq2
