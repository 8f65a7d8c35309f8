#pragma once
// The route panel "Route setting": source, R1..R10 and target cells, the repeater
// count and the route field. It floats over the page area: docked at the bottom
// left until the user drags it by its caption, and collapses to its caption.

#include <QFrame>
#include <array>

#include "console/RouteEditor.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace zq2 {

class RoutePanelWidget : public QFrame, public RouteEditorView {
    Q_OBJECT
public:
    explicit RoutePanelWidget(QWidget* parent);
    void bind(RouteEditor* route) { route_ = route; }

    // RouteEditorView
    void showCell(int cell, const Text& hex, bool used) override;
    void showSourceId(const Text& hex) override;
    void showRoute(const Text& routeText, int repeaterCount) override;

    QLabel* cell(int cell) const { return cells_[static_cast<std::size_t>(cell)]; }
    QLineEdit* routeField() const { return routeField_; }
    QLabel* repeaterCount() const { return count_; }
    QToolButton* collapseButton() const { return collapse_; }
    QWidget* captionBar() const { return title_; }
    bool collapsed() const;
    void setCollapsed(bool collapsed);
    // Height of the panel when expanded (the page area keeps this much free below the console).
    int expandedHeight() const { return expandedHeight_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place();
    void paintCell(int cell, bool used);

    RouteEditor* route_ = nullptr;
    QWidget* title_;
    QToolButton* collapse_;
    QWidget* body_;
    std::array<QLabel*, kRouteCells> cells_{};
    QLabel* count_;
    QLineEdit* routeField_;
    int expandedHeight_ = 0;
    bool docked_ = true;  // follows the bottom of the page area until dragged
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace zq2
