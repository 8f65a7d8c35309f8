/*
 * Builds a group box with one row of three push buttons. Each click calls the bound RouteEditor's
 * setRegister, disableRegister or appendToLine1, and does nothing while no editor is bound.
 */
#include "console/RouteSettingWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "base/QtText.h"
#include "console/RouteEditor.h"

namespace zq2 {

namespace {
// Caption and tooltip come from a CaptionHint pair. Auto-default is off so a focused button does
// not take the Enter key as the default button.
QPushButton* button(const CaptionHint& text, QWidget* parent) {
    auto* b = new QPushButton(qs(text.caption), parent);
    b->setToolTip(qs(text.hint));
    b->setAutoDefault(false);
    return b;
}
}  // namespace

RouteSettingWidget::RouteSettingWidget(QWidget* parent)
    : QGroupBox(qs(kRouteSettingGroup.caption), parent) {
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(12);
    setFont(f);
    setToolTip(qs(kRouteSettingGroup.hint));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 4);
    set_ = button(kSetRegisterButton, this);
    disable_ = button(kDisableRegisterButton, this);
    append_ = button(kAppendToLine1Button, this);
    connect(set_, &QPushButton::clicked, this, [this] {
        if (route_) route_->setRegister();
    });
    connect(disable_, &QPushButton::clicked, this, [this] {
        if (route_) route_->disableRegister();
    });
    connect(append_, &QPushButton::clicked, this, [this] {
        if (route_) route_->appendToLine1();
    });
    row->addWidget(set_);
    row->addWidget(disable_);
    row->addWidget(append_);
}

}  // namespace zq2
