/*
 * Draws the time chart's trace on a Qwt plot and maps clicks back to samples. TimeChartWidget
 * holds one TraceItem attached to the plot. setTracePoint writes a level and colour into the
 * item's arrays without repainting, so callers repaint after a batch. On each draw the item picks
 * the index range visible on the x axis and fills it either as colour runs or as one bar per pixel
 * column, then lays markers over the fill. pointClicked turns a canvas position into the nearest
 * index and reports hits through onPointClicked.
 */
#include "airmonitor/TimeChartWidget.h"

#include <qwt_plot_item.h>
#include <qwt_scale_map.h>

#include <QPainter>
#include <QPixmap>
#include <array>
#include <cmath>
#include <vector>

#include "airmonitor/GraphTexts.h"
#include "base/QtText.h"

namespace zq2 {

// The area from the baseline up to each point; a segment takes the colour of the
// point it leads to. Runs of one colour are filled as polygons.
class TraceItem : public QwtPlotItem {
public:
    // Every point starts at EmptyLevel, so no point shows a marker and the area lies flat on the
    // baseline until points are set.
    explicit TraceItem(const AirChartWidget& chart) : chart_(chart) {
        setZ(20);
        values.fill(EmptyLevel);
        colours.fill(0);
    }

    // A 3 × 3 transparent pixmap with a plus shape centred on pixel (1, 1); drawMarkers subtracts
    // 1 from each coordinate to centre it on the point.
    void setMarkerColour(const QColor& c) {
        marker = QPixmap(3, 3);
        marker.fill(Qt::transparent);
        QPainter p(&marker);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(1, 0, 1, 3);
        p.drawRect(0, 1, 3, 1);
    }

    void draw(QPainter* p, const QwtScaleMap& x, const QwtScaleMap& y,
              const QRectF& canvas) const override {
        // The visible range is widened by one index on each side so that segments crossing the
        // canvas edge are drawn; e.g. s1 = 10.4 and s2 = 20.2 give first = 9 and last = 22.
        const int first = std::max(0, static_cast<int>(std::floor(x.s1())) - 1);
        const int last = std::min(kTimePoints - 1, static_cast<int>(std::ceil(x.s2())) + 1);
        if (first >= last) return;
        p->setRenderHint(QPainter::Antialiasing, false);
        const Frame f{x, y, canvas.top() - 2, y.transform(EmptyLevel), chart_.threeD() ? 5.0 : 0};
        // With more points than pixel columns a column shows its highest point; long
        // polygons are slow to fill, so the area is drawn column by column then.
        if (last - first > canvas.width()) {
            drawColumns(p, f, first, last, canvas);
        } else {
            drawRuns(p, f, first, last);
        }
        // Markers come last so they sit on top of the fill and lines.
        if (markers) drawMarkers(p, f, first, last);
    }

    std::array<double, kTimePoints> values;
    std::array<Colour, kTimePoints> colours;
    bool markers = true;
    bool areaLines = false;
    QColor areaLineColour = Qt::black;
    QPixmap marker;

private:
    struct Frame {
        const QwtScaleMap& x;
        const QwtScaleMap& y;
        double top;   // a level above the plot is drawn at its top edge
        double base;  // the bottom of the level axis
        // The offset in pixels of the 3D shadow copy, to the right and up.
        double depth;
        double px(int i) const { return x.transform(i); }
        // Screen y grows downward, so the max clamps levels above the plot to top.
        double py(double level) const { return std::max(top, y.transform(level)); }
    };

    double level(int i) const { return values[static_cast<std::size_t>(i)]; }
    Colour colour(int i) const { return colours[static_cast<std::size_t>(i)]; }

    // Points first..last as polygons from the baseline, one per run of one colour (a
    // segment takes the colour of the point it leads to), at most kChunk points each.
    void drawRuns(QPainter* p, const Frame& f, int first, int last) const {
        static constexpr int kChunk = 64;
        QPolygonF poly;
        p->setPen(Qt::NoPen);
        // Starts at first + 1 because each segment runs from point i - 1 to point i.
        int i = first + 1;
        while (i <= last) {
            const Colour c = colour(i);
            poly.clear();
            poly << QPointF(f.px(i - 1), f.base) << QPointF(f.px(i - 1), f.py(level(i - 1)));
            int j = i;
            // E.g. colours A, A, B at points 5, 6, 7 with i = 5: points 5 and 6 join the run, j
            // stops at 7, and the next run starts from point 6.
            while (j <= last && colour(j) == c && j - i < kChunk) {
                poly << QPointF(f.px(j), f.py(level(j)));
                ++j;
            }
            // Closes the polygon down to the baseline under the last point added.
            poly << QPointF(f.px(j - 1), f.base);
            fill(p, poly, qColour(c), f.depth);
            // The next run begins where this one ended and shares point j - 1, so runs leave no
            // gap.
            i = j;
        }
        if (areaLines) {
            QPolygonF line;
            for (int k = first; k <= last; ++k)
                line << QPointF(f.px(k), f.py(level(k)));
            strokeLine(p, line);
        }
    }

