/*
 * Builds the readout tab as a SettingsReadoutView: a read-only 19 by 2 table, a row of three
 * buttons and a help text. Every user action is forwarded to the bound SettingsReadout and ignored
 * while none is bound. The table counts from 0 while the readout counts columns and rows from 1,
 * so clicks add one and setCell subtracts one.
 */
#include "console/SettingsReadoutPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/QtText.h"

namespace zq2 {

SettingsReadoutPage::SettingsReadoutPage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    // Row and column headers are the table's fixed header row and column.
    table_ = new QTableWidget(kReadoutRows, 2, this);
    table_->setToolTip(qs(kReadoutTableHint));
    table_->setAccessibleName(qs(kReadoutTableHint));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setHorizontalHeaderLabels({qs(kReadoutColumnHeaders[1]), qs(kReadoutColumnHeaders[2])});
    QStringList rows;
    for (const char16_t* header : kReadoutRowHeaders)
        rows << qs(header);
    table_->setVerticalHeaderLabels(rows);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The source header's trailing blanks push its caption to the left, as designed.
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Every cell gets an item up front, so setCell finds one at any in-range position.
    for (int r = 0; r < kReadoutRows; ++r)
        for (int c = 0; c < 2; ++c)
            table_->setItem(r, c, new QTableWidgetItem);
    // Stretch 5 against the help text's 1 gives the table most of the height.
    column->addWidget(table_, 5);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // Qt passes (row, col) and the readout takes (column, row); both are shifted up by one.
        if (readout_) readout_->cellClicked(col + 1, row + 1);
    });

    auto* buttons = new QHBoxLayout;
    source_ = new QPushButton(qs(kReadSourceButton.caption), this);
    source_->setToolTip(qs(kReadSourceButton.hint));
    destination_ = new QPushButton(qs(kReadDestinationButton.caption), this);
    destination_->setToolTip(qs(kReadDestinationButton.hint));
    clear_ = new QPushButton(qs(kClearAllButton), this);
    // Auto-default off keeps these buttons from taking Enter as the default button.
    for (QPushButton* b : {source_, destination_, clear_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(source_, &QPushButton::clicked, this, [this] {
        if (readout_) readout_->readSource();
    });
    connect(destination_, &QPushButton::clicked, this, [this] {
        if (readout_) readout_->readDestination();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (readout_) readout_->clearAll();
    });

    auto* help = new QPlainTextEdit(qs(kReadoutHelp), this);
    help->setReadOnly(true);
    // The accessible name is the help text's first line, up to its first CR.
    help->setAccessibleName(qs(kReadoutHelp).section(QLatin1Char('\r'), 0, 0));
    column->addWidget(help, 1);
}

void SettingsReadoutPage::setCell(int column, int row, const Text& text) {
    // Positions outside the table give no item and are ignored.
    if (QTableWidgetItem* item = table_->item(row - 1, column - 1)) item->setText(qs(text));
}

void SettingsReadoutPage::setPointerHint(const Text& hint) {
    // The clicked value replaces the table's tooltip, so the fixed table hint is gone from then
    // on.
    table_->setToolTip(qs(hint));
}

}  // namespace zq2
