#pragma once
// A paint device that records what is painted on it as metafile shapes (see
// MetafilePicture) instead of pixels, at 96 dots per inch.

#include <QPaintDevice>
#include <QSize>
#include <memory>

#include "airmonitor/MetafilePicture.h"

class QwtPlot;

namespace zq2 {

class MetafileEngine;

class MetafileDevice : public QPaintDevice {
public:
    explicit MetafileDevice(QSize size);
    ~MetafileDevice() override;

    QPaintEngine* paintEngine() const override;
    const MetafilePicture& picture() const { return picture_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    MetafilePicture picture_;
    std::unique_ptr<MetafileEngine> engine_;
};

// The chart with its titles and scales as metafile shapes at its screen size.
MetafilePicture recordChart(QwtPlot* plot);

}  // namespace zq2
