#include "console/CommandPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/AccessibleNames.h"
#include "base/QtText.h"
#include "console/ConfirmDialog.h"
#include "console/TerminalWidget.h"

namespace zq2 {

namespace {

constexpr int kButtonWidth = 116;
constexpr int kButtonHeight = 25;

// Gives the captions and hints for the compound ids; any other id, including every positive tag,
// yields nullptr so makeButton falls back to findCommandButton.
const CompoundButton* compound(int id) {
    switch (id) {
        case CommandPage::Initialise:
            return &kInitialiseButton;
        case CommandPage::Readback:
            return &kReadbackButton;
        case CommandPage::DestinationRssi:
            return &kDestinationRssiButton;
        case CommandPage::DestinationReset:
            return &kDestinationResetButton;
        default:
            return nullptr;
    }
}

}  // namespace

CommandPage::CommandPage(TerminalWidget* terminal, QWidget* parent)
    : QWidget(parent), terminal_(terminal), confirm_(new ConfirmDialog(this)) {
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(12);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    // Two columns of groups, each group two buttons wide.
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    // Tags 9 and 10 have no button, so no group lists them.
    left->addWidget(group(kGroupLinkParameters, {1, 2, 3, 4, 5, 6, Initialise, Readback}));
    left->addWidget(group(kGroupRssi, {7, 8, DestinationRssi}));
    left->addWidget(group(kGroupSerial, {14, 15, 16}));
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(group(kGroupMode, {11, 12, 13, 24, 25, 26, 27}));
    right->addWidget(group(kGroupOther, {17, 18, 19, 20, 21, 23, 22, DestinationReset}));
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right);
    columns->addStretch(1);
    layout->addLayout(columns);

    auto* help = new QPlainTextEdit(this);
    help->setReadOnly(true);
    QString text = qs(kCommandHelpText);
    // CRLF pairs become single newlines and outer blank lines are trimmed before the text is
    // shown.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    help->setPlainText(text.trimmed());
    help->setFont(f);
    nameControl(help, QStringLiteral("ﾍﾙﾌﾟ"));
    // Tab moves focus onward instead of being taken by the read-only box.
    help->setTabChangesFocus(true);
    layout->addWidget(help, 1);
}

QWidget* CommandPage::group(const char16_t* title, std::initializer_list<int> ids) {
    auto* box = new QGroupBox(qs(title), this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // Buttons fill the grid row by row, two per row: the seventh id (i = 6) lands at row 3, column
    // 0.
    int i = 0;
    for (int id : ids) {
        grid->addWidget(makeButton(id, box), i / 2, i % 2);
        ++i;
    }
    return box;
}

QPushButton* CommandPage::makeButton(int id, QWidget* parent) {
    QString caption, hint;
    if (const CompoundButton* c = compound(id)) {
        caption = qs(c->caption);
        hint = qs(c->hint);
    } else if (const CommandButton* b = findCommandButton(id)) {
        caption = qs(b->caption);
        hint = qs(b->hint);
    }
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(hint);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setAutoDefault(false);
    // Negative ids are the compound buttons, drawn in their own text colour.
    if (id < 0) button->setStyleSheet(QStringLiteral("QPushButton{color:#003c8c;}"));
    connect(button, &QPushButton::clicked, this, [this, id] { pressed(id); });
    // A repeated id replaces the earlier entry, so button() returns the last one made.
    byId_[id] = button;
    return button;
}

QPushButton* CommandPage::button(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void CommandPage::pressed(int id) {
    // Clicks before bind() are dropped, and pressCommand's result (false on an unknown tag or a
    // cancel) is not used.
    if (!buttons_) return;
    switch (id) {
        case Initialise:
            buttons_->initialiseLinkParameters();
            break;
        case Readback:
            buttons_->readBackLinkParameters();
            break;
        case DestinationRssi:
            buttons_->destinationRssi();
            break;
        case DestinationReset:
            buttons_->destinationReset();
            break;
        default:
            buttons_->pressCommand(id);
            break;
    }
}

bool CommandPage::confirm(const Text& line1, const Text& line2) {
    // The third dialog line is cleared by setLines' default argument, and the lines stay set for
    // later asks.
    confirm_->setLines(qs(line1), qs(line2));
    return confirm_->ask();
}

void CommandPage::focusLine2AtEnd() {
    if (terminal_) terminal_->focusLineAtEnd(2);
}

}  // namespace zq2
