#pragma once
// The viewer's picture: a bitmap or a metafile, drawn centred and scaled proportionally
// to the area (a metafile is drawn at that size, so its lines and text stay sharp).
// A click asks for another picture.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace zq2 {

class MetafileDrawing;

class PictureAreaWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureAreaWidget(QWidget* parent = nullptr);
    ~PictureAreaWidget() override;

    void showBitmap(const QImage& image);
    void showMetafile(std::unique_ptr<MetafileDrawing> picture);
    void clear();
    bool isEmpty() const { return bitmap_.isNull() && !metafile_; }
    const MetafileDrawing* metafile() const { return metafile_.get(); }
    // The picture as a bitmap at its own size.
    QImage bitmap() const;
    // Where the picture is drawn inside the area.
    QRect pictureRect() const;

    std::function<void()> onClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize pictureSize() const;

    QImage bitmap_;
    std::unique_ptr<MetafileDrawing> metafile_;
};

}  // namespace zq2
