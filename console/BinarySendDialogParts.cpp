// The binary send window's character memory, code table and repainting.

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>

#include "base/QtText.h"
#include "console/BinarySendDialog.h"

namespace zq2 {

namespace {

// The character of a byte as the module's code page shows it: A1..DF are half-width katakana.
QString shownChar(const Text& cell) {
    // Control codes show as a blank cell. Any cell that is not a single character is shown as it
    // is.
    if (cell.size() == 1 && (cell[0] < 0x20 || cell[0] == 0x7F)) return QString();  // control
    if (cell.size() == 1 && cell[0] >= 0xA1 && cell[0] <= 0xDF)
        return QString(QChar(static_cast<char16_t>(0xFF61 + cell[0] - 0xA1)));
    return qs(cell);
}

void setText(QTableWidget* t, int row, int column, const QString& text) {
    // The text is set only when it differs. This avoids an itemChanged signal and repaint for each
    // of the 255 columns on every refresh.
    if (QTableWidgetItem* i = t->item(row, column)) {
        if (i->text() != text) i->setText(text);
        return;
    }
    // A missing item is created here. Such a new item is editable by default.
    t->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

QWidget* BinarySendDialog::buildMemory() {
    auto* box = new QGroupBox(this);
    auto* layout = new QHBoxLayout(box);
    const QString hint = QStringLiteral("文字を一時的に記憶することができます。");
    auto* label = new QLabel(QStringLiteral("文字記憶"), box);
    label->setToolTip(hint);
    layout->addWidget(label);
    for (int i = 0; i < BinarySender::kMemories; ++i) {
        auto* e = new QLineEdit(qs(sender_.memory(i)), box);
        // Each box holds at most one character, matching setMemory() keeping only the first.
        e->setMaxLength(1);
        e->setFixedWidth(26);
        e->setAlignment(Qt::AlignCenter);
        e->setToolTip(hint);
        e->setAccessibleName(QStringLiteral("文字記憶 %1").arg(i + 1));
        // The event filter turns a click on the box into a cell fill.
        e->installEventFilter(this);
        // textEdited fires only for user typing, not for programmatic setText.
        connect(e, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { sender_.setMemory(i, tx(t)); });
        layout->addWidget(e);
        memory_[static_cast<std::size_t>(i)] = e;
    }
    return box;
}

QWidget* BinarySendDialog::buildCodeTable() {
    table_ = new QTableWidget(256, 2, this);
    table_->setToolTip(QStringLiteral("ASCIIコード表"));
    table_->setAccessibleName(QStringLiteral("ASCIIコード表"));
    table_->setHorizontalHeaderLabels({QStringLiteral("ASCII文字"), QStringLiteral("16進コード")});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each of the 256 rows has its code as the row index, so a double-clicked row number is the
    // code itself.
    for (int code = 0; code < 256; ++code) {
        const Text key = BinarySender::tableKey(code);
        // The character is taken back out after ": " so it can be re-rendered through shownChar().
        // For code 0, the character is the NUL after ": ".
        const Text character = key.substr(key.find(u": ") + 2);
        setText(table_, code, 0,
                QString::number(code) + QStringLiteral(": ") + shownChar(character));
        setText(table_, code, 1, qs(BinarySender::tableValue(code)));
    }
    table_->setColumnWidth(0, 90);
    table_->setColumnWidth(1, 80);
    table_->setFixedWidth(200);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        sender_.tableChosen(row);
        refresh();
    });
    return table_;
}

// Clicking a memory box puts its character in the current cell.
bool BinarySendDialog::eventFilter(QObject* watched, QEvent* event) {
    // The event acts on button release. It is still passed on to the base class, so the box also
    // receives the click normally.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < BinarySender::kMemories; ++i)
            if (watched == memory_[static_cast<std::size_t>(i)]) {
                sender_.memoryClicked(i);
                // The grid is repainted because memoryClicked() filled a cell and advanced the
                // current column.
                refresh();
            }
    }
    return QDialog::eventFilter(watched, event);
}

void BinarySendDialog::open() {
    // The header keeps the style's own font unless given the window's (set at start-up).
    table_->horizontalHeader()->setFont(font());
    // Only the keypad entry is reset on each opening. The cells, data size and memories keep their
    // values.
    sender_.keypad().clear();
    refresh();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void BinarySendDialog::refresh() {
    // The flag is held for the whole repaint, because setText, setCurrentCell and setValue all
    // raise signals that the grid and spin-box handlers would otherwise forward to the sender.
    refreshing_ = true;
    for (int c = 1; c <= BinarySender::kColumns; ++c) {
        setText(grid_, 1, c, shownChar(sender_.charCell(c)));
        setText(grid_, 2, c, qs(sender_.hexCell(c)));
        // The flag is reapplied on every pass because setText() may have just created the item as
        // editable.
        grid_->item(1, c)->setFlags(grid_->item(1, c)->flags() & ~Qt::ItemIsEditable);
    }
    // The current cell is placed on the HEX row, row 2, of the sender's current column.
    grid_->setCurrentCell(2, sender_.current());
    size_->setValue(sender_.dataSize());
    refreshing_ = false;
}

void BinarySendDialog::showKeypadValue(const Text& hex, int decimal) {
    hex_->setText(qs(hex));
    decimal_->setText(QString::number(decimal));
}

void BinarySendDialog::enableLetterKeys(bool enabled) {
    // Keys 10 to 15 are the letters A to F.
    for (int d = 10; d < 16; ++d)
        keys_[static_cast<std::size_t>(d)]->setEnabled(enabled);
}

void BinarySendDialog::highlightDisplay(KeypadMode mode) {
    const QString on = QStringLiteral("QLineEdit{background:white;color:black;}");
    const QString off = QStringLiteral("QLineEdit{background:#d4d4d4;color:#707070;}");
    // The display for the active input mode is shown white and the other is greyed.
    hex_->setStyleSheet(mode == KeypadMode::Hex ? on : off);
    decimal_->setStyleSheet(mode == KeypadMode::Decimal ? on : off);
}

}  // namespace zq2
