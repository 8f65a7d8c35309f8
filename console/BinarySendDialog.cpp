/*
 * Builds the modeless binary send window around a BinarySender and keeps the two in step. Grid
 * edits, keypad buttons, memory boxes, the code table and the data-size box call into the sender.
 * Most actions are followed by refresh(), which repaints every widget from the sender. refresh()
 * sets refreshing_ while it writes to the widgets, and each handler that forwards widget changes
 * checks that flag, so repainting never echoes back into the sender. The dialog is also the
 * keypad's view, receiving its display and key-state updates.
 */
#include "console/BinarySendDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/QtText.h"

namespace zq2 {

namespace {

// One table serves both the digit buttons' captions and the character each one presses into the
// keypad.
constexpr char16_t kDigits[] = u"0123456789ABCDEF";

QTableWidgetItem* item(const QString& text, bool editable) {
    auto* i = new QTableWidgetItem(text);
    // Header cells (column numbers, the row labels) are made read-only.
    if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

}  // namespace

BinarySendDialog::BinarySendDialog(BinarySender& sender, QWidget* parent)
    : QDialog(parent), sender_(sender) {
    setWindowTitle(qs(kBinarySendCaption));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(qs(kBinarySendCaption), this);
    QFont f = title->font();
    f.setPixelSize(16);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    layout->addWidget(buildGrid());

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildKeypad());
    auto* side = new QVBoxLayout;
    side->addWidget(buildMemory());
    auto* sizeRow = new QHBoxLayout;
    // The spin box has the same 0..255 range that setDataSize() clamps to, so no refresh is needed
    // after a change.
    size_ = new QSpinBox(this);
    size_->setRange(0, BinarySender::kColumns);
    auto* sizeLabel = new QLabel(QStringLiteral("Data size"), this);
    sizeLabel->setBuddy(size_);
    connect(size_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int n) {
        // The refreshing_ check skips the valueChanged that refresh() itself causes with
        // setValue().
        if (!refreshing_) sender_.setDataSize(n);
    });
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(size_);
    sizeRow->addStretch(1);
    side->addLayout(sizeRow);
    // A null action means button() connects nothing. send() is wired separately, without a
    // refresh, since sending does not change any cell. A failed send is reported through the
    // sender's error callback.
    auto* send = button(QStringLiteral("データ送信"), nullptr);
    send->setToolTip(QStringLiteral("設定したﾃﾞｰﾀを送信します。"));
    connect(send, &QPushButton::clicked, this, [this] { sender_.send(); });
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setAutoDefault(false);
    // The window hides rather than closes, so the same dialog and its cells are reused on the next
    // open().
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto* actions = new QHBoxLayout;
    actions->addWidget(send);
    actions->addWidget(close);
    side->addLayout(actions);
    side->addStretch(1);
    middle->addLayout(side);
    middle->addWidget(buildCodeTable());
    layout->addLayout(middle);

    // The dialog is attached as the keypad's view before the mode is set and before the first
    // refresh().
    sender_.keypad().setView(this);
    sender_.keypad().setMode(KeypadMode::Hex);
    refresh();
    setFixedSize(900, 470);
}

// With auto-default off, Enter pressed in the window does not trigger this button.
QPushButton* BinarySendDialog::button(const QString& caption, std::function<void()> action) {
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    if (action)
        connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
            action();
            // Every button made with an action repaints the whole window from the sender after the
            // action runs.
            refresh();
        });
    return b;
}

