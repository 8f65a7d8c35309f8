#pragma once
#include <QMainWindow>

namespace zq2 {

// The main window shell; pages are added as the features land.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace zq2
