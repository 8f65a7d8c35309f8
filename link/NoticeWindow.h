#pragma once
// The second caution window: two lines in a borderless window on top, centred on
// the screen, shown while the bridge connects and when the network fails.

#include <QDialog>

#include "base/Text.h"

class QLabel;

namespace zq2 {

class NoticeWindow : public QDialog {
    Q_OBJECT
public:
    explicit NoticeWindow(QWidget* parent = nullptr);
    void showLines(const Text& first, const Text& second);

private:
    QLabel* first_;
    QLabel* second_;
};

}  // namespace zq2
