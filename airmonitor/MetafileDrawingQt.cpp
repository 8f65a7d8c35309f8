/*
 * Loads EMF and WMF files for display. sniff recognises the kind from the header bytes. read plays
 * every record once into a MetaDc with no painter, which checks the file and yields the picture's
 * frame and pixel size. render then replays the stored bytes onto a real painter each time it is
 * called, and toImage uses render on a white bitmap.
 */
#include "airmonitor/MetafileDrawingQt.h"

#include <QPainter>
#include <cmath>
#include <cstring>

#include "airmonitor/MetaDcQt.h"
#include "airmonitor/MetaPlayersQt.h"

namespace zq2 {

namespace {

// Reads past the end give a zero value instead of touching memory beyond bytes, so sniff fails
// quietly on short input.
template <typename T>
T at(const QByteArray& bytes, int offset) {
    T v{};
    if (offset + static_cast<int>(sizeof v) <= bytes.size())
        std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

bool play(MetafileDrawing::Kind kind, const QByteArray& bytes, MetaDc& dc, QString& error) {
    return kind == MetafileDrawing::Kind::Emf ? playEmf(bytes, dc, error)
                                              : playWmf(bytes, dc, error);
}

MetaDc::Mapping mappingOf(MetafileDrawing::Kind kind) {
    return kind == MetafileDrawing::Kind::Emf ? MetaDc::Mapping::Device : MetaDc::Mapping::Window;
}

}  // namespace

std::optional<MetafileDrawing::Kind> MetafileDrawing::sniff(const QByteArray& bytes) {
    // EMF is recognised by a header record of type 1 whose signature field at offset 40 matches.
    if (at<std::uint32_t>(bytes, 0) == 1 && at<std::uint32_t>(bytes, 40) == 0x464D4520)
        return Kind::Emf;
    const auto type = at<std::uint16_t>(bytes, 0);
    // WMF is recognised either by the placeable header's key, or by a plain header of type 1 or 2
    // whose header size is 9 16-bit words.
    if (at<std::uint32_t>(bytes, 0) == 0x9AC6CDD7 ||
        ((type == 1 || type == 2) && at<std::uint16_t>(bytes, 2) == 9))
        return Kind::Wmf;
    return std::nullopt;
}

std::optional<MetafileDrawing> MetafileDrawing::read(const QByteArray& bytes, Kind kind,
                                                     QString& error) {
    // The first pass draws nothing: it checks every record and finds the picture's frame.
    MetaDc check(nullptr, QRectF(0, 0, 1, 1), mappingOf(kind));
    if (!play(kind, bytes, check, error)) return std::nullopt;
    QRectF frame = check.frame();
    // For EMF, the frame found in device units is used directly as the pixel size.
    QSizeF pixels = frame.size();
    if (kind == Kind::Wmf) {
        if (check.unitsPerInch() > 0) {
            // The units per inch scale the frame to 96 dpi: a 2880-unit-wide frame at 1440 units
            // per inch gives 192 px.
            pixels *= 96.0 / check.unitsPerInch();
        } else if (check.firstWindow()) {
            // Without units per inch, the first window the file sets is taken as the frame, one
            // unit per pixel.
            frame = check.firstWindow()->normalized();
            pixels = frame.size();
        } else {
            error = QStringLiteral("the picture gives no size");
            return std::nullopt;
        }
    }
    MetafileDrawing picture(bytes, kind);
    picture.frame_[0] = frame.x();
    picture.frame_[1] = frame.y();
    picture.frame_[2] = frame.width();
    picture.frame_[3] = frame.height();
    // The size is kept between 1 and 16384 pixels on each side.
    picture.size_ = QSize(std::clamp(static_cast<int>(std::lround(pixels.width())), 1, 16384),
                          std::clamp(static_cast<int>(std::lround(pixels.height())), 1, 16384));
    return picture;
}

void MetafileDrawing::render(QPainter& painter, const QRectF& target) const {
    // Whatever state the MetaDc sets on the painter is undone by restore, so the caller's pen,
    // brush and transform survive.
    painter.save();
    MetaDc dc(&painter, target, mappingOf(kind_));
    // Uses the frame from the first pass, so each render maps the same picture area onto target.
    dc.setFrame(QRectF(frame_[0], frame_[1], frame_[2], frame_[3]));
    QString ignored;  // the file was checked whole when it was read
    play(kind_, bytes_, dc, ignored);
    painter.restore();
}

QImage MetafileDrawing::toImage(const QSize& size) const {
    QImage image(size, QImage::Format_RGB32);
    // The background is white, so areas the records leave unpainted show as white, not as
    // undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

}  // namespace zq2
