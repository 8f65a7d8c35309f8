/*
 * Declares the Qt page that draws the settings readout and feeds table clicks and button presses
 * back to the SettingsReadout given to bind. Until bind is called those actions do nothing.
 * Accessors expose the table and the three buttons to other code.
 */
#pragma once
// The " 設定値取得 " sub-tab: the readout table, its three buttons and the help text.

#include <QWidget>

#include "console/SettingsReadout.h"

class QPushButton;
class QTableWidget;

namespace zq2 {

class SettingsReadoutPage : public QWidget, public SettingsReadoutView {
    Q_OBJECT
public:
    explicit SettingsReadoutPage(QWidget* parent = nullptr);
    void bind(SettingsReadout* readout) { readout_ = readout; }

    // SettingsReadoutView
    void setCell(int column, int row, const Text& text) override;
    void setPointerHint(const Text& hint) override;

    QTableWidget* table() const { return table_; }
    QPushButton* sourceButton() const { return source_; }
    QPushButton* destinationButton() const { return destination_; }
    QPushButton* clearButton() const { return clear_; }

private:
    SettingsReadout* readout_ = nullptr;
    QTableWidget* table_;
    QPushButton* source_;
    QPushButton* destination_;
    QPushButton* clear_;
};

}  // namespace zq2
