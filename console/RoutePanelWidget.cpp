/*
 * Draws the route panel as a floating, collapsible frame over its parent and acts as the route
 * editor's view. One event filter serves three sources: parent resizes re-place the panel, the
 * caption bar drags it, and left-button releases on a cell call the bound editor's clickCell.
 * While docked_ is set the panel sits at the parent's bottom left; a drag clears it, after which
 * place only keeps the panel inside the parent.
 */
#include "console/RoutePanelWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/AccessibleNames.h"
#include "base/QtText.h"

namespace zq2 {

namespace {

// Shared by the cells' fixed width and the source column's minimum width.
constexpr int kCellWidth = 36;
// Gap between a docked panel and the parent's left and bottom edges.
constexpr int kMargin = 2;
// Used cells are light blue with blue text, unused ones the button face with black; the source and
// target cells start green.
const QString kUsedStyle = QStringLiteral("background:#a6caf0;color:#0000ff;");
const QString kUnusedStyle = QStringLiteral("background:palette(button);color:#000000;");
const QString kGreenStyle = QStringLiteral("background:#80e080;color:#000000;");

// Wraps the colours in a QLabel rule with a grey border; e.g. cellStyle(kGreenStyle) gives
// QLabel{background:#80e080;color:#000000;border:1px solid #808080;}.
QString cellStyle(const QString& colours) {
    return QStringLiteral("QLabel{%1border:1px solid #808080;}").arg(colours);
}

}  // namespace

RoutePanelWidget::RoutePanelWidget(QWidget* parent) : QFrame(parent) {
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(12);
    setFont(f);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    // Caption bar: drag to move, button to collapse.
    title_ = new QWidget(this);
    title_->setAutoFillBackground(true);
    title_->setStyleSheet(QStringLiteral("background:#2a4f8c;color:white;"));
    title_->setCursor(Qt::SizeAllCursor);
    // The caption bar's mouse events go to eventFilter, which turns them into dragging.
    title_->installEventFilter(this);
    auto* titleRow = new QHBoxLayout(title_);
    titleRow->setContentsMargins(6, 1, 2, 1);
    auto* caption = new QLabel(qs(kRoutePanelTitle), title_);
    QFont bold = f;
    bold.setBold(true);
    caption->setFont(bold);
    titleRow->addWidget(caption);
    titleRow->addStretch(1);
    collapse_ = new QToolButton(title_);
    collapse_->setArrowType(Qt::UpArrow);
    collapse_->setAutoRaise(true);
    collapse_->setFixedSize(18, 16);
    collapse_->setCursor(Qt::ArrowCursor);
    // The button toggles on body visibility, the state collapsed() reads.
    connect(collapse_, &QToolButton::clicked, this, [this] { setCollapsed(!collapsed()); });
    titleRow->addWidget(collapse_);
    nameControl(collapse_, QStringLiteral("ﾙｰﾄ設定ﾊﾟﾈﾙを閉じる"));
    layout->addWidget(title_);

    body_ = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(6, 3, 6, 4);
    bodyLayout->setSpacing(2);

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(qs(kRoutePanelLabel), body_);
    label->setFont(bold);
    top->addWidget(label);
    top->addSpacing(10);
    auto* countCaption = new QLabel(QStringLiteral("中継局数"), body_);
    countCaption->setToolTip(qs(kRepeaterCountHint));
    top->addWidget(countCaption);
    count_ = new QLabel(QStringLiteral("0"), body_);
    count_->setToolTip(qs(kRepeaterCountHint));
    count_->setFixedWidth(20);
    count_->setAlignment(Qt::AlignCenter);
    count_->setFrameShape(QFrame::StyledPanel);
    top->addWidget(count_);
    top->addStretch(1);
    auto* routeCaption = new QLabel(qs(kRouteFieldText.caption), body_);
    routeCaption->setToolTip(qs(kRouteFieldText.hint));
    top->addWidget(routeCaption);
    routeField_ = new QLineEdit(body_);
    routeField_->setReadOnly(true);
    routeField_->setFocusPolicy(Qt::NoFocus);
    routeField_->setToolTip(qs(kRouteFieldText.hint));
    labelControl(routeCaption, routeField_);
    routeField_->setFixedWidth(236);
    routeField_->setFont(f);
    top->addWidget(routeField_);
    bodyLayout->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    QFont cellFont(QStringLiteral("IPAGothic"));
    cellFont.setPixelSize(14);
    cellFont.setBold(true);
    for (int c = 0; c < kRouteCells; ++c) {
        QString above, hint;
        if (c == kSourceCell) {
            above = qs(kSourceCellText.caption);
            hint = qs(kSourceCellText.hint);
        } else if (c == kTargetCell) {
            above = qs(kTargetCellText.caption);
            hint = qs(kTargetCellText.hint);
        } else {
            // Repeater headings follow the cell number, R1..R10.
            above = QStringLiteral("R%1").arg(c);
            hint = qs(kRepeaterCellHint);
        }
        auto* heading = new QLabel(above, body_);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, c);
        // Every cell starts at "00", the editor's unused value.
        auto* cell = new QLabel(QStringLiteral("00"), body_);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFixedSize(kCellWidth, 22);
        cell->setFont(cellFont);
        cell->setToolTip(hint);
        cell->setCursor(Qt::PointingHandCursor);
        // Clicks on cells are caught in eventFilter.
        cell->installEventFilter(this);
        cells_[static_cast<std::size_t>(c)] = cell;
        grid->addWidget(cell, 1, c);
        // The source cell stands apart: it is not part of the route.
        if (c == kSourceCell) grid->setColumnMinimumWidth(c, kCellWidth + 6);
    }
    bodyLayout->addLayout(grid);
    layout->addWidget(body_);

