#pragma once
// IPSetting1: the TCP/IP address window of the LAN bridge, with the second caution
// window for its notices.

#include <QDialog>

#include "link/BridgeConnection.h"

class QLineEdit;
class QPushButton;

namespace zq2 {

class NoticeWindow;

class IpSettingDialog : public QDialog, public BridgeView {
    Q_OBJECT
public:
    IpSettingDialog(NoticeWindow& notice, QWidget* parent = nullptr);

    AddressChoice askAddress(const Text& address, const Text& port) override;
    void showNotice(const Text& first, const Text& second) override;
    void closeNotice() override;

    void load(const Text& address, const Text& port);  // for the screenshots

private:
    enum Result { CancelResult = 0, OkResult = 1, SaveResult = 2 };

    NoticeWindow& notice_;
    QLineEdit* address_;
    QLineEdit* port_;
};

}  // namespace zq2
