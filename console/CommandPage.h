#pragma once
// The "ｺﾏﾝﾄﾞ 発行" sub-tab: the command buttons in their five groups, the compound
// buttons, the help text and the "@IZ" confirmation dialog.

#include <QWidget>
#include <map>

#include "console/CommandButtons.h"

class QPushButton;

namespace zq2 {

class ConfirmDialog;
class TerminalWidget;

class CommandPage : public QWidget, public CommandButtonsView {
    Q_OBJECT
public:
    // The compound buttons, by the negative numbers the page gives them.
    enum Compound { Initialise = -1, Readback = -2, DestinationRssi = -3, DestinationReset = -4 };

    CommandPage(TerminalWidget* terminal, QWidget* parent = nullptr);
    void bind(CommandButtons* buttons) { buttons_ = buttons; }

    // A command button by tag (1..27), or a compound button by its negative number.
    QPushButton* button(int id) const;
    ConfirmDialog* confirmDialog() const { return confirm_; }

    // CommandButtonsView
    bool confirm(const Text& line1, const Text& line2) override;
    void focusLine2AtEnd() override;

private:
    QWidget* group(const char16_t* title, std::initializer_list<int> ids);
    QPushButton* makeButton(int id, QWidget* parent);
    void pressed(int id);

    TerminalWidget* terminal_;
    CommandButtons* buttons_ = nullptr;
    ConfirmDialog* confirm_;
    std::map<int, QPushButton*> byId_;
};

}  // namespace zq2
