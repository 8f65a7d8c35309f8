#include "airmonitor/GraphExportQt.h"

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>

#include "airmonitor/AirMonitor.h"
#include "airmonitor/ImageTypeDialog.h"
#include "base/QtText.h"

namespace zq2 {

namespace {

// The chart as a bitmap at its screen size, annotations included.
QImage renderBitmap(QwtPlot* plot) {
    QImage image(plot->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QwtPlotRenderer().renderTo(plot, image);
    return image;
}

// The chart as a vector picture (SVG), the scalable type the clipboard here carries.
QByteArray renderVector(QwtPlot* plot) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(plot->size());
    svg.setViewBox(QRect(QPoint(0, 0), plot->size()));
    QPainter painter(&svg);
    QwtPlotRenderer().render(plot, &painter, QRectF(QPointF(0, 0), plot->size()));
    painter.end();
    return bytes;
}

}  // namespace

PictureType GraphExportQt::askPictureType() {
    return chooser_->choose();
}

std::optional<std::string> GraphExportQt::askPicturePath(const PictureFormat& format,
                                                         const std::string& proposed) {
    const QString path =
        QFileDialog::getSaveFileName(window_, qs(format.title), QString::fromStdString(proposed),
                                     qs(format.filter).section(QLatin1Char('|'), 0, 0));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

bool GraphExportQt::writePicture(AirPage graph, PictureType type, const std::string& path,
                                 std::string& error) {
    QwtPlot* plot = chart_(graph);
    const QString file = QString::fromStdString(path);
    if (type == PictureType::Emf || type == PictureType::Wmf) {
        error = "Metafile pictures are not available in this build";
        return false;
    }
    const QImage image = renderBitmap(plot);
    const char* format = "BMP";
    if (type == PictureType::Jpeg) {
        // A JPEG save also leaves the bitmap on the clipboard; the file is written from the
        // rendered bitmap itself, never from what the clipboard hands back.
        QApplication::clipboard()->setImage(image);
        format = "JPEG";
    }
    QImageWriter writer(file, format);
    if (!writer.write(image)) {
        error = (writer.errorString() + QStringLiteral(": ") + file).toStdString();
        return false;
    }
    return true;
}

void GraphExportQt::copyPicture(AirPage graph, int clipboardType) {
    QwtPlot* plot = chart_(graph);
    auto* data = new QMimeData;
    data->setImageData(renderBitmap(plot));
    // Metafiles have no clipboard type here: the vector picture stands in for them.
    if (clipboardType != 2) data->setData(QStringLiteral("image/svg+xml"), renderVector(plot));
    QApplication::clipboard()->setMimeData(data);
}

void GraphExportQt::print(AirPage graph) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    printChart(chart_(graph), printer);
}

void printChart(QwtPlot* plot, QPrinter& printer) {
    // The renderer's own page layout: the chart scaled onto the page, keeping its shape.
    QwtPlotRenderer().renderTo(plot, printer);
}

}  // namespace zq2
