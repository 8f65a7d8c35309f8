#pragma once
// TConversionForm1, the "Hex変換" window: hex and decimal spin fields that follow each
// other and the binary pattern, over HexConverter. Modal; keeps its value between uses.

#include <QDialog>

#include "utils/HexConverter.h"

class QLineEdit;
class QSpinBox;

namespace zq2 {

class ConversionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConversionDialog(QWidget* parent);

    QSpinBox* hexField() const { return hex_; }
    QSpinBox* decimalField() const { return decimal_; }
    QLineEdit* binaryField() const { return binary_; }
    const HexConverter& converter() const { return converter_; }

private:
    void showValue(std::uint32_t value);

    HexConverter converter_;
    QSpinBox* hex_;
    QSpinBox* decimal_;
    QLineEdit* binary_;
};

}  // namespace zq2
