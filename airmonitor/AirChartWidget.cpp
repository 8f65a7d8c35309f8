/*
 * Draws a level-against-axis plot whose series sit between a cached gradient background (z -100)
 * and an annotation overlay (z 1000) that is rebuilt from a caller-supplied source on every draw.
 * Auto-replot is off, so each change goes through repaint(), which queues one replot on the event
 * loop, and flush() forces a pending replot at once. Horizontal zoom state lives in zoom_. A
 * canvas event filter turns mouse input into zoom changes: a left drag to the right zooms, a left
 * drag to the left undoes the zoom, a middle drag pans, and a small left click either hits a point
 * or calls onClickElsewhere.
 */
#include "airmonitor/AirChartWidget.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_item.h>
#include <qwt_scale_map.h>
#include <qwt_text.h>
#include <qwt_text_label.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRubberBand>
#include <QTimer>
#include <cmath>

#include "airmonitor/GraphTexts.h"
#include "base/QtText.h"

namespace zq2 {

// Only red, green and blue are taken from the colour, so the result is always fully opaque.
QColor qColour(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// The gradient behind the series, from the start colour at the top to the end colour.
class Background : public QwtPlotItem {
public:
    // The low z puts the gradient under every series item, which uses the default z of 0.
    Background() { setZ(-100); }
    void draw(QPainter* p, const QwtScaleMap&, const QwtScaleMap&,
              const QRectF& canvas) const override {
        // A user paint engine cannot take the cached bitmap as vectors, so the gradient is filled
        // straight onto the canvas rectangle there.
        if (p->paintEngine()->type() == QPaintEngine::User) {  // a metafile: kept as vectors
            QLinearGradient g(0, canvas.top(), 0, canvas.bottom());
            g.setColorAt(0, start);
            g.setColorAt(1, end);
            p->fillRect(canvas, g);
            return;
        }
        // Drawn once per size and colours: a gradient fill costs more than a copy.
        const QSize size = canvas.size().toSize();
        // The pixmap is rebuilt only when the canvas size or either colour changes, so plain
        // replots just copy it.
        if (cache_.size() != size || cacheStart_ != start || cacheEnd_ != end) {
            cache_ = QPixmap(size);
            QPainter cp(&cache_);
            QLinearGradient g(0, 0, 0, size.height());
            g.setColorAt(0, start);
            g.setColorAt(1, end);
            cp.fillRect(QRect(QPoint(), size), g);
            cacheStart_ = start;
            cacheEnd_ = end;
        }
        p->drawPixmap(canvas.topLeft(), cache_);
    }
    QColor start, end;

private:
    // Mutable because draw() is const and the cache is refreshed from inside it.
    mutable QPixmap cache_;
    mutable QColor cacheStart_, cacheEnd_;
};

namespace {

// Threshold line, centre mark and cross-hair, drawn over everything else.
class AnnotationItem : public QwtPlotItem {
public:
    explicit AnnotationItem(const AirChartWidget& chart) : chart_(chart) { setZ(1000); }
    void draw(QPainter* p, const QwtScaleMap& x, const QwtScaleMap& y,
              const QRectF& canvas) const override {
        // The canvas rectangle and the visible scale intervals (s1 and s2 of each map) are handed
        // over so the annotation strokes can map axis values to canvas pixels themselves.
        PlotArea area;
        area.left = static_cast<int>(canvas.left());
        area.right = static_cast<int>(canvas.right());
        area.top = static_cast<int>(canvas.top());
        area.bottom = static_cast<int>(canvas.bottom());
        area.xMin = x.s1();
        area.xMax = x.s2();
        area.yMin = y.s1();
        area.yMax = y.s2();
        // Antialiasing is off so the one-pixel lines stay sharp instead of blurring across two
        // pixels.
        p->setRenderHint(QPainter::Antialiasing, false);
        for (const Stroke& s : annotationStrokes(chart_.annotation(), area)) {
            p->setPen(QPen(qColour(s.colour), 1, Qt::SolidLine));
            p->drawLine(s.x1, s.y1, s.x2, s.y2);
        }
    }

private:
    const AirChartWidget& chart_;
};

}  // namespace

AirChartWidget::AirChartWidget(const QString& bottomTitle, const QString& hint, QWidget* parent)
    : QwtPlot(parent), background_(new Background) {
    // With auto-replot off, setters such as setAxisScale only take effect on screen through
    // repaint() or flush().
    setAutoReplot(false);
    setCanvasBackground(Qt::white);
    setAxisTitle(QwtPlot::yLeft, qs(kLevelAxisTitle));
    // The level axis is fixed at EmptyLevel..kTopLevel (-140..-60) with major ticks every 10 and
    // up to 5 minor ticks, so it reads -140, -130, ..., -60.
    setAxisScale(QwtPlot::yLeft, EmptyLevelAxisMin, EmptyLevelAxisMax, 10);
    setAxisMaxMinor(QwtPlot::yLeft, 5);
    setAxisTitle(QwtPlot::xBottom, bottomTitle);
    QFont small = font();
    small.setPixelSize(11);
    for (int axis : {QwtPlot::yLeft, QwtPlot::xBottom}) {
        setAxisFont(axis, small);
        QwtText t = axisTitle(axis);
        t.setFont(small);
        setAxisTitle(axis, t);
    }
    lines_ = {qs(kTitleLine0), qs(kTitleLine1), qs(kTitleLine2)};
    updateTitle();
    setToolTip(hint);
    // The accessible name is the part of the hint before its first full-width colon, or the whole
    // hint when it has none.
    setAccessibleName(hint.section(QStringLiteral("："), 0, 0));
    setFocusPolicy(Qt::ClickFocus);
    // The plot takes the background item through attach(), while the widget still keeps the
    // pointer so setGradient can change its colours later.
    background_->attach(this);
    (new AnnotationItem(*this))->attach(this);
    // Every replot draws the whole canvas anyway; a second copy through a backing store
    // only adds a full-canvas pixmap per redraw.
    static_cast<QwtPlotCanvas*>(canvas())->setPaintAttribute(QwtPlotCanvas::BackingStore, false);
    canvas()->installEventFilter(this);
    // The band is a child of the canvas, so the canvas-pixel event positions used in eventFilter
    // can set its geometry directly.
    band_ = new QRubberBand(QRubberBand::Rectangle, canvas());
    // Until setBottomAxis sets a real range, the zoom base is 0..1.
    zoom_.setBase(0, 1);
}

// The three stored lines are joined with newlines into one left- and top-aligned title at 11
// pixels, and the title label is given the same font.
void AirChartWidget::updateTitle() {
    QwtText t(lines_[0] + QLatin1Char('\n') + lines_[1] + QLatin1Char('\n') + lines_[2]);
    QFont f = font();
    f.setPixelSize(11);
    t.setFont(f);
    t.setRenderFlags(Qt::AlignLeft | Qt::AlignTop);
    titleLabel()->setFont(f);
    setTitle(t);
}

void AirChartWidget::setTitleLine(int line, const Text& text) {
    // Indexes outside 0..2 are ignored, so lines_ is never accessed out of range.
    if (line < 0 || line > 2) return;
    lines_[static_cast<std::size_t>(line)] = qs(text);
    updateTitle();
    repaint();
}

void AirChartWidget::setHint(const Text& hint) {
    setToolTip(qs(hint));
}

void AirChartWidget::takeFocus() {
    setFocus(Qt::OtherFocusReason);
}

// A step of 0 lets the axis pick its own major step. Subclasses override this to fix the step for
// a range.
double AirChartWidget::bottomStep(double, double) const {
    return 0;
}

void AirChartWidget::setBottomAxis(double min, double max) {
    zoom_.setBase(min, max);
    applyZoom();
}

void AirChartWidget::applyZoom() {
    // The x axis always shows the current zoom interval. The y axis is reset on every call to keep
    // the fixed level scale.
    setAxisScale(QwtPlot::xBottom, zoom_.min(), zoom_.max(), bottomStep(zoom_.min(), zoom_.max()));
    // Zoom acts on the horizontal axis only.
    setAxisScale(QwtPlot::yLeft, EmptyLevelAxisMin, EmptyLevelAxisMax, 10);
    repaint();
}

void AirChartWidget::zoomPercent(int percent) {
    zoom_.zoomPercent(percent);
    applyZoom();
}

void AirChartWidget::undoZoom() {
    zoom_.undo();
    applyZoom();
}

void AirChartWidget::setThreeD(bool on) {
    threeD_ = on;
    repaint();
}

void AirChartWidget::setGradient(Colour start, Colour end) {
    background_->start = qColour(start);
    background_->end = qColour(end);
}

void AirChartWidget::repaint() {
    // Repeated calls before the event loop runs again produce a single replot. For example, three
    // setters in a row still replot once.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void AirChartWidget::flush() {
    // This is reached both from the queued call and from direct callers. Whichever runs first
    // clears pending_, so the other finds nothing to do.
    if (!pending_) return;
    pending_ = false;
    replot();
}

bool AirChartWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != canvas()) return QwtPlot::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // The press state is kept until the release. panStart_ is the x-axis value under the
            // press point and serves as the pan anchor.
            pressPos_ = e->pos();
            pressButton_ = e->button();
            panStart_ = invTransform(QwtPlot::xBottom, e->pos().x());
            if (pressButton_ == Qt::LeftButton) {
                band_->setGeometry(QRect(pressPos_, QSize()));
                band_->show();
            }
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // For a middle-button drag, the pan offset is the axis value at the press minus the
            // axis value now under the cursor. Moving the mouse right therefore gives a negative
            // offset.
            if (pressButton_ == Qt::LeftButton) {
                band_->setGeometry(QRect(pressPos_, e->pos()).normalized());
            } else if (pressButton_ == Qt::MiddleButton) {
                // Panning is horizontal only.
                zoom_.pan(panStart_ - invTransform(QwtPlot::xBottom, e->pos().x()));
                applyZoom();
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            // The button is copied and cleared before anything else, so later moves without a
            // press neither resize the band nor pan.
            const Qt::MouseButton button = pressButton_;
            pressButton_ = Qt::NoButton;
            band_->hide();
            if (button != Qt::LeftButton) return false;
            const int dx = e->pos().x() - pressPos_.x();
            // A movement of under 5 pixels in both directions counts as a click. For example, a
            // press at (100,50) and a release at (103,52) is a click, while a release at (300,52)
            // gives dx = 200 and zooms. A vertical drag with dx 0 and dy 20 takes the else branch
            // and undoes the zoom.
            if (std::abs(dx) < 5 && std::abs(e->pos().y() - pressPos_.y()) < 5) {
                takeFocus();
                if (!pointClicked(e->pos()) && onClickElsewhere) onClickElsewhere();
            } else if (dx > 0) {
                zoom_.zoomTo(invTransform(QwtPlot::xBottom, pressPos_.x()),
                             invTransform(QwtPlot::xBottom, e->pos().x()));
                applyZoom();
            } else {
                undoZoom();  // a drag to the left undoes the zoom
            }
            return false;
        }
        case QEvent::ContextMenu: {
            auto* e = static_cast<QContextMenuEvent*>(event);
            // The event is consumed only when a menu handler is set. Otherwise it goes on to the
            // default handling.
            if (onContextMenu) {
                onContextMenu(e->globalPos());
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace zq2
