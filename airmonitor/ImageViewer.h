#pragma once
// "ｲﾒｰｼﾞﾋﾞｭｰｱ" (Ctrl+I): a stay-on-top window that shows one picture file (EMF, WMF, BMP
// or JPEG) and copies it to the clipboard. The window holds the picture until it closes.

#include <optional>
#include <string>

#include "base/Platform.h"
#include "base/SharedState.h"

namespace zq2 {

inline constexpr char16_t kImageViewerCaption[] = u"Air monitor image viewer";
inline constexpr char16_t kImageFileFilter[] =
    u"Imagefiles (*.emf, *.wmf, *.bmp, *.jpg)|*.emf;*.wmf;*.bmp;*.jpg";
inline constexpr char16_t kPictureLoadError[] = u"画像ﾌｧｲﾙを読み込めません。\n";
inline constexpr int kImageViewerWidth = 892;
inline constexpr int kImageViewerHeight = 525;

class ImageViewerView {
public:
    virtual ~ImageViewerView() = default;
    // Sets the window's size, shows it and brings it to the front.
    virtual void showAtSize(int width, int height) = 0;
    virtual void setCaption(const Text& caption) = 0;
    // The picture-open dialog with an empty file name; nullopt when cancelled.
    virtual std::optional<std::string> askPicturePath(const Text& filter,
                                                      const std::string& folder) = 0;
    // Reads and shows the picture; false with the reason, the shown picture kept.
    virtual bool loadPicture(const std::string& path, std::string& error) = 0;
    virtual void releasePicture() = 0;
    // The shown picture onto the clipboard.
    virtual void copyPicture() = 0;
    virtual void closeWindow() = 0;
};

class ImageViewer {
public:
    ImageViewer(SharedState& state, Platform& platform, ImageViewerView& view)
        : state_(state), platform_(platform), view_(view) {}

    void open();         // "ｲﾒｰｼﾞﾋﾞｭｰｱ" from either menu
    void openPicture();  // open button or a click on the picture
    // The step after the dialog: shows the file under its name; false after a message.
    bool openFile(const std::string& path);
    void copy();  // copy button, pop-up item or Ctrl+C
    void exit();  // exit button
    // The window was closed, by the exit button or otherwise.
    void closed();

    bool hasPicture() const { return hasPicture_; }

private:
    SharedState& state_;
    Platform& platform_;
    ImageViewerView& view_;
    bool hasPicture_ = false;
};

}  // namespace zq2
