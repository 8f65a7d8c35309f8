/*
 * Builds a frameless, always-on-top caution dialog that beeps when created and lists fixed
 * Japanese warnings plus a destination line. showOver disables the given widget and centres the
 * dialog over it; OK enables that widget again, emits confirmed and closes.
 */
#include "app/CautionWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/QtText.h"

namespace zq2 {

CautionWindow::CautionWindow(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
    QApplication::beep();
    setObjectName(QStringLiteral("TCaution1Form"));
    // The object-name selector keeps the border and background on the dialog itself, not on its
    // child widgets.
    setStyleSheet(QStringLiteral("#TCaution1Form{border:2px solid #a00000;background:#fffbea;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("注意　！！"), this);
    QFont big = title->font();
    big.setPixelSize(22);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet(QStringLiteral("color:#d00000;"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    for (const char* line : {"開始する時は必ずｹｰﾌﾞﾙを接続し、機器の電源を入れて下さい。",
                             "また、最初にﾓﾃﾞﾙを選んでからCOMﾎﾟｰﾄを開いて下さい｡",
                             "終了する時は、必ずCOMﾎﾟｰﾄを閉じてから電源を切って下さい。"}) {
        auto* l = new QLabel(QString::fromUtf8(line), this);
        // Lines are kept unwrapped, so the dialog widens to the longest one.
        l->setWordWrap(false);
        layout->addWidget(l);
    }
    destination_ = new QLabel(this);
    layout->addWidget(destination_);

    auto* ok = new QPushButton(QStringLiteral("O K"), this);
    ok->setDefault(true);
    ok->setFixedWidth(100);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (over_) over_->setEnabled(true);
        emit confirmed();
        close();
    });
}

void CautionWindow::setDestination(const Text& destination) {
    destination_->setText(QStringLiteral(" Place of destination : ") + qs(destination));
}

void CautionWindow::showOver(QWidget* over) {
    over_ = over;
    if (over_) over_->setEnabled(false);
    // Sized first so rect() is final when the centres are lined up.
    adjustSize();
    if (over_) move(over_->geometry().center() - rect().center());
    show();
    raise();
}

}  // namespace zq2
