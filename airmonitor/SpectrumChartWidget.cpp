/*
 * Draws the channel spectrum as two BarsItem layers on the Qwt plot: level bars at z 20 in front
 * of peak bars at z 10. Each layer holds a value and a colour per channel. The per-channel setters
 * write those arrays without repainting. barRect maps a channel's value to canvas pixels and is
 * shared by drawing, by pointClicked's hit test and by barTop, so all three agree on where a bar
 * is.
 */
#include "airmonitor/SpectrumChartWidget.h"

#include <qwt_plot_item.h>
#include <qwt_scale_map.h>

#include <QPainter>
#include <cmath>

#include "airmonitor/GraphTexts.h"
#include "base/QtText.h"

namespace zq2 {

// One bar per channel from the baseline; in 3D each bar gets a top and a side face.
class BarsItem : public QwtPlotItem {
public:
    BarsItem(const AirChartWidget& chart, double z) : chart_(chart) {
        setZ(z);
        // EmptyLevel means no bar, and barRect returns an empty rectangle for any value at or
        // below it.
        values.fill(EmptyLevel);
        colours.fill(Qt::gray);
    }

    // The bar's rectangle in canvas pixels (empty when it shows nothing).
    QRectF barRect(int c, const QwtScaleMap& x, const QwtScaleMap& y) const {
        const double v = values[static_cast<std::size_t>(c)];
        if (v <= EmptyLevel) return QRectF();
        // widthPercent 100 spans c - 0.5 to c + 0.5, a whole channel slot; 50 spans a quarter of a
        // slot on either side.
        const double half = widthPercent / 200.0;
        const double x1 = x.transform(c - half), x2 = x.transform(c + half);
        const double y1 = y.transform(v), y2 = y.transform(EmptyLevel);
        // normalized gives a positive height whichever way the y map runs.
        return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    }

    void draw(QPainter* p, const QwtScaleMap& x, const QwtScaleMap& y,
              const QRectF& canvas) const override {
        // Only channels in the visible x range are drawn, plus one on each side so partly visible
        // bars are included.
        const int first = std::max(0, static_cast<int>(std::floor(x.s1())) - 1);
        const int last = std::min(kChannelCount - 1, static_cast<int>(std::ceil(x.s2())) + 1);
        const bool deep = chart_.threeD();
        const double depth = 5;
        p->setRenderHint(QPainter::Antialiasing, false);
        for (int c = first; c <= last; ++c) {
            QRectF r = barRect(c, x, y);
            if (r.isEmpty()) continue;
            // A bar taller than the canvas is cut to it, with room left for the depth faces.
            r = r.intersected(canvas.adjusted(-depth, -depth, depth, depth));
            const QColor& colour = colours[static_cast<std::size_t>(c)];
            if (deep) {
                // d shifts right by depth pixels and up by depth pixels, so the faces lie above
                // and to the right of the front.
                const QPointF d(depth, -depth);
                QPolygonF top;
                top << r.topLeft() << r.topLeft() + d << r.topRight() + d << r.topRight();
                QPolygonF side;
                side << r.topRight() << r.topRight() + d << r.bottomRight() + d << r.bottomRight();
                p->setPen(colour.darker(160));
                p->setBrush(colour.lighter(115));
                p->drawPolygon(top);
                p->setBrush(colour.darker(130));
                p->drawPolygon(side);
            }
            p->fillRect(r, colour);
            p->setPen(colour.darker(150));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(0, 0, -1, 0));
        }
    }

    std::array<double, kChannelCount> values;
    std::array<QColor, kChannelCount> colours;
    int widthPercent = 100;

private:
    const AirChartWidget& chart_;
};

SpectrumChartWidget::SpectrumChartWidget(QWidget* parent)
    : AirChartWidget(qs(kChannelAxisTitle), qs(kSpectrumHint), parent),
      levels_(new BarsItem(*this, 20)),
      peaks_(new BarsItem(*this, 10)) {
    // Drawing order follows z, not the order of attaching.
    peaks_->attach(this);
    levels_->attach(this);
    setBottomAxis(0, 127);
    applyColours(GraphColors());
}

void SpectrumChartWidget::setLevelBar(int channel, double level, Colour colour) {
    // Out-of-range channels are ignored here, whereas levelBar and the other getters use at() and
    // throw.
    if (channel < 0 || channel >= kChannelCount) return;
    levels_->values[static_cast<std::size_t>(channel)] = level;
    levels_->colours[static_cast<std::size_t>(channel)] = qColour(colour);
}

void SpectrumChartWidget::setPeakBar(int channel, double level) {
    if (channel < 0 || channel >= kChannelCount) return;
    peaks_->values[static_cast<std::size_t>(channel)] = level;
}

void SpectrumChartWidget::setBarWidth(int percent) {
    levels_->widthPercent = peaks_->widthPercent = percent;
    repaint();
}

void SpectrumChartWidget::applyColours(const GraphColors& colours) {
    peaks_->colours.fill(qColour(colours.c1Peak));
    setGradient(colours.c1Start, colours.c1End);
    repaint();
}

double SpectrumChartWidget::levelBar(int channel) const {
    return levels_->values.at(static_cast<std::size_t>(channel));
}

double SpectrumChartWidget::peakBar(int channel) const {
    return peaks_->values.at(static_cast<std::size_t>(channel));
}

QColor SpectrumChartWidget::levelColour(int channel) const {
    return levels_->colours.at(static_cast<std::size_t>(channel));
}

QPoint SpectrumChartWidget::barTop(int channel, bool peak) const {
    const QRectF r = (peak ? peaks_ : levels_)
                         ->barRect(channel, canvasMap(QwtPlot::xBottom), canvasMap(QwtPlot::yLeft));
    return QPoint(static_cast<int>(r.center().x()), static_cast<int>(r.top()) + 2);
}

bool SpectrumChartWidget::pointClicked(const QPointF& pos) {
    const QwtScaleMap x = canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = canvasMap(QwtPlot::yLeft);
    // Rounds to the nearest channel: 3.4 in axis units hits channel 3.
    const int c = static_cast<int>(std::lround(x.invTransform(pos.x())));
    if (c < 0 || c >= kChannelCount) return false;
    // The level bars are in front of the peak bars.
    for (BarsItem* bars : {levels_, peaks_}) {
        // The rectangle is one pixel taller at top and bottom, so a click right on a bar's edge
        // still counts.
        if (bars->barRect(c, x, y).adjusted(0, -1, 0, 1).contains(pos)) {
            // peak is true only when the level bar was missed and the peak bar was hit.
            if (onBarClicked) onBarClicked(c, bars == peaks_);
            return true;
        }
    }
    return false;
}

double SpectrumChartWidget::bottomStep(double min, double max) const {
    // One label per channel while they fit; coarser on the 128-channel band.
    return std::max(1.0, std::ceil((max - min) / 48.0));
}

}  // namespace zq2
