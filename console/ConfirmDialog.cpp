/*
 * Builds the modal confirmation with three centred labels and OK and cancel buttons; callers set
 * the lines, then ask() sizes, centres and runs it.
 */
#include "console/ConfirmDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/QtText.h"
#include "console/CommandButtons.h"

namespace zq2 {

ConfirmDialog::ConfirmDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qs(kConfirmCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 12);
    for (QLabel*& l : lines_) {
        l = new QLabel(this);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(220);
        layout->addWidget(l);
    }
    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(qs(kConfirmOk), this);
    auto* cancel = new QPushButton(qs(kConfirmCancel), this);
    // OK is the default so Enter accepts; the dialog's Escape handling rejects.
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Starts with the two default lines and an empty third.
    setLines(qs(kConfirmDefaultLine1), qs(kConfirmDefaultLine2));
}

void ConfirmDialog::setLines(const QString& line1, const QString& line2, const QString& line3) {
    lines_[0]->setText(line1);
    lines_[1]->setText(line2);
    lines_[2]->setText(line3);
}

QString ConfirmDialog::line(int i) const {
    // Indices outside 1..3 give an empty string.
    return i >= 1 && i <= 3 ? lines_[i - 1]->text() : QString();
}

bool ConfirmDialog::ask() {
    // Resizes to fit the current lines before centring on the primary screen's free area; with no
    // screen the position is left as it is.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    return exec() == QDialog::Accepted;
}

}  // namespace zq2
