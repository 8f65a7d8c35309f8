/*
 * Shows VersionBox's texts in a modeless, stay-on-top dialog. A sky-blue panel holds three labels
 * and the picture. The right column holds the title, lines, version line, OK button, bottom line
 * and the link. DesktopOpener hands an address to QDesktopServices. LinkLabel changes colour on
 * hover and emits clicked on mouse release, which the dialog forwards to VersionBox::linkClicked.
 */
#include "utils/VersionBoxDialog.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/QtText.h"

namespace zq2 {

void DesktopOpener::openAddress(const Text& address) {
    QDesktopServices::openUrl(QUrl(qs(address)));
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(qs(kVersionLinkHint));
    setAlignment(Qt::AlignCenter);
    colour("#0000FF");
}

void LinkLabel::colour(const char* rgb) {
    setStyleSheet(QStringLiteral("QLabel{color:%1;text-decoration:underline;}").arg(rgb));
}

void LinkLabel::enterEvent(QEvent*) {
    colour("#FF00FF");
}

void LinkLabel::leaveEvent(QEvent*) {
    colour("#0000FF");
}

// Any mouse button's release emits clicked, wherever the press began.
void LinkLabel::mouseReleaseEvent(QMouseEvent*) {
    emit clicked();
}

VersionBoxDialog::VersionBoxDialog(VersionBox& box, const QString& folder, QWidget* parent)
    : QDialog(parent) {
    const VersionBoxTexts& t = box.texts();
    setWindowTitle(qs(kVersionBoxCaption));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* layout = new QHBoxLayout(this);

    auto* panel = new QWidget(this);
    // The #versionPanel selector limits the background rule to the panel itself, so its child
    // labels don't take it.
    panel->setObjectName(QStringLiteral("versionPanel"));
    panel->setStyleSheet(QStringLiteral("#versionPanel{background:#A6CAF0;}"));
    panel->setAutoFillBackground(true);
    auto* left = new QVBoxLayout(panel);
    for (const Text* s : {&t.label1, &t.label2, &t.label3})
        left->addWidget(new QLabel(qs(*s), panel), 0, Qt::AlignCenter);
    auto* picture = new QLabel(panel);
    // The picture is looked up in the program's folder and scaled to fit 96x96, keeping its aspect
    // ratio.
    picture->setPixmap(QPixmap(folder + QLatin1Char('/') + qs(t.image))
                           .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setAccessibleName(qs(t.image));
    left->addWidget(picture, 1, Qt::AlignCenter);
    layout->addWidget(panel);

    auto* right = new QVBoxLayout;
    auto* title = new QLabel(qs(t.label4), this);
    QFont f = title->font();
    f.setPixelSize(18);
    f.setBold(true);
    title->setFont(f);
    right->addWidget(title, 0, Qt::AlignHCenter);
    for (const Text* s : {&t.label5, &t.label6, &t.versionLine})
        right->addWidget(new QLabel(qs(*s), this), 0, Qt::AlignHCenter);
    right->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    right->addWidget(ok, 0, Qt::AlignHCenter);
    right->addWidget(new QLabel(qs(t.label8), this), 0, Qt::AlignHCenter);
    link_ = new LinkLabel(qs(t.url), this);
    // box is captured by reference, so the VersionBox must outlive this dialog.
    connect(link_, &LinkLabel::clicked, this, [&box] { box.linkClicked(); });
    right->addWidget(link_);
    layout->addLayout(right, 1);
    setFixedSize(440, 260);
}

}  // namespace zq2
