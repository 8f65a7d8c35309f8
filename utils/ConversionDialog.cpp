/*
 * Builds the modal converter window: a hex spin box, a decimal spin box and a read-only binary
 * line, all over one HexConverter. A change in either spin box goes to showValue. showValue stores
 * the value in the converter, then rewrites both spin boxes and the binary text from it.
 * HexSpinBox displays and parses hexadecimal with the converter's rules.
 */
#include "utils/ConversionDialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "base/QtText.h"

namespace zq2 {

namespace {

// Hexadecimal in upper case; what is typed is read through the converter's rules.
class HexSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override { return QString::number(value, 16).toUpper(); }
    // Typed text above FFFFFFF is held at kMax by enterHex. On junk text the fresh converter keeps
    // 0.
    int valueFromText(const QString& text) const override {
        HexConverter c;
        c.enterHex(tx(text));
        return static_cast<int>(c.value());
    }
    QValidator::State validate(QString& text, int&) const override {
        // An empty field counts as Intermediate so it can be cleared while typing; any other text
        // must parse as a plain Value, so Held and NotANumber are both rejected.
        if (text.isEmpty()) return QValidator::Intermediate;
        HexConverter c;
        return c.enterHex(tx(text)) == HexConverter::Entry::Value ? QValidator::Acceptable
                                                                  : QValidator::Invalid;
    }
};

QSpinBox* field(QSpinBox* box, const QString& hint) {
    // kMax, 268435455, is below the int limit, so the cast keeps the full range.
    box->setRange(0, static_cast<int>(HexConverter::kMax));
    box->setToolTip(hint);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(120);
    return box;
}

}  // namespace

ConversionDialog::ConversionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qs(kConverterCaption));
    setWindowFlags(windowFlags() | Qt::Tool);
    setModal(true);
    auto* layout = new QGridLayout(this);
    hex_ = field(new HexSpinBox(this), QStringLiteral("Limit: 0..FFFFFFF(Hex)"));
    decimal_ = field(new QSpinBox(this), QStringLiteral("Limit: 0..268435455(Dec.)"));
    binary_ = new QLineEdit(this);
    binary_->setReadOnly(true);
    binary_->setToolTip(QStringLiteral("ﾊﾞｲﾅﾘ-表示します。"));
    binary_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Leaves room for 43 zero widths, enough for the 41-character pattern.
    binary_->setMinimumWidth(binary_->fontMetrics().horizontalAdvance(QString(43, u'0')));
    int row = 0;
    for (auto [w, caption] :
         {std::pair<QWidget*, const char*>{hex_, "Hex"}, {decimal_, "Dec."}, {binary_, "Bin. "}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        // The buddy lets each caption's mnemonic move focus to its field.
        label->setBuddy(w);
        layout->addWidget(label, row, 0);
        layout->addWidget(w, row++, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, row, 1, Qt::AlignRight);

    connect(hex_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { showValue(static_cast<std::uint32_t>(v)); });
    connect(decimal_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { showValue(static_cast<std::uint32_t>(v)); });
    // The spin boxes start at 0 without emitting valueChanged, so this call is what fills in the
    // binary line.
    showValue(0);
}

// Updating one field from the other does not start the reverse update again.
void ConversionDialog::showValue(std::uint32_t value) {
    // setValue clamps to kMax; both spin boxes read back the converter's value, not the argument.
    converter_.setValue(value);
    const QSignalBlocker hexBlock(hex_);
    const QSignalBlocker decimalBlock(decimal_);
    hex_->setValue(static_cast<int>(converter_.value()));
    decimal_->setValue(static_cast<int>(converter_.value()));
    binary_->setText(qs(converter_.binaryText()));
}

}  // namespace zq2
