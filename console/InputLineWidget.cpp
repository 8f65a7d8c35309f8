/*
 * Turns the editable combo box's key, focus and double-click events into signals. Enter is
 * consumed here, while every other key still reaches the combo box after its printable characters
 * are reported.
 */
#include "console/InputLineWidget.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace zq2 {

InputLineWidget::InputLineWidget(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed text is never added to the drop-down list.
    setInsertPolicy(QComboBox::NoInsert);
    // Mouse events go straight to the line edit under the pointer, through its filters.
    lineEdit()->installEventFilter(this);
}

void InputLineWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    for (QChar c : event->text()) {
        if (c.isPrint()) emit characterTyped(c);
    }
    QComboBox::keyPressEvent(event);
}

void InputLineWidget::keyReleaseEvent(QKeyEvent* event) {
    QComboBox::keyReleaseEvent(event);
    // Releases from auto-repeat are skipped, so a held key reports a single release.
    if (!event->isAutoRepeat()) emit keyReleased();
}

void InputLineWidget::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    emit focused();
}

bool InputLineWidget::eventFilter(QObject* watched, QEvent* event) {
    // The double click is swallowed, so the line edit gets no double click of its own to act on.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        emit doubleClicked();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace zq2
