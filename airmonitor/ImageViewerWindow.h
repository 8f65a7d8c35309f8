#pragma once
// The image viewer's window: a sizeable tool window that stays on top of the main window,
// a tool bar (exit, open, copy) and the picture below it, centred and scaled to fit.

#include <QWidget>
#include <memory>

#include "airmonitor/ImageViewer.h"

class QAction;
class QToolBar;
class QToolButton;

namespace zq2 {

class MetafileDrawing;
class PictureAreaWidget;

class ImageViewerWindow : public QWidget, public ImageViewerView {
    Q_OBJECT
public:
    explicit ImageViewerWindow(QWidget* mainWindow);
    ~ImageViewerWindow() override;
    void bind(ImageViewer* viewer) { viewer_ = viewer; }

    QToolButton* exitButton() const { return exitButton_; }
    QToolButton* openButton() const { return openButton_; }
    QToolButton* copyButton() const { return copyButton_; }
    PictureAreaWidget* pictureArea() const { return area_; }
    QAction* copyItem() const { return copyItem_; }

    // ImageViewerView
    void showAtSize(int width, int height) override;
    void setCaption(const Text& caption) override;
    std::optional<std::string> askPicturePath(const Text& filter,
                                              const std::string& folder) override;
    bool loadPicture(const std::string& path, std::string& error) override;
    void releasePicture() override;
    void copyPicture() override;
    void closeWindow() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* addButton(QToolBar* bar, QAction* action);

    ImageViewer* viewer_ = nullptr;
    QToolButton* exitButton_ = nullptr;
    QToolButton* openButton_ = nullptr;
    QToolButton* copyButton_ = nullptr;
    QAction* copyItem_ = nullptr;
    PictureAreaWidget* area_ = nullptr;
};

}  // namespace zq2