QWidget* BinarySendDialog::buildGrid() {
    // The grid has three rows: column numbers, characters and HEX. It has 256 columns, with column
    // 0 holding the row labels, which matches the sender's unused index 0.
    grid_ = new QTableWidget(3, BinarySender::kColumns + 1, this);
    grid_->setAccessibleName(QStringLiteral("バイナリーデータ"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultSectionSize(35);
    grid_->verticalHeader()->setDefaultSectionSize(24);
    // Three 24-pixel rows plus 24 pixels fix the grid's height at 96.
    grid_->setFixedHeight(3 * grid_->verticalHeader()->defaultSectionSize() + 24);
    grid_->setItem(1, 0, item(QStringLiteral("文字"), false));
    grid_->setItem(2, 0, item(QStringLiteral("HEX"), false));
    grid_->setItem(0, 0, item(QString(), false));
    for (int c = 1; c <= BinarySender::kColumns; ++c)
        grid_->setItem(0, c, item(QString::number(c), false));
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int column) {
        // Column 0 is the label column and is ignored. The guard skips the change that refresh()
        // causes through setCurrentCell().
        if (refreshing_ || column < 1) return;
        sender_.selectCell(column);
        // The refresh moves the current cell onto the HEX row of the chosen column and shows the
        // recounted data size.
        refresh();
    });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // Only typed HEX cells are forwarded. The character row is made read-only by refresh(),
        // and the header row by item().
        if (refreshing_ || i->row() != 2 || i->column() < 1) return;
        // No refresh follows, so the data size stays as it was until the next cell selection
        // recounts it.
        sender_.editHexCell(i->column(), tx(i->text().trimmed()));
    });
    return grid_;
}

QWidget* BinarySendDialog::buildKeypad() {
    auto* box = new QGroupBox(this);
    auto* layout = new QGridLayout(box);
    for (int d = 0; d < 16; ++d) {
        auto* b = new QPushButton(QString(QChar(kDigits[d])), box);
        b->setFixedSize(34, 28);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, d] { sender_.keypad().press(kDigits[d]); });
        // The rows run bottom-up: digits 0 to 3 go in row 3 and C to F in row 0. For d = 9, the
        // row is 3 - 2 = 1 and the column is 1.
        layout->addWidget(b, 3 - d / 4, d % 4);
        // The buttons are kept so enableLetterKeys() can switch A to F (indices 10 to 15).
        keys_[static_cast<std::size_t>(d)] = b;
    }
    hex_ = new QLineEdit(box);
    decimal_ = new QLineEdit(box);
    int row = 0;
    // The Hex display goes in row 0 and the Decimal display in row 1, both in grid columns 4 and
    // 5.
    for (auto [edit, caption] : {std::pair{hex_, "Hex"}, std::pair{decimal_, "Decimal"}}) {
        edit->setReadOnly(true);
        edit->setFixedWidth(60);
        edit->setAlignment(Qt::AlignRight);
        auto* label = new QLabel(QString::fromLatin1(caption), box);
        label->setBuddy(edit);
        layout->addWidget(label, row, 4);
        layout->addWidget(edit, row++, 5);
    }
    mode_ = new QComboBox(box);
    mode_->addItems({QStringLiteral("Hex"), QStringLiteral("Decimal")});
    mode_->setToolTip(QStringLiteral("数値入力ﾓｰﾄﾞを10進あるいは16進に切り替えます｡"));
    auto* modeLabel = new QLabel(QStringLiteral(" 入力モード"), box);
    modeLabel->setBuddy(mode_);
    connect(mode_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { sender_.keypad().setMode(static_cast<KeypadMode>(i)); });
    layout->addWidget(modeLabel, 2, 4);
    layout->addWidget(mode_, 2, 5);
    auto* clear = new QPushButton(QStringLiteral("クリア"), box);
    clear->setAutoDefault(false);
    // Clearing touches only the keypad entry, so no grid refresh follows.
    connect(clear, &QPushButton::clicked, this, [this] { sender_.keypad().clear(); });
    layout->addWidget(clear, 3, 4);
    auto* set = button(QStringLiteral("セット"), [this] { sender_.set(); });
    set->setToolTip(QStringLiteral("10進または16進で指定して下さい｡"));
    layout->addWidget(set, 3, 5);
    layout->addWidget(button(QStringLiteral("00セット"), [this] { sender_.set00(); }), 4, 5);
    layout->addWidget(button(QStringLiteral("←"), [this] { sender_.left(); }), 4, 0, 1, 2);
    layout->addWidget(button(QStringLiteral("→"), [this] { sender_.right(); }), 4, 2, 1, 2);
    layout->addWidget(button(QStringLiteral("セルブクリア"), [this] { sender_.clearCell(); }), 5, 0,
                      1, 2);
    layout->addWidget(button(QStringLiteral("全セルクリア"), [this] { sender_.clearAll(); }), 5, 2,
                      1, 2);
    return box;
}

}  // namespace zq2
