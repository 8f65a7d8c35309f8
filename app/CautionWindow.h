#pragma once
// TCaution1Form: the notice shown before any work and when the port button is
// pressed without a model. Borderless, on top; "O K" enables the main window.

#include <QDialog>

#include "base/Text.h"

class QLabel;

namespace zq2 {

class CautionWindow : public QDialog {
    Q_OBJECT
public:
    explicit CautionWindow(QWidget* parent = nullptr);
    void setDestination(const Text& destination);
    // Shows the window centred on `over`, keeping `over` disabled until "O K".
    void showOver(QWidget* over);

signals:
    void confirmed();

private:
    QLabel* destination_;
    QWidget* over_ = nullptr;
};

}  // namespace zq2