    // All cells get the unused style first, then the source and target turn green; showCell later
    // repaints the target by use, while the source stays green because showCell skips it.
    for (int c = 0; c < kRouteCells; ++c)
        paintCell(c, false);
    cells_[kSourceCell]->setStyleSheet(cellStyle(kGreenStyle));
    cells_[kTargetCell]->setStyleSheet(cellStyle(kGreenStyle));

    // The height is measured once, laid out and expanded, for setCollapsed to restore.
    adjustSize();
    expandedHeight_ = height();
    // Only a parent given here is watched for resizes.
    if (parent) parent->installEventFilter(this);
}

void RoutePanelWidget::paintCell(int cell, bool used) {
    cells_[static_cast<std::size_t>(cell)]->setStyleSheet(
        cellStyle(used ? kUsedStyle : kUnusedStyle));
}

void RoutePanelWidget::showCell(int cell, const Text& hex, bool used) {
    // Only repeater and target cells (1..11) are drawn here; the source cell and out-of-range
    // numbers are ignored.
    if (cell <= kSourceCell || cell >= kRouteCells) return;
    cells_[static_cast<std::size_t>(cell)]->setText(qs(hex));
    paintCell(cell, used);
}

void RoutePanelWidget::showSourceId(const Text& hex) {
    // The source cell's text changes but its green style stays.
    cells_[kSourceCell]->setText(qs(hex));
}

void RoutePanelWidget::showRoute(const Text& routeText, int repeaterCount) {
    routeField_->clear();
    routeField_->setText(qs(routeText));
    count_->setText(QString::number(repeaterCount));
}

bool RoutePanelWidget::collapsed() const {
    // isHidden is used so that a panel not yet shown still counts as expanded.
    return body_->isHidden();
}

void RoutePanelWidget::setCollapsed(bool collapsed) {
    body_->setVisible(!collapsed);
    collapse_->setArrowType(collapsed ? Qt::DownArrow : Qt::UpArrow);
    nameControl(collapse_, collapsed ? QStringLiteral("ﾙｰﾄ設定ﾊﾟﾈﾙを開く")
                                     : QStringLiteral("ﾙｰﾄ設定ﾊﾟﾈﾙを閉じる"));
    // The bottom edge is read before resizing so the move below can keep it in place; e.g. bottom
    // 399 and a collapsed height of 24 put the top at 376.
    const int bottom = geometry().bottom();
    // Collapsed height is the caption's hint plus both frame borders plus 2 for the layout's top
    // and bottom margins.
    resize(width(),
           collapsed ? title_->sizeHint().height() + 2 * frameWidth() + 2 : expandedHeight_);
    // The panel folds towards its bottom edge, where it usually sits.
    move(x(), bottom + 1 - height());
    // place then re-docks the panel or clamps it into the parent.
    place();
}

void RoutePanelWidget::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Placing on show covers a parent sized before the panel appeared; raise keeps the panel above
    // its sibling widgets.
    place();
    raise();
}

// Docked: bottom left of the parent. Dragged: kept inside the parent.
void RoutePanelWidget::place() {
    QWidget* p = parentWidget();
    if (!p) return;
    // Docked, the top is chosen so the bottom sits kMargin above the parent's bottom; e.g. parent
    // height 600 and panel height 150 give (2, 448).
    QPoint at = docked_ ? QPoint(kMargin, p->height() - height() - kMargin) : pos();
    // max(0, ...) keeps the clamp range valid when the panel is larger than the parent, which then
    // pins it at 0.
    at.setX(std::clamp(at.x(), 0, std::max(0, p->width() - width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, p->height() - height())));
    move(at);
}

bool RoutePanelWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) place();
        // Parent events are only observed, never consumed.
        return false;
    }
    if (watched == title_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(event);
                if (m->button() != Qt::LeftButton) break;
                dragging_ = true;
                // Only differences of the global pointer position matter: each move puts the panel
                // at its press position plus the pointer's travel.
                dragOffset_ = m->globalPos() - pos();
                raise();
                return true;
            }
            case QEvent::MouseMove: {
                if (!dragging_) break;
                // The first real move undocks the panel, so a click without moving leaves it
                // docked.
                docked_ = false;
                move(static_cast<QMouseEvent*>(event)->globalPos() - dragOffset_);
                place();
                return true;
            }
            // A release of any button ends a drag, while a press of a non-left button is not
            // consumed.
            case QEvent::MouseButtonRelease:
                dragging_ = false;
                return true;
            default:
                break;
        }
        return false;
    }
    // Cells act on release and only for a left-button release inside the cell, so a press dragged
    // off a cell does nothing; until an editor is bound, cell events take QFrame's handling.
    if (event->type() == QEvent::MouseButtonRelease && route_) {
        auto* m = static_cast<QMouseEvent*>(event);
        for (int c = 0; c < kRouteCells; ++c) {
            QLabel* cell = cells_[static_cast<std::size_t>(c)];
            if (watched != cell) continue;
            // A release on a cell is consumed even when it does not count as a click.
            if (m->button() != Qt::LeftButton || !cell->rect().contains(m->pos())) return true;
            // The cell index is the editor's cell number: the source cell re-reads the ID, the
            // others open the HEX panel.
            route_->clickCell(c);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace zq2
