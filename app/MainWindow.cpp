#include "app/MainWindow.h"

#include <QLabel>

namespace zq2 {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("zq2eval"));
    resize(1024, 728);
    setCentralWidget(new QLabel(QStringLiteral("zq2eval"), this));
}

}  // namespace zq2
