#include "console/ComposerWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/QtText.h"
#include "console/TerminalWidget.h"

namespace zq2 {

ComposerWidget::ComposerWidget(TerminalWidget* terminal, QWidget* parent)
    : QGroupBox(qs(kComposerGroup.caption), parent), terminal_(terminal) {
    setToolTip(qs(kComposerGroup.hint));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 4);

    auto* choiceGroup = new QGroupBox(qs(kCommandChoice.caption), this);
    choiceGroup->setToolTip(qs(kCommandChoice.hint));
    auto* choiceRow = new QHBoxLayout(choiceGroup);
    choiceRow->setContentsMargins(4, 0, 4, 2);
    for (int i = 0; i < 3; ++i) {
        choices_[i] = new QRadioButton(QString::number(i + 1), choiceGroup);
        choiceRow->addWidget(choices_[i]);
        // Only the button being checked reports, so a switch from 1 to 3 calls chooseCommand once,
        // with 3.
        connect(choices_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && composer_) composer_->chooseCommand(i + 1);
        });
    }
    // This is checked before bind(), so no call reaches a Composer; choice 1 matches its starting
    // choice.
    choices_[0]->setChecked(true);
    row->addWidget(choiceGroup);

    ack_ = new QCheckBox(qs(kAckBox.caption), this);
    ack_->setToolTip(qs(kAckBox.hint));
    connect(ack_, &QCheckBox::toggled, this, [this](bool on) {
        if (composer_) composer_->setAck(on);
    });
    row->addWidget(ack_);

    routeGroup_ = new QGroupBox(qs(kRouteReference.caption), this);
    routeGroup_->setToolTip(qs(kRouteReference.hint));
    auto* routeColumn = new QVBoxLayout(routeGroup_);
    routeColumn->setContentsMargins(4, 0, 4, 2);
    routeColumn->setSpacing(0);
    register_ = new QRadioButton(qs(kRouteRegisterItem), routeGroup_);
    direct_ = new QRadioButton(qs(kRouteDirectItem), routeGroup_);
    // Register is preset before any connection is made, matching Composer's starting reference.
    register_->setChecked(true);
    routeColumn->addWidget(register_);
    routeColumn->addWidget(direct_);
    // Only the direct button is watched: the two are exclusive in one group, so its toggles cover
    // both choices.
    connect(direct_, &QRadioButton::toggled, this, [this](bool on) {
        if (composer_)
            composer_->setRouteReference(on ? RouteReference::Direct : RouteReference::Register);
    });
    row->addWidget(routeGroup_);

    create_ = new QPushButton(qs(kCreateButton.caption), this);
    create_->setToolTip(qs(kCreateButton.hint));
    create_->setAutoDefault(false);
    connect(create_, &QPushButton::clicked, this, [this] {
        if (composer_) composer_->createData();
    });
    row->addWidget(create_);
    // Starts disabled to match command choice 1.
    enableAckAndRoute(false);
}

void ComposerWidget::enableAckAndRoute(bool enabled) {
    ack_->setEnabled(enabled);
    routeGroup_->setEnabled(enabled);
}

void ComposerWidget::focusLine1AtEnd() {
    // Without a terminal widget, nothing receives focus.
    if (terminal_) terminal_->focusLineAtEnd(1);
}

}  // namespace zq2
