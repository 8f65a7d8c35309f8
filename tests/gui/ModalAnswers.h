#pragma once
// Answers the modal windows a widget test opens the way a person does: wait for the
// window to come up, then type into the control that has the focus and press a key.

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace zq2::test {

// Calls `answer` with the first active modal window that `Want` is, then stops looking;
// gives up after 10 s, so a window that never came cannot be answered by a later test.
// The timer lives on its own, so the modal loop the test starts next can run it.
template <typename Want>
void whenModal(std::function<void(Want*)> answer, int periodMs = 20) {
    auto* timer = new QTimer;
    auto ticksLeft = std::make_shared<int>(10000 / periodMs);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, ticksLeft] {
        auto* modal = qobject_cast<Want*>(QApplication::activeModalWidget());
        if (!modal && --*ticksLeft > 0) return;
        timer->stop();
        timer->deleteLater();
        if (modal) answer(modal);
    });
    timer->start(periodMs);
}

// Types `path` into the file dialog's name field, which has the focus when it opens, and
// confirms with Return.
inline void typeIntoFileDialog(QFileDialog* dialog, const QString& path) {
    QApplication::setActiveWindow(dialog);
    QWidget* field = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(field)) field = dialog->findChild<QLineEdit*>("fileNameEdit");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, path);
    QTest::keyClick(field, Qt::Key_Return);
}

// Answers the next file dialog with `path`, typed.
inline void answerFileDialog(const QString& path) {
    whenModal<QFileDialog>([path](QFileDialog* d) { typeIntoFileDialog(d, path); });
}

// Types `colour` into the colour dialog's HTML field and confirms with Return.
inline void answerColourDialog(const QColor& colour) {
    whenModal<QColorDialog>([colour](QColorDialog* d) {
        QApplication::setActiveWindow(d);
        for (auto* field : d->findChildren<QLineEdit*>()) {
            if (!field->text().startsWith(QLatin1Char('#'))) continue;
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, colour.name());
            QTest::keyClick(field, Qt::Key_Return);
            return;
        }
    });
}

// Reads the next message box's text into `shown` and answers it with Return, which
// presses its default button.
inline void answerMessageBox(QString* shown) {
    whenModal<QMessageBox>([shown](QMessageBox* box) {
        if (shown) *shown = box->text();
        QApplication::setActiveWindow(box);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                        Qt::Key_Return);
    });
}

}  // namespace zq2::test
