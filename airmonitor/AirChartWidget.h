#pragma once
// What both air-monitor graphs share on screen: a Qwt plot with the level axis
// -140..-60, three title lines, a gradient background, the annotation drawn after
// every repaint, horizontal zoom (mouse drag or menu) and panning, and point clicks.

#include <qwt_plot.h>

#include <QPoint>
#include <array>
#include <functional>

#include "airmonitor/AirMonitorState.h"
#include "airmonitor/GraphAnnotation.h"
#include "airmonitor/GraphViews.h"

class QRubberBand;

namespace zq2 {

QColor qColour(Colour c);

class AirChartWidget : public QwtPlot, public virtual GraphView {
    Q_OBJECT
public:
    AirChartWidget(const QString& bottomTitle, const QString& hint, QWidget* parent);

    // Where the annotation comes from (the logic's current state).
    void setAnnotationSource(std::function<Annotation()> source) {
        annotation_ = std::move(source);
    }
    Annotation annotation() const { return annotation_ ? annotation_() : Annotation(); }
    // A click that hit no point: the graph only takes the focus.
    std::function<void()> onClickElsewhere;
    // The graph's context menu (the shared graph pop-up menu).
    std::function<void(const QPoint& globalPos)> onContextMenu;

    const HorizontalZoom& zoom() const { return zoom_; }
    QString titleLine(int line) const { return lines_.at(static_cast<std::size_t>(line)); }
    bool threeD() const { return threeD_; }
    // Replots now if a repaint is pending (for rendering and measuring).
    void flush();

    // GraphView
    void setTitleLine(int line, const Text& text) override;
    void setHint(const Text& hint) override;
    void takeFocus() override;
    void setBottomAxis(double min, double max) override;
    void zoomPercent(int percent) override;
    void undoZoom() override;
    void setThreeD(bool on) override;
    void repaint() override;

protected:
    // A left click on the canvas (canvas pixels); true when it hit a point.
    virtual bool pointClicked(const QPointF& pos) = 0;
    void setGradient(Colour start, Colour end);
    // Horizontal axis steps for a range (0 = let the axis choose).
    virtual double bottomStep(double min, double max) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyZoom();
    void updateTitle();

    std::function<Annotation()> annotation_;
    std::array<QString, 3> lines_;
    HorizontalZoom zoom_;
    bool threeD_ = false;
    bool pending_ = false;
    QRubberBand* band_ = nullptr;
    QPoint pressPos_;
    Qt::MouseButton pressButton_ = Qt::NoButton;
    double panStart_ = 0;
    class Background* background_;
};

}  // namespace zq2
