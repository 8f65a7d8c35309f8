#pragma once
// TComSetDlg: the COM port setup dialog. Port and baud rate are always editable;
// the other choices need "Edit enable".

#include <QDialog>

#include "link/PortSetup.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

namespace zq2 {

class ComSetDialog : public QDialog, public PortSetupDialogView {
    Q_OBJECT
public:
    explicit ComSetDialog(QWidget* parent = nullptr);

    std::optional<PortSettings> exec(
        const Text& portListText, const std::vector<std::string>& portNames,
        const PortSettings& current,
        const std::function<void(const PortSettings&)>& onSave) override;
    void showSaved() override;

    void show(const PortSettings& current, const Text& portListText);  // for the screenshots
    PortSettings chosen() const;

private:
    void load(const PortSettings& s);

    QComboBox* port_;
    QComboBox* baud_;
    QComboBox* dataBits_;
    QComboBox* stopBits_;
    QComboBox* parity_;
    QComboBox* flow_;
    QCheckBox* editEnable_;
    QPlainTextEdit* info_;
    std::function<void(const PortSettings&)> onSave_;
};

}  // namespace zq2
