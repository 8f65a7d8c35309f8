#include "airmonitor/TimeChartWidget.h"

#include <qwt_plot_item.h>
#include <qwt_scale_map.h>

#include <QPainter>
#include <QPixmap>
#include <array>
#include <cmath>

#include "airmonitor/GraphTexts.h"
#include "base/QtText.h"

namespace zq2 {

// The area from the baseline up to each point; a segment takes the colour of the
// point it leads to. Runs of one colour are filled as one polygon.
class TraceItem : public QwtPlotItem {
public:
    explicit TraceItem(const AirChartWidget& chart) : chart_(chart) {
        setZ(20);
        values.fill(EmptyLevel);
        colours.fill(0);
    }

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
        const int first = std::max(0, static_cast<int>(std::floor(x.s1())) - 1);
        const int last = std::min(kTimePoints - 1, static_cast<int>(std::ceil(x.s2())) + 1);
        if (first >= last) return;
        p->setRenderHint(QPainter::Antialiasing, false);
        const double base = y.transform(EmptyLevel);
        const double top = canvas.top() - 2;
        auto px = [&](int i) { return x.transform(i); };
        auto py = [&](int i) {
            return std::max(top, y.transform(values[static_cast<std::size_t>(i)]));
        };
        const double depth = chart_.threeD() ? 5 : 0;

        // Area runs.
        QPolygonF poly;
        p->setPen(Qt::NoPen);
        int i = first + 1;
        while (i <= last) {
            const Colour c = colours[static_cast<std::size_t>(i)];
            poly.clear();
            poly << QPointF(px(i - 1), base) << QPointF(px(i - 1), py(i - 1));
            int j = i;
            while (j <= last && colours[static_cast<std::size_t>(j)] == c) {
                poly << QPointF(px(j), py(j));
                ++j;
            }
            poly << QPointF(px(j - 1), base);
            const QColor colour = qColour(c);
            if (depth > 0) {
                p->setBrush(colour.darker(140));
                p->drawPolygon(poly.translated(depth, -depth));
            }
            p->setBrush(colour);
            p->drawPolygon(poly);
            i = j;
        }

        if (areaLines) {
            QPolygonF line;
            for (int k = first; k <= last; ++k)
                line << QPointF(px(k), py(k));
            p->setPen(QPen(areaLineColour, 1));
            p->setBrush(Qt::NoBrush);
            p->drawPolyline(line);
        }
        if (markers) {
            // One marker per pixel position: thousands of points share few pixels.
            int lastX = INT32_MIN, lastY = INT32_MIN;
            for (int k = first; k <= last; ++k) {
                if (values[static_cast<std::size_t>(k)] <= EmptyLevel) continue;
                const int mx = static_cast<int>(px(k)), my = static_cast<int>(py(k));
                if (mx == lastX && my == lastY) continue;
                p->drawPixmap(mx - 1, my - 1, marker);
                lastX = mx;
                lastY = my;
            }
        }
    }

    std::array<double, kTimePoints> values;
    std::array<Colour, kTimePoints> colours;
    bool markers = true;
    bool areaLines = false;
    QColor areaLineColour = Qt::black;
    QPixmap marker;

private:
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
    return QPoint(static_cast<int>(std::lround(x.transform(point))),
                  static_cast<int>(y.transform(tracePoint(point))) + 2);
}

bool TimeChartWidget::pointClicked(const QPointF& pos) {
    const QwtScaleMap x = canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = canvasMap(QwtPlot::yLeft);
    const int k = static_cast<int>(std::lround(x.invTransform(pos.x())));
    if (k < 0 || k >= kTimePoints) return false;
    const double v = tracePoint(k);
    // Inside the area under the point, or on its marker.
    if (v <= EmptyLevel || pos.y() < y.transform(v) - 3) return false;
    if (onPointClicked) onPointClicked(k);
    return true;
}

}  // namespace zq2
