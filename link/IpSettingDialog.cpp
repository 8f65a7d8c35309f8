/*
 * Builds the modal, stay-on-top dialog that asks for the bridge's remote IP address and shows the
 * fixed port read-only, and forwards notices to the shared NoticeWindow. askAddress() loads and
 * centres the dialog through load(), runs it, and turns the button that ended it into a choice.
 */
#include "link/IpSettingDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/AccessibleNames.h"
#include "base/QtText.h"
#include "link/NoticeWindow.h"

namespace zq2 {

IpSettingDialog::IpSettingDialog(NoticeWindow& notice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), notice_(notice) {
    setWindowTitle(QStringLiteral(" TCP/IP ｱﾄﾞﾚｽ設定 "));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;

    auto* addressLabel = new QLabel(QStringLiteral("ﾘﾓｰﾄIPｱﾄﾞﾚｽ"), this);
    address_ = new QLineEdit(this);
    address_->setToolTip(
        QStringLiteral("IPｱﾄﾞﾚｽを入力します。使用ｱﾄﾞﾚｽはﾈｯﾄﾜｰｸ管理者に相談してください｡"));
    address_->setMinimumWidth(180);
    labelControl(addressLabel, address_);
    grid->addWidget(addressLabel, 0, 0);
    grid->addWidget(address_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("例)  192.168.0.20"), this), 1, 1);

    auto* portLabel = new QLabel(QStringLiteral("ﾎﾟｰﾄﾅﾝﾊﾞｰ （固定）"), this);
    port_ = new QLineEdit(this);
    port_->setReadOnly(true);
    port_->setMaxLength(5);  // up to 65535
    labelControl(portLabel, port_);
    grid->addWidget(portLabel, 2, 0);
    grid->addWidget(port_, 2, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    auto* save = new QPushButton(QStringLiteral("設定値保存"), this);
    save->setToolTip(QStringLiteral("設定値を保存します。次回立上げ時に採用されます。"));
    ok->setDefault(true);
    for (QPushButton* b : {ok, cancel, save})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // Each button ends exec() with its own code; closing the window or pressing Escape rejects
    // with 0, which equals CancelResult.
    connect(ok, &QPushButton::clicked, this, [this] { done(OkResult); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(CancelResult); });
    connect(save, &QPushButton::clicked, this, [this] { done(SaveResult); });
}

void IpSettingDialog::load(const Text& address, const Text& port) {
    address_->setText(qs(address));
    port_->setText(qs(port));
    // Resizes to the new texts before centring, so the centre comes from the final size; with no
    // primary screen the position is left alone.
    adjustSize();
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

BridgeView::AddressChoice IpSettingDialog::askAddress(const Text& address, const Text& port) {
    load(address, port);
    address_->setFocus();
    const int result = exec();
    AddressChoice choice;
    // Only OK and Save are recognised; any other result, including a rejection, counts as Cancel.
    choice.button = result == OkResult     ? Button::Ok
                    : result == SaveResult ? Button::Save
                                           : Button::Cancel;
    // The texts are returned trimmed whatever the button, so the caller decides whether to use
    // them on Cancel.
    choice.address = tx(address_->text().trimmed());
    choice.port = tx(port_->text().trimmed());
    return choice;
}

void IpSettingDialog::showNotice(const Text& first, const Text& second) {
    notice_.showLines(first, second);
    QCoreApplication::processEvents();  // drawn before the connection attempt starts
}

void IpSettingDialog::closeNotice() {
    notice_.hide();
}

}  // namespace zq2
