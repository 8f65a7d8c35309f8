/*
 * Builds the fixed-size creation window and serves as the ComposerWindowView of a ComposerWindow.
 * Slider moves and button clicks are forwarded to the bound window, which answers through
 * showSize, showCharacter and showGenerated; the dialog only draws what it is told. The sliders
 * start at the window's own starting values and are connected only after they are built, so
 * nothing is forwarded until the user acts. Clicks before bind() reach no window.
 */
#include "console/ComposerDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "base/QtText.h"

namespace zq2 {

namespace {

// Makes a read-only display box of fixed width whose tooltip is the hint.
QLineEdit* box(const char16_t* hint, int width, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setReadOnly(true);
    b->setToolTip(qs(hint));
    b->setFixedWidth(width);
    return b;
}

QSlider* slider(int min, int max, int value, QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(min, max);
    s->setValue(value);
    s->setMinimumWidth(260);
    return s;
}

// Attaches the label to the control it names.
QLabel* label(const char16_t* text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(qs(text), parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

ComposerDialog::ComposerDialog(QWidget* owner) : QDialog(owner), owner_(owner) {
    setWindowTitle(qs(kComposerWindowCaption));
    auto* grid = new QGridLayout(this);
    // The slider ranges match ComposerWindow's clamps: 1..255 for the character and 0..255 for the
    // size.
    character_ = slider(1, 255, ComposerWindow::kStartCharacter, this);
    character_->setAccessibleName(qs(kCharacterSliderLabel));
    characterBox_ = box(kCharacterBoxHint, 40, this);
    characterHex_ = box(kCharacterHexHint, 40, this);
    grid->addWidget(label(kCharacterSliderLabel, character_, this), 0, 0, 1, 4);
    grid->addWidget(character_, 1, 0);
    grid->addWidget(label(u"ASCII", characterBox_, this), 1, 1);
    grid->addWidget(characterBox_, 1, 2);
    grid->addWidget(label(u"Hex", characterHex_, this), 1, 3);
    grid->addWidget(characterHex_, 1, 4);

    size_ = slider(0, 255, ComposerWindow::kStartSize, this);
    size_->setAccessibleName(qs(kSizeSliderLabel));
    sizeHex_ = box(kSizeHexHint, 40, this);
    sizeDecimal_ = box(kSizeDecimalHint, 40, this);
    grid->addWidget(label(kSizeSliderLabel, size_, this), 2, 0, 1, 4);
    grid->addWidget(size_, 3, 0);
    grid->addWidget(label(u"Hex", sizeHex_, this), 3, 1);
    grid->addWidget(sizeHex_, 3, 2);
    grid->addWidget(label(u"Decimal", sizeDecimal_, this), 3, 3);
    grid->addWidget(sizeDecimal_, 3, 4);

    generated_ = new QLineEdit(this);
    generated_->setReadOnly(true);
    generated_->setToolTip(qs(kGeneratedHint));
    generated_->setAccessibleName(qs(kGeneratedHint));
    grid->addWidget(generated_, 4, 0, 1, 5);

    auto button = [this](const char16_t* caption, const char16_t* hint) {
        auto* b = new QPushButton(qs(caption), this);
        if (hint) b->setToolTip(qs(hint));
        // Focusing one of these buttons does not make it the dialog's default for Enter.
        b->setAutoDefault(false);
        return b;
    };
    random_ = button(kRandomButton.caption, kRandomButton.hint);
    same_ = button(kSameButton.caption, kSameButton.hint);
    ok_ = button(u"OK", nullptr);
    auto* row = new QHBoxLayout;
    row->addWidget(random_);
    row->addWidget(same_);
    row->addStretch(1);
    row->addWidget(ok_);
    grid->addLayout(row, 5, 0, 1, 5);

    connect(character_, &QSlider::valueChanged, this, [this](int v) {
        if (window_) window_->characterMoved(v);
    });
    connect(size_, &QSlider::valueChanged, this, [this](int v) {
        if (window_) window_->sizeMoved(v);
    });
    connect(random_, &QPushButton::clicked, this, [this] {
        if (window_) window_->generateRandom();
    });
    connect(same_, &QPushButton::clicked, this, [this] {
        if (window_) window_->generateSame();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // ok() publishes the data first, then accept() makes execModal return true; closing the
        // dialog any other way skips ok().
        if (window_) window_->ok();
        accept();
    });
    // Fixes the size at what the finished layout asks for.
    setFixedSize(sizeHint());
}

void ComposerDialog::showSize(const Text& hex, const Text& decimal) {
    sizeHex_->setText(qs(hex));
    sizeDecimal_->setText(qs(decimal));
}

void ComposerDialog::showCharacter(const Text& character, const Text& hex) {
    characterBox_->setText(qs(character));
    characterHex_->setText(qs(hex));
}

void ComposerDialog::showGenerated(const Text& text) {
    generated_->setText(qs(text));
    // Moves the caret to the start so a long string shows from its first character.
    generated_->setCursorPosition(0);
}

bool ComposerDialog::execModal() {
    // Centres the dialog on the owner window before showing it; without an owner it stays where
    // the toolkit places it.
    if (owner_) move(owner_->frameGeometry().center() - rect().center());
    return exec() == QDialog::Accepted;
}

}  // namespace zq2
