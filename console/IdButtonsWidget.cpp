/*
 * Builds the button row: the link-ID button first, then one button per kIdButtons entry, each
 * click passed on to whatever bind supplied.
 */
#include "console/IdButtonsWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "base/QtText.h"
#include "console/CommandButtons.h"
#include "console/IdButtons.h"

namespace zq2 {

IdButtonsWidget::IdButtonsWidget(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    linkId_ = new QPushButton(qs(kLinkIdButton.caption), this);
    linkId_->setToolTip(qs(kLinkIdButton.hint));
    linkId_->setAutoDefault(false);
    connect(linkId_, &QPushButton::clicked, this, [this] {
        // Clicks before bind, or after binding null, do nothing.
        if (commands_) commands_->readBackLinkParameters();
    });
    row->addWidget(linkId_);
    for (std::size_t i = 0; i < kIdButtons.size(); ++i) {
        auto* b = new QPushButton(qs(kIdButtons[i].caption), this);
        b->setToolTip(qs(kIdButtons[i].hint));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The captured index becomes the IdButton value, so kIdButtons must stay in IdButton
            // order for each button to send its own code.
            if (ids_) ids_->press(static_cast<IdButton>(i));
        });
        buttons_[i] = b;
        row->addWidget(b);
    }
}

}  // namespace zq2
