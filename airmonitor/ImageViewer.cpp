#include "airmonitor/ImageViewer.h"

#include <filesystem>

namespace zq2 {

void ImageViewer::open() {
    view_.showAtSize(kImageViewerWidth, kImageViewerHeight);
}

void ImageViewer::openPicture() {
    // The dialog starts in the folder of the last graph file; the choice is not remembered.
    const std::optional<std::string> path =
        view_.askPicturePath(kImageFileFilter, state_.LastFilePath);
    if (path) openFile(*path);
}

bool ImageViewer::openFile(const std::string& path) {
    std::string error;
    if (!view_.loadPicture(path, error)) {
        // The picture and caption shown before stay; the viewer stays open.
        platform_.beep();
        platform_.messageBox(kPictureLoadError + fromUtf8(error));
        return false;
    }
    hasPicture_ = true;
    view_.setCaption(fromUtf8(std::filesystem::path(path).filename().string()));
    return true;
}

void ImageViewer::copy() {
    if (hasPicture_) view_.copyPicture();
}

void ImageViewer::exit() {
    view_.closeWindow();
}

void ImageViewer::closed() {
    // The next opening starts with an empty picture area.
    view_.releasePicture();
    hasPicture_ = false;
    view_.setCaption(kImageViewerCaption);
}

}  // namespace zq2
