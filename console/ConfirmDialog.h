#pragma once
// TOKBottomDlg1: the "Caution !" confirmation with three centred lines, "OK"
// (Enter) and "キャンセル" (Escape). It keeps the lines last set.

#include <QDialog>

class QLabel;

namespace zq2 {

class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfirmDialog(QWidget* parent = nullptr);

    void setLines(const QString& line1, const QString& line2, const QString& line3 = QString());
    QString line(int i) const;  // 1..3
    // Modal, centred on the screen; true on "OK".
    bool ask();

private:
    QLabel* lines_[3];
};

}  // namespace zq2
