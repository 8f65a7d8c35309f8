#pragma once
// What is drawn over a graph after every repaint (threshold line, centre mark,
// analysis cross-hair), the horizontal zoom, the menu's display options and the
// level text of read-outs.

#include <optional>
#include <vector>

#include "airmonitor/GraphColors.h"
#include "base/Text.h"

namespace zq2 {

// The plot area in pixels and the axis ranges it shows (both axes linear).
struct PlotArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double xMin = 0;
    double xMax = 1;
    double yMin = -140;
    double yMax = -60;
    int xPixel(double x) const;
    int yPixel(double y) const;
};

struct Stroke {
    int x1, y1, x2, y2;
    Colour colour;
    bool operator==(const Stroke&) const = default;
};

struct Annotation {
    double threshold = -100;  // the slider's value; the line is drawn at its whole part
    Colour thresholdColour = 0;
    bool centreLine = true;  // a full vertical line, else two arrowheads
    Colour centreColour = 0;
    struct Point {
        double x, y;
        Colour colour;
    };
    std::optional<Point> crossHair;
};

// Pixel strokes in drawing order: threshold line, centre mark, cross-hair.
std::vector<Stroke> annotationStrokes(const Annotation& annotation, const PlotArea& area);

// Ticks of the graph pop-up menu that change what the graphs show.
struct GraphOptions {
    bool centreLine = true;    // "ｾﾝﾀｰﾗｲﾝ表示"
    bool analysisLine = true;  // "ｱﾅﾗｲｽﾞﾗｲﾝ表示"
    bool threeD = false;       // "3D" / "ﾉｰﾏﾙ"
    bool ledBar = true;        // "LED" / "ﾎﾟｲﾝﾄ": style of the frequency progress bar
};

// The horizontal range of a zoomable graph: zoom about the centre, undo to the base.
class HorizontalZoom {
public:
    void setBase(double min, double max);
    // 125 shows 100/125 of the current width, 75 shows 100/75 of it.
    void zoomPercent(int percent);
    void zoomTo(double min, double max);  // a range picked with the mouse
    void pan(double delta);
    void undo();
    double min() const { return min_; }
    double max() const { return max_; }
    double baseMin() const { return baseMin_; }
    double baseMax() const { return baseMax_; }
    bool zoomed() const { return min_ != baseMin_ || max_ != baseMax_; }

private:
    double baseMin_ = 0, baseMax_ = 1, min_ = 0, max_ = 1;
};

// A level rounded to four decimals without trailing zeros ("-87", "-87.5").
Text levelText(double level);

}  // namespace zq2
