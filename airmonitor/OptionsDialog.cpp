/*
 * Builds the options window and forwards each user action to the bound DisplayOptions, which sends
 * colours and the clipboard type back through showSwatch and showClipboardType. swatchGroup fills
 * swatches_ by each entry's index in kSwatches, so showSwatch and the click handlers share that
 * index. Every handler checks options_, so the controls do nothing until bind is called. askColour
 * runs a modal colour picker and returns nothing on cancel.
 */
#include "airmonitor/OptionsDialog.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "airmonitor/AirChartWidget.h"
#include "base/AccessibleNames.h"
#include "base/QtText.h"

namespace zq2 {

namespace {

// Packs red into the low byte, green into the next and blue into the third, dropping alpha; for
// example, (0x12, 0x34, 0x56) gives 0x563412.
Colour toColour(const QColor& c) {
    return static_cast<Colour>(c.red()) | static_cast<Colour>(c.green()) << 8 |
           static_cast<Colour>(c.blue()) << 16;
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qs(kOptionsCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->addTab(buildScreenPage(), qs(kOptionsScreenPage));
    pages->addTab(buildAirPage(), qs(kOptionsAirPage));
    // The dialog opens on the second tab, the air page.
    pages->setCurrentIndex(1);
    layout->addWidget(pages);
    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(qs(kSaveButton), this);
    save_->setToolTip(qs(kSaveButtonHint));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);
    // OK only closes the window; each choice has already been passed on as it was made.
    connect(ok_, &QPushButton::clicked, this, &QDialog::close);
    connect(save_, &QPushButton::clicked, this, [this] {
        if (options_) options_->save(iniPath_());
    });
}

QWidget* OptionsDialog::buildScreenPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(swatchGroup(SwatchGroup::Screen, kScreenColourGroup, false));
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildAirPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* graphs = new QHBoxLayout;
    graphs->addWidget(swatchGroup(SwatchGroup::Frequency, kFrequencyColourGroup, true));
    graphs->addWidget(swatchGroup(SwatchGroup::Time, kTimeColourGroup, true));
    layout->addLayout(graphs);
    auto* types = new QGroupBox(qs(kClipboardTypeGroup), page);
    auto* row = new QHBoxLayout(types);
    clipboard_ = new QButtonGroup(types);
    // Each radio button's id is its index in kClipboardTypes, the same number that
    // showClipboardType and clipboardTypeChosen use.
    for (std::size_t i = 0; i < kClipboardTypes.size(); ++i) {
        auto* item = new QRadioButton(qs(kClipboardTypes[i]), types);
        clipboard_->addButton(item, static_cast<int>(i));
        row->addWidget(item);
    }
    connect(clipboard_, &QButtonGroup::idClicked, this, [this](int id) {
        if (options_) options_->clipboardTypeChosen(id);
    });
    layout->addWidget(types);
    return page;
}

QWidget* OptionsDialog::swatchGroup(SwatchGroup group, const char16_t* title, bool withReset) {
    auto* box = new QGroupBox(qs(title));
    auto* grid = new QGridLayout(box);
    int row = 0;
    // swatches_ is indexed by position across all of kSwatches, while row counts only this group's
    // entries, so the grid has no gaps.
    for (std::size_t i = 0; i < kSwatches.size(); ++i) {
        if (kSwatches[i].group != group) continue;
        auto* swatch = new QPushButton(box);
        swatch->setFixedSize(40, 20);
        swatch->setAutoFillBackground(true);
        nameControl(swatch, qs(kSwatches[i].caption));
        // The handler captures i, the index in kSwatches, not the grid row.
        connect(swatch, &QPushButton::clicked, this, [this, i] {
            if (options_) options_->swatchClicked(i);
        });
        swatches_[i] = swatch;
        grid->addWidget(swatch, row, 0);
        grid->addWidget(new QLabel(qs(kSwatches[i].caption), box), row, 1);
        ++row;
    }
    if (withReset) {
        auto* reset = new QPushButton(qs(kResetButton), box);
        connect(reset, &QPushButton::clicked, this, [this, group] {
            if (options_) options_->reset(group);
        });
        (group == SwatchGroup::Frequency ? resetFrequency_ : resetTime_) = reset;
        grid->addWidget(reset, row, 0, 1, 2);
    }
    return box;
}

QPushButton* OptionsDialog::resetButton(SwatchGroup group) const {
    return group == SwatchGroup::Frequency ? resetFrequency_ : resetTime_;
}

// options must not be null, because it is dereferenced straight away; setView registers this
// dialog as its view.
void OptionsDialog::bind(DisplayOptions* options, std::function<std::string()> iniPath) {
    options_ = options;
    iniPath_ = std::move(iniPath);
    options_->setView(this);
}

void OptionsDialog::showSwatch(std::size_t index, Colour colour) {
    // The colour is applied through a style sheet as the name that qColour gives; at() rejects an
    // index past the array.
    swatches_.at(index)->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(qColour(colour).name()));
}

void OptionsDialog::showClipboardType(int type) {
    // An id with no button is ignored, and the current choice stays checked.
    if (QAbstractButton* b = clipboard_->button(type)) b->setChecked(true);
}

std::optional<Colour> OptionsDialog::askColour(Colour current) {
    // QColorDialog's custom colours are shared by every instance, so they are loaded again before
    // each opening.
    for (std::size_t i = 0; i < kCustomColours.size(); ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), qColour(kCustomColours[i]));
    QColorDialog dialog(qColour(current), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // exec blocks until the picker closes, and cancelling returns nullopt.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return toColour(dialog.selectedColor());
}

}  // namespace zq2
