/*
 * Converts plot values to pixels, builds the line strokes that are drawn over the spectrum graph,
 * tracks a horizontal zoom range, and formats level values as text. annotationStrokes turns an
 * Annotation into a threshold line, centre marks and an optional crosshair, using a PlotArea's
 * mapping. HorizontalZoom keeps a base range from setBase, which zoom, pan and undo work against.
 */
#include "airmonitor/GraphAnnotation.h"

#include <cmath>
#include <cstdio>

namespace zq2 {

int PlotArea::xPixel(double x) const {
    // A linear map. For xMin 0, xMax 100, left 50 and right 250, x = 25 gives 50 + 0.25 × 200 =
    // 100. An empty range maps everything to the left edge.
    if (xMax == xMin) return left;
    return static_cast<int>(std::lround(left + (x - xMin) / (xMax - xMin) * (right - left)));
}

int PlotArea::yPixel(double y) const {
    // The y axis is inverted, so higher values sit nearer the top. For yMin −120, yMax 0, bottom
    // 300 and top 100, y = −60 gives 300 − 0.5 × 200 = 200.
    if (yMax == yMin) return bottom;
    return static_cast<int>(std::lround(bottom - (y - yMin) / (yMax - yMin) * (bottom - top)));
}

std::vector<Stroke> annotationStrokes(const Annotation& a, const PlotArea& area) {
    std::vector<Stroke> strokes;
    // The threshold is truncated toward zero before mapping, so −85.7 is drawn at −85.
    const int t = area.yPixel(std::trunc(a.threshold));
    strokes.push_back({area.left, t, area.right, t, a.thresholdColour});

    const int x = (area.left + area.right) / 2;
    const Colour c = a.centreColour;
    if (a.centreLine) {
        strokes.push_back({x, area.top, x, area.bottom, c});
    } else {
        // Without a full centre line, two short V marks are drawn, each from x ± 3 at the edge to
        // x at 8 pixels inside the top and bottom.
        strokes.push_back({x + 3, area.top, x, area.top + 8, c});
        strokes.push_back({x - 3, area.top, x, area.top + 8, c});
        strokes.push_back({x + 3, area.bottom, x, area.bottom - 8, c});
        strokes.push_back({x - 3, area.bottom, x, area.bottom - 8, c});
    }

    if (a.crossHair) {
        const int px = area.xPixel(a.crossHair->x);
        const int py = area.yPixel(a.crossHair->y);
        strokes.push_back({px, area.top, px, area.bottom, a.crossHair->colour});
        strokes.push_back({area.left, py, area.right, py, a.crossHair->colour});
    }
    return strokes;
}

void HorizontalZoom::setBase(double min, double max) {
    baseMin_ = min_ = min;
    baseMax_ = max_ = max;
}

void HorizontalZoom::zoomPercent(int percent) {
    if (percent <= 0) return;
    const double centre = (min_ + max_) / 2;
    // The span is scaled by 100/percent around the centre. For example, 0..100 at 200 percent
    // gives centre 50 and half 25, so 25..75. A percent of zero or less is ignored.
    const double half = (max_ - min_) / 2 * 100.0 / percent;
    min_ = centre - half;
    max_ = centre + half;
}

void HorizontalZoom::zoomTo(double min, double max) {
    // Reversed bounds are swapped. An empty range is ignored, so xPixel never divides by zero
    // through it.
    if (max < min) std::swap(min, max);
    if (max == min) return;
    min_ = min;
    max_ = max;
}

void HorizontalZoom::pan(double delta) {
    min_ += delta;
    max_ += delta;
}

void HorizontalZoom::undo() {
    // Undo returns to the base range from setBase, not to the previous zoom step.
    min_ = baseMin_;
    max_ = baseMax_;
}

Text levelText(double level) {
    char buf[64];
    // Four decimals, then trailing zeros and a bare point are trimmed. −70.5 becomes "−70.5000"
    // and then "−70.5". −70 becomes "−70". A tiny negative such as −0.00001 becomes "−0" and then
    // "0".
    std::snprintf(buf, sizeof buf, "%.4f", level);
    std::string s(buf);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return fromUtf8(s);
}

}  // namespace zq2
