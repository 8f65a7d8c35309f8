#pragma once
// An enhanced (EMF) or Windows (WMF) metafile read into memory, checked whole, and drawn
// at any size: its records are played onto a QPainter, so the picture stays sharp.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class QPainter;
class QRectF;

namespace zq2 {

class MetafileDrawing {
public:
    enum class Kind { Emf, Wmf };

    // The kind the bytes begin like, if any.
    static std::optional<Kind> sniff(const QByteArray& bytes);
    // Reads and checks every record; nullopt with the reason when the file is damaged.
    static std::optional<MetafileDrawing> read(const QByteArray& bytes, Kind kind, QString& error);

    Kind kind() const { return kind_; }
    // The picture's own size in pixels.
    QSize size() const { return size_; }
    const QByteArray& bytes() const { return bytes_; }

    // Draws the picture filling `target`.
    void render(QPainter& painter, const QRectF& target) const;
    // The picture on a white bitmap of the given size.
    QImage toImage(const QSize& size) const;

private:
    MetafileDrawing(QByteArray bytes, Kind kind) : bytes_(std::move(bytes)), kind_(kind) {}

    QByteArray bytes_;
    Kind kind_;
    double frame_[4] = {0, 0, 1, 1};  // x, y, width, height as the reader's first pass found
    QSize size_;
};

}  // namespace zq2