    // One bar per pixel column up to the highest point in it, in that point's colour.
    void drawColumns(QPainter* p, const Frame& f, int first, int last, const QRectF& canvas) const {
        const int left = static_cast<int>(std::floor(canvas.left()));
        const int width = static_cast<int>(std::ceil(canvas.width())) + 2;
        std::vector<int> topIndex(static_cast<std::size_t>(width), -1);
        for (int k = first; k <= last; ++k) {
            // Points whose rounded pixel falls outside the canvas are skipped; width has two spare
            // columns for rounding at the right edge.
            const int col = static_cast<int>(std::lround(f.px(k))) - left;
            if (col < 0 || col >= width) continue;
            int& t = topIndex[static_cast<std::size_t>(col)];
            // On equal levels the earlier point keeps the column.
            if (t < 0 || level(k) > level(t)) t = k;
        }
        QPolygonF line;
        for (int col = 0; col < width; ++col) {
            const int k = topIndex[static_cast<std::size_t>(col)];
            if (k < 0) continue;
            const double yTop = f.py(level(k));
            const QRectF bar(left + col, yTop, 1, f.base - yTop);
            const QColor c = qColour(colour(k));
            // The shadow is painted first so the bar covers its overlap.
            if (f.depth > 0) p->fillRect(bar.translated(f.depth, -f.depth), c.darker(140));
            p->fillRect(bar, c);
            line << QPointF(left + col, yTop);
        }
        if (areaLines) strokeLine(p, line);
    }

    // Relies on the pen being off, as drawRuns sets it; darker(140) shades the shadow copy.
    void fill(QPainter* p, const QPolygonF& poly, const QColor& colour, double depth) const {
        if (depth > 0) {
            p->setBrush(colour.darker(140));
            p->drawPolygon(poly.translated(depth, -depth));
        }
        p->setBrush(colour);
        p->drawPolygon(poly);
    }

    void strokeLine(QPainter* p, const QPolygonF& line) const {
        p->setPen(QPen(areaLineColour, 1));
        p->setBrush(Qt::NoBrush);
        p->drawPolyline(line);
    }

    // One marker per pixel position: thousands of points share few pixels.
    void drawMarkers(QPainter* p, const Frame& f, int first, int last) const {
        // The sentinels make the first marker always draw; only consecutive points on the same
        // pixel are collapsed.
        int lastX = INT32_MIN, lastY = INT32_MIN;
        for (int k = first; k <= last; ++k) {
            if (level(k) <= EmptyLevel) continue;
            const int mx = static_cast<int>(f.px(k)), my = static_cast<int>(f.py(level(k)));
            if (mx == lastX && my == lastY) continue;
            p->drawPixmap(mx - 1, my - 1, marker);
            lastX = mx;
            lastY = my;
        }
    }

    // Read at each draw, so a change to threeD shows on the next repaint.
    const AirChartWidget& chart_;
};

TimeChartWidget::TimeChartWidget(QWidget* parent)
    : AirChartWidget(qs(kSampleAxisTitle), qs(kTimeGraphHint), parent),
      trace_(new TraceItem(*this)) {
    trace_->attach(this);
    setBottomAxis(1, 5000);
    applyColours(GraphColors());
}

void TimeChartWidget::setTracePoint(int point, double level, Colour colour) {
    // Indices outside 0..kTimePoints - 1 are dropped silently.
    if (point < 0 || point >= kTimePoints) return;
    trace_->values[static_cast<std::size_t>(point)] = level;
    trace_->colours[static_cast<std::size_t>(point)] = colour;
}

void TimeChartWidget::setMarkersVisible(bool visible) {
    trace_->markers = visible;
    repaint();
}

void TimeChartWidget::setAreaLinesVisible(bool visible) {
    trace_->areaLines = visible;
    repaint();
}

void TimeChartWidget::applyColours(const GraphColors& colours) {
    trace_->setMarkerColour(qColour(colours.c2Point));
    trace_->areaLineColour = qColour(colours.c2AreaLine);
    setGradient(colours.c2Start, colours.c2End);
    repaint();
}

double TimeChartWidget::tracePoint(int point) const {
    // at() throws std::out_of_range for an index outside the array.
    return trace_->values.at(static_cast<std::size_t>(point));
}

QColor TimeChartWidget::pointColour(int point) const {
    return qColour(trace_->colours.at(static_cast<std::size_t>(point)));
}

bool TimeChartWidget::markersVisible() const {
    return trace_->markers;
}

QPoint TimeChartWidget::pointPixel(int point) const {
    const QwtScaleMap x = canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = canvasMap(QwtPlot::yLeft);
    // The marker spans one pixel above and below the point's y, so + 2 lands on the first row
    // under it.
    return QPoint(static_cast<int>(std::lround(x.transform(point))),
                  static_cast<int>(y.transform(tracePoint(point))) + 2);
}

bool TimeChartWidget::pointClicked(const QPointF& pos) {
    const QwtScaleMap x = canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = canvasMap(QwtPlot::yLeft);
    // The nearest sample index, found by rounding the inverse of the x mapping.
    const int k = static_cast<int>(std::lround(x.invTransform(pos.x())));
    if (k < 0 || k >= kTimePoints) return false;
    const double v = tracePoint(k);
    // Inside the area under the point, or on its marker.
    if (v <= EmptyLevel || pos.y() < y.transform(v) - 3) return false;
    // Returns true even when no callback is set.
    if (onPointClicked) onPointClicked(k);
    return true;
}

}  // namespace zq2
