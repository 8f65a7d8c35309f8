#pragma once
// The " ｱﾌﾟﾘｹｰｼｮﾝﾃﾞｻﾞｲﾝｷｯﾄ " sub-tab: two training boards side by side, each with its
// reception lamp, input lamps, two meters, clickable output lamps and send toggle; the
// polling and timeout spinners and the link-parameter button below.

#include <QWidget>
#include <array>

#include "samples/DesignKit.h"

class QPushButton;
class QSpinBox;

namespace zq2 {

class LampWidget;
class MeterWidget;

class DesignKitPage : public QWidget, public DesignKitView {
    Q_OBJECT
public:
    explicit DesignKitPage(QWidget* parent = nullptr);
    void bind(DesignKit* kit);

    struct BoardControls {
        LampWidget* rx = nullptr;
        std::array<LampWidget*, 8> inputs{};
        std::array<MeterWidget*, 2> meters{};
        std::array<LampWidget*, 8> outputs{};
        QPushButton* toggle = nullptr;
    };
    const BoardControls& board(int b) const { return boards_[b == 2 ? 1 : 0]; }
    QSpinBox* pollingSpinner() const { return polling_; }
    QSpinBox* timeoutSpinner() const { return timeout_; }
    QPushButton* initialiseButton() const { return initialise_; }

    // DesignKitView
    void resetBoard(int board) override;
    void showBoard(int board, std::uint8_t inputsOn, int analogue1, int analogue2) override;
    void showSendToggle(int board, bool on) override;
    void showOutputLamp(int board, int bit, bool on) override;

private:
    QWidget* buildBoard(int board);
    BoardControls& controls(int b) { return boards_[b == 2 ? 1 : 0]; }

    DesignKit* kit_ = nullptr;
    std::array<BoardControls, 2> boards_;
    QSpinBox* polling_;
    QSpinBox* timeout_;
    QPushButton* initialise_;
};

}  // namespace zq2
