/*
 * Builds a frameless, stay-on-top notice of two bold, centred lines and shows it centred on the
 * primary screen; showLines() replaces both lines, resizes to fit them and brings the window to
 * the front.
 */
#include "link/NoticeWindow.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "base/QtText.h"

namespace zq2 {

NoticeWindow::NoticeWindow(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
    setObjectName(QStringLiteral("Caution2Form"));
    // The ID selector limits the border and background to the window itself, not its labels.
    setStyleSheet(QStringLiteral("#Caution2Form{border:2px solid #a00000;background:#fffbea;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 18, 28, 18);
    first_ = new QLabel(this);
    second_ = new QLabel(this);
    QFont big = first_->font();
    big.setPixelSize(18);
    big.setBold(true);
    for (QLabel* l : {first_, second_}) {
        l->setFont(big);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
}

void NoticeWindow::showLines(const Text& first, const Text& second) {
    first_->setText(qs(first));
    second_->setText(qs(second));
    setAccessibleName(qs(first) + QLatin1Char(' ') + qs(second));
    adjustSize();
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

}  // namespace zq2
