/*
 * A QPaintDevice whose paint engine records drawing calls as shapes in picture_, not pixels. It
 * reports a fixed 96 dpi, 24-bit device of the given size. recordChart renders a Qwt plot through
 * it and returns the recorded picture.
 */
#include "airmonitor/MetafileDeviceQt.h"

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <QPainter>

#include "airmonitor/MetafileEngineQt.h"

namespace zq2 {

namespace {
constexpr int kDpi = 96;
}

// picture_ is declared before engine_, so it exists when the engine takes it. The engine is also
// destroyed first.
MetafileDevice::MetafileDevice(QSize size) : engine_(std::make_unique<MetafileEngine>(picture_)) {
    picture_.size = size;
}

MetafileDevice::~MetafileDevice() = default;

QPaintEngine* MetafileDevice::paintEngine() const {
    return engine_.get();
}

int MetafileDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return picture_.size.width();
        case PdmHeight:
            return picture_.size.height();
        case PdmWidthMM:
            // Converts pixels to millimetres at 96 dpi (25.4 mm per 96 px): 960 px gives 254 mm.
            return picture_.size.width() * 254 / (kDpi * 10);
        case PdmHeightMM:
            return picture_.size.height() * 254 / (kDpi * 10);
        case PdmNumColors:
            // 2^24 colours, matching the 24-bit depth.
            return 0x1000000;
        case PdmDepth:
            return 24;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

MetafilePicture recordChart(QwtPlot* plot) {
    MetafileDevice device(plot->size());
    {
        // The inner scope ends the painter before picture() is copied out, so every call has
        // reached the engine.
        QPainter painter(&device);
        QwtPlotRenderer().render(plot, &painter, QRectF(QPointF(0, 0), plot->size()));
    }
    return device.picture();
}

}  // namespace zq2
