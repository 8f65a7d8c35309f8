#pragma once
// The toolkit's side of the picture save, clipboard copy and printing: the chooser and
// file dialogs, the chart rendered into a bitmap, a vector picture or onto a printer.

#include <functional>

#include "airmonitor/GraphExport.h"

class QPrinter;
class QWidget;
class QwtPlot;

namespace zq2 {

class ImageTypeDialog;

// Puts the chart on the printer's page(s).
void printChart(QwtPlot* plot, QPrinter& printer);

class GraphExportQt : public GraphExportView {
public:
    GraphExportQt(QWidget* window, ImageTypeDialog* chooser, std::function<AirPage()> activePage,
                  std::function<QwtPlot*(AirPage)> chart, std::function<void()> repaint)
        : window_(window),
          chooser_(chooser),
          activePage_(std::move(activePage)),
          chart_(std::move(chart)),
          repaint_(std::move(repaint)) {}

    AirPage activeAirPage() const override { return activePage_(); }
    PictureType askPictureType() override;
    std::optional<std::string> askPicturePath(const PictureFormat& format,
                                              const std::string& proposed) override;
    bool writePicture(AirPage graph, PictureType type, const std::string& path,
                      std::string& error) override;
    void copyPicture(AirPage graph, int clipboardType) override;
    void print(AirPage graph) override;
    void repaintGraphs() override { repaint_(); }

private:
    QWidget* window_;
    ImageTypeDialog* chooser_;
    std::function<AirPage()> activePage_;
    std::function<QwtPlot*(AirPage)> chart_;
    std::function<void()> repaint_;
};

}  // namespace zq2
