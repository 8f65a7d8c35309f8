// The main window's fit to the screen, elided captions and the marks on controls whose
// features are not there yet.

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "app/MainWindow.h"

namespace zq2 {

namespace {

const QSize kMinimumSize(408, 650);
const QSize kMaximumSize(1024, 736);
// Title bar and borders a window manager adds, assumed until the frame is known.
const QSize kAssumedFrame(8, 34);

const QString kUnbuiltHint = QStringLiteral("この機能はまだ使えません。");

}  // namespace

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (fitted_ || event->spontaneous()) return;
    fitted_ = true;
    if (QScreen* s = screen()) fitToScreen(s->availableGeometry());
}

void MainWindow::fitToScreen(const QRect& available) {
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty()) frame = kAssumedFrame;
    const QSize room = available.size() - frame;
    setMinimumSize(kMinimumSize.boundedTo(room));
    setMaximumSize(kMaximumSize.boundedTo(room));
    resize(size().boundedTo(room));
    // Only a window that stands out of the area moves.
    const QRect outer(pos(), size() + frame);
    if (available.contains(outer)) return;
    const int x = std::clamp(outer.x(), available.left(), available.right() + 1 - outer.width());
    const int y = std::clamp(outer.y(), available.top(), available.bottom() + 1 - outer.height());
    move(x, y);
}

void MainWindow::markUnbuilt(QWidget* control) {
    control->setEnabled(false);
    control->setToolTip(kUnbuiltHint);
}

void MainWindow::markUnbuilt(QAction* item) {
    item->setEnabled(false);
    item->setToolTip(kUnbuiltHint);
    item->setStatusTip(kUnbuiltHint);
}

void MainWindow::setElidedText(QWidget* control, const QString& text, int room,
                               const QString& hint) {
    const QFontMetrics fm(control->font());
    const int cut = text.lastIndexOf(QStringLiteral(" / "));
    const QString tail = cut >= 0 ? text.mid(cut) : QString();
    const QString head = cut >= 0 ? text.left(cut) : text;
    const QString shown =
        fm.elidedText(head, Qt::ElideMiddle, std::max(0, room - fm.horizontalAdvance(tail))) + tail;
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(shown);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(shown);
    control->setToolTip(shown == text ? hint : text);
}

}  // namespace zq2
