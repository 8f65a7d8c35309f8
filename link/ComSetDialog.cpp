/*
 * Builds and runs the COM port setup dialog. The left side holds a form of combo boxes, an edit
 * switch and the buttons, and the right side holds a read-only list of the system's ports. exec()
 * fills the list and the port choices, loads the current settings through load(), runs the modal
 * loop and reads the result back through chosen(). The Save button hands chosen() to the callback
 * that exec() received and leaves the dialog open.
 */
#include "link/ComSetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/AccessibleNames.h"
#include "base/QtText.h"
#include "link/PortSettingsIni.h"

namespace zq2 {

namespace {
// Makes a non-editable combo box owned by parent, with one UTF-8 item per entry in the given
// order; the first item becomes current.
QComboBox* choice(QWidget* parent, std::initializer_list<const char*> items) {
    auto* c = new QComboBox(parent);
    for (const char* i : items)
        c->addItem(QString::fromUtf8(i));
    return c;
}
}  // namespace

ComSetDialog::ComSetDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("COM port setup"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    port_ = new QComboBox(this);
    port_->setEditable(true);
    port_->setToolTip(QStringLiteral("A port name (ttyUSB0), a full path (/dev/pts/3) or SIM1"));
    // The baud box is editable so that a rate outside the list can be typed; load() puts a stored
    // rate such as 250000 straight into its edit text.
    baud_ = choice(this, {"Custom", "110", "300", "600", "1200", "2400", "4800", "9600", "14400",
                          "19200", "38400", "56000", "57600", "115200", "128000", "256000"});
    baud_->setEditable(true);
    dataBits_ = choice(this, {"5", "6", "7", "8"});
    stopBits_ = choice(this, {"1", "1.5", "2"});
    stopBits_->setToolTip(QStringLiteral("Linux has no 1.5 stop bits: \"1.5\" uses 2."));
    parity_ = choice(this, {"None", "Odd", "Even", "Mark", "Space"});
    flow_ = choice(this, {"Hardware", "Software", "None", "Custom"});
    form->addRow(QStringLiteral("Port"), port_);
    form->addRow(QStringLiteral("Baudrate"), baud_);
    form->addRow(QStringLiteral("Data bits"), dataBits_);
    form->addRow(QStringLiteral("Stop bits"), stopBits_);
    form->addRow(QStringLiteral("Parity"), parity_);
    form->addRow(QStringLiteral("Flow control"), flow_);
    // The form's labels name the fields (a combo box alone would be read by its content).
    for (int row = 0; row < form->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        QWidget* field = form->itemAt(row, QFormLayout::FieldRole)->widget();
        if (label && field) nameControl(field, label->text());
    }
    left->addLayout(form);
    editEnable_ = new QCheckBox(QStringLiteral("Edit enable"), this);
    left->addWidget(editEnable_);
    // Enables or disables the data bits, stop bits, parity and flow boxes together; port and baud
    // are left out, so they stay usable whatever the check box says.
    auto setEditable = [this](bool on) {
        for (QComboBox* c : {dataBits_, stopBits_, parity_, flow_})
            c->setEnabled(on);
    };
    setEditable(false);
    connect(editEnable_, &QCheckBox::toggled, this, setEditable);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* save = buttons->addButton(QStringLiteral("Save parameter"), QDialogButtonBox::ActionRole);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs the callback with the current choices without closing the dialog; outside exec()
    // onSave_ is empty and the button does nothing.
    connect(save, &QPushButton::clicked, this, [this] {
        if (onSave_) onSave_(chosen());
    });
    left->addWidget(buttons);
    layout->addLayout(left);

    info_ = new QPlainTextEdit(this);
    info_->setReadOnly(true);
    info_->setMinimumWidth(260);
    nameControl(info_, QStringLiteral("Ports"));
    layout->addWidget(info_);
}

// Port and baud are editable, so any text is shown as it is; the other boxes only move to an item
// whose text matches and otherwise keep their previous item.
void ComSetDialog::load(const PortSettings& s) {
    port_->setEditText(QString::fromStdString(s.port));
    baud_->setEditText(QString::number(s.baudRate));
    dataBits_->setCurrentText(QString::number(s.dataBits));
    stopBits_->setCurrentText(qs(stopBitsText(s.stopBits)));
    parity_->setCurrentText(qs(parityText(s.parity)));
    flow_->setCurrentText(qs(flowControlText(s.flowControl)));
}

PortSettings ComSetDialog::chosen() const {
    PortSettings s;
    s.port = port_->currentText().trimmed().toStdString();
    bool ok = false;
    const int rate = baud_->currentText().trimmed().toInt(&ok);
    // Blank, non-numeric, zero or negative rates become 9600: "abc" and "-300" give 9600, while "
    // 250000 " gives 250000.
    s.baudRate = ok && rate > 0 ? rate : 9600;
    s.dataBits = dataBits_->currentText().toInt();
    s.stopBits = parseStopBits(tx(stopBits_->currentText())).value_or(StopBits::One);
    s.parity = parseParity(tx(parity_->currentText())).value_or(Parity::None);
    s.flowControl = parseFlowControl(tx(flow_->currentText())).value_or(FlowControl::Hardware);
    return s;
}

// The port choices are rebuilt from portNames on each call, then current is loaded over them, so a
// current port that is not in the list still appears as edit text.
std::optional<PortSettings> ComSetDialog::exec(
    const Text& portListText, const std::vector<std::string>& portNames,
    const PortSettings& current, const std::function<void(const PortSettings&)>& onSave) {
    info_->setPlainText(qs(portListText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    port_->clear();
    for (const std::string& n : portNames)
        port_->addItem(QString::fromStdString(n));
    load(current);
    editEnable_->setChecked(false);
    // The callback is held only while the loop runs and is cleared right after, so it is not kept
    // past this call.
    onSave_ = onSave;
    const int result = QDialog::exec();
    onSave_ = nullptr;
    if (result != QDialog::Accepted) {
        load(current);  // the choices go back to the port's values
        return std::nullopt;
    }
    return chosen();
}

void ComSetDialog::show(const PortSettings& current, const Text& portListText) {
    info_->setPlainText(qs(portListText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    load(current);
    QDialog::show();
}

void ComSetDialog::showSaved() {
    QMessageBox::information(this, windowTitle(), QStringLiteral("Saved to initial setting file."));
}

}  // namespace zq2
