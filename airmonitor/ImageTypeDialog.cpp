/*
 * Builds the picture save's type chooser, one radio button per kImageTypes entry in a row with the
 * first checked, and an Ok button that accepts. choose() centres it on its parent, runs it modally
 * and reads the checked button back as a PictureType, so the last choice stays checked for the
 * next call.
 */
#include "airmonitor/ImageTypeDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/QtText.h"

namespace zq2 {

ImageTypeDialog::ImageTypeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qs(kImageTypeCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(qs(kImageTypeGroup), this);
    auto* row = new QHBoxLayout(group);
    types_ = new QButtonGroup(group);
    for (std::size_t i = 0; i < kImageTypes.size(); ++i) {
        auto* item = new QRadioButton(qs(kImageTypes[i]), group);
        // The button's id is its index in kImageTypes, and type() casts that id straight to
        // PictureType, so the list's order must follow the enum's.
        types_->addButton(item, static_cast<int>(i));
        row->addWidget(item);
    }
    types_->button(0)->setChecked(true);
    layout->addWidget(group);
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setDefault(true);
    layout->addWidget(ok_, 0, Qt::AlignCenter);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

PictureType ImageTypeDialog::type() const {
    // checkedId() is -1 when no button is checked; the clamp turns that into the first type.
    return static_cast<PictureType>(std::max(0, types_->checkedId()));
}

PictureType ImageTypeDialog::choose() {
    if (QWidget* p = parentWidget()) {
        adjustSize();
        move(p->geometry().center() - rect().center());
    }
    exec();  // accepted or closed: either confirms
    return type();
}

}  // namespace zq2
