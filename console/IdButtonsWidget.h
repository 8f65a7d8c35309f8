#pragma once
// The row of ID buttons under the terminal screen: "ﾘﾝｸID", then channel, group ID,
// equipment ID and destination ID through the HEX number input panel.

#include <QWidget>
#include <array>

class QPushButton;

namespace zq2 {

class CommandButtons;
class IdButtons;

class IdButtonsWidget : public QWidget {
    Q_OBJECT
public:
    explicit IdButtonsWidget(QWidget* parent = nullptr);
    void bind(IdButtons* ids, CommandButtons* commands) {
        ids_ = ids;
        commands_ = commands;
    }

    QPushButton* linkIdButton() const { return linkId_; }
    // Channel, group ID, equipment ID, destination ID (IdButton order).
    QPushButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }

private:
    IdButtons* ids_ = nullptr;
    CommandButtons* commands_ = nullptr;
    QPushButton* linkId_;
    std::array<QPushButton*, 4> buttons_{};
};

}  // namespace zq2
