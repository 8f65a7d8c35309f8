/*
 * Declares the composer group widget, which draws the controls and passes their changes to a
 * Composer bound after construction.
 */
#pragma once
// The group " 送信ﾃﾞｰﾀ自動作成 " below the console: command choice, ACK request,
// route reference and "ﾃﾞｰﾀ作成".

#include <QGroupBox>

#include "console/Composer.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace zq2 {

class TerminalWidget;

// Both a Qt group box and the view that Composer calls back into.
class ComposerWidget : public QGroupBox, public ComposerGroupView {
    Q_OBJECT
public:
    ComposerWidget(TerminalWidget* terminal, QWidget* parent = nullptr);
    // Until bind() is called, the widget's handlers drop every change.
    void bind(Composer* composer) { composer_ = composer; }

    // ComposerGroupView
    void enableAckAndRoute(bool enabled) override;
    void focusLine1AtEnd() override;

    // n counts from 1 and must be 1, 2 or 3; no range check is made.
    QRadioButton* choice(int n) const { return choices_[n - 1]; }
    QCheckBox* ackBox() const { return ack_; }
    QGroupBox* routeGroup() const { return routeGroup_; }
    QRadioButton* directRoute() const { return direct_; }
    QPushButton* createButton() const { return create_; }

private:
    TerminalWidget* terminal_;
    Composer* composer_ = nullptr;
    QRadioButton* choices_[3];
    QCheckBox* ack_;
    QGroupBox* routeGroup_;
    QRadioButton* register_;
    QRadioButton* direct_;
    QPushButton* create_;
};

}  // namespace zq2
