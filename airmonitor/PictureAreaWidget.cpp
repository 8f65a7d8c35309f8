/*
 * Shows at most one picture, either a bitmap or a metafile: each show method clears the other, and
 * clear empties both. pictureRect scales the picture's own size to fit the widget, keeping its
 * aspect ratio, and centres it; paintEvent draws into that rectangle. A left-button release inside
 * the widget, or Space or Enter while it has focus, calls onClicked if it is set.
 */
#include "airmonitor/PictureAreaWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "airmonitor/MetafileDrawingQt.h"

namespace zq2 {

PictureAreaWidget::PictureAreaWidget(QWidget* parent) : QWidget(parent) {
    setToolTip(QStringLiteral("Click screen for select image"));
    setAccessibleName(QStringLiteral("Click screen for select image"));
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);  // Ctrl+C and the pop-up menu from the keyboard
}

PictureAreaWidget::~PictureAreaWidget() = default;

void PictureAreaWidget::showBitmap(const QImage& image) {
    metafile_.reset();
    bitmap_ = image;
    update();
}

void PictureAreaWidget::showMetafile(std::unique_ptr<MetafileDrawing> picture) {
    bitmap_ = QImage();
    metafile_ = std::move(picture);
    update();
}

void PictureAreaWidget::clear() {
    bitmap_ = QImage();
    metafile_.reset();
    update();
}

// When a metafile is shown, its size is used instead of the bitmap's.
QSize PictureAreaWidget::pictureSize() const {
    return metafile_ ? metafile_->size() : bitmap_.size();
}

QImage PictureAreaWidget::bitmap() const {
    // A metafile is rendered to a new image at its own size.
    return metafile_ ? metafile_->toImage(metafile_->size()) : bitmap_;
}

QRect PictureAreaWidget::pictureRect() const {
    if (isEmpty()) return QRect();
    // For example, a 400x300 picture in a 200x200 area scales to 200x150 and is placed at (0, 25).
    const QSize fitted = pictureSize().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PictureAreaWidget::paintEvent(QPaintEvent*) {
    if (isEmpty()) return;
    QPainter painter(this);
    const QRect to = pictureRect();
    if (metafile_) {
        painter.fillRect(to, Qt::white);  // a metafile draws on paper
        metafile_->render(painter, to);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(to, bitmap_);
    }
}

void PictureAreaWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Acting on release, and only inside the widget, means a press that is dragged out and
    // released elsewhere does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onClicked)
        onClicked();
}

// From the keyboard, Space or Enter on the picture does what a click does.
void PictureAreaWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && onClicked)
        onClicked();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace zq2
