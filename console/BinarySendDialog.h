#pragma once
// THexKeyForm1, the binary send window: the byte grid, keypad, code table and character
// memory over BinarySender. Modeless; created once, it keeps its cells between openings.

#include <QDialog>
#include <array>
#include <functional>

#include "console/BinarySend.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zq2 {

class BinarySendDialog : public QDialog, public KeypadView {
    Q_OBJECT
public:
    BinarySendDialog(BinarySender& sender, QWidget* parent);

    // Shows the window centred on the screen with a fresh keypad entry.
    void open();
    // Every cell, the current cell and the data size from the sender.
    void refresh();

    // KeypadView
    void showKeypadValue(const Text& hex, int decimal) override;
    void enableLetterKeys(bool enabled) override;
    void highlightDisplay(KeypadMode mode) override;

    QTableWidget* grid() const { return grid_; }
    QTableWidget* codeTable() const { return table_; }
    QLineEdit* memoryBox(int i) const { return memory_[static_cast<std::size_t>(i)]; }
    QSpinBox* dataSize() const { return size_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGrid();
    QWidget* buildKeypad();
    QWidget* buildMemory();
    QWidget* buildCodeTable();
    QPushButton* button(const QString& caption, std::function<void()> action);

    BinarySender& sender_;
    QTableWidget* grid_ = nullptr;
    QTableWidget* table_ = nullptr;
    QSpinBox* size_ = nullptr;
    QLineEdit* hex_ = nullptr;
    QLineEdit* decimal_ = nullptr;
    QComboBox* mode_ = nullptr;
    std::array<QPushButton*, 16> keys_{};
    std::array<QLineEdit*, BinarySender::kMemories> memory_{};
    bool refreshing_ = false;
};

}  // namespace zq2
