// The image viewer's rules: opening size, the picture-open dialog, a picture that cannot
// be read, copying, and closing that releases the picture.

#include "airmonitor/ImageViewer.h"

#include <gtest/gtest.h>

#include "support/FakePlatform.h"

namespace zq2::test {
namespace {

// Records sizes, captions, dialog arguments, load paths and copies. loadPicture always fills
// `error` but keeps the picture only when `readable` is set, so a failed load leaves the previous
// picture in place.
struct FakeViewerView : ImageViewerView {
    void showAtSize(int w, int h) override { shownAt.push_back({w, h}); }
    void setCaption(const Text& c) override { caption = c; }
    std::optional<std::string> askPicturePath(const Text& f, const std::string& dir) override {
        filter = f;
        folder = dir;
        return answer;
    }
    bool loadPicture(const std::string& path, std::string& error) override {
        loads.push_back(path);
        error = "not a picture";
        if (readable) picture = path;
        return readable;
    }
    void releasePicture() override { picture.clear(); }
    void copyPicture() override { copied.push_back(picture); }
    void closeWindow() override { ++closes; }

    std::vector<std::pair<int, int>> shownAt;
    // Starts at the viewer's default caption so a test can tell whether it was changed.
    Text caption = kImageViewerCaption;
    Text filter;
    std::string folder;
    std::optional<std::string> answer;
    bool readable = true;
    std::string picture;
    std::vector<std::string> loads, copied;
    int closes = 0;
};

class ImageViewerTest : public ::testing::Test {
protected:
    // Gives the picture dialog a known starting folder to check.
    ImageViewerTest() { state.LastFilePath = "/data/graphs/"; }
    SharedState state;
    FakePlatform platform;
    FakeViewerView view;
    // Declared after the objects it takes, so they are built first.
    ImageViewer viewer{state, platform, view};
};

// Each open shows the window at 892x525. openPicture asks for a file with the image filter,
// starting in LastFilePath. It then loads the chosen path and captions the window with the file
// name alone. copy passes on the current picture.
TEST_F(ImageViewerTest, OpensAtItsSizeAndShowsAChosenPictureUnderItsName) {
    viewer.open();
    ASSERT_EQ(view.shownAt.size(), 1u);
    EXPECT_EQ(view.shownAt[0], std::make_pair(892, 525));

    view.answer = "/data/pictures/roof top.emf";
    viewer.openPicture();
    EXPECT_EQ(view.filter, u"Imagefiles (*.emf, *.wmf, *.bmp, *.jpg)|*.emf;*.wmf;*.bmp;*.jpg");
    EXPECT_EQ(view.folder, "/data/graphs/") << "the dialog starts at the last graph folder";
    EXPECT_EQ(view.loads, std::vector<std::string>{"/data/pictures/roof top.emf"});
    EXPECT_EQ(view.caption, u"roof top.emf");
    EXPECT_EQ(state.LastFilePath, "/data/graphs/") << "the choice is not remembered";

    viewer.copy();
    EXPECT_EQ(view.copied, std::vector<std::string>{"/data/pictures/roof top.emf"});

    viewer.open();  // from the menu again: same picture, size set again
    EXPECT_EQ(view.shownAt.size(), 2u);
    EXPECT_EQ(view.picture, "/data/pictures/roof top.emf");
}

// `answer` is empty, so the dialog counts as cancelled and nothing is loaded, captioned or beeped.
TEST_F(ImageViewerTest, CancelledDialogChangesNothing) {
    viewer.openPicture();
    EXPECT_TRUE(view.loads.empty());
    EXPECT_EQ(view.caption, kImageViewerCaption);
    EXPECT_EQ(platform.beeps, 0);
}

// A failed load beeps once and shows the fixed text followed by the loader's error on a new line.
// The earlier picture and its caption stay, and the window is not closed.
TEST_F(ImageViewerTest, UnreadablePictureBeepsAndKeepsWhatWasShown) {
    view.answer = "/p/good.bmp";
    viewer.openPicture();
    view.readable = false;
    view.answer = "/p/broken.wmf";
    viewer.openPicture();
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, Text(u"画像ﾌｧｲﾙを読み込めません。\nnot a picture"));
    EXPECT_EQ(view.caption, u"good.bmp");
    EXPECT_EQ(view.picture, "/p/good.bmp");
    EXPECT_EQ(view.closes, 0) << "the viewer stays open";
}

// exit only asks the window to close. The picture is released in closed(), which also restores the
// default caption and clears hasPicture, so a later copy sends nothing.
TEST_F(ImageViewerTest, ClosingReleasesThePictureSoNothingIsCopied) {
    view.answer = "/p/a.jpg";
    viewer.openPicture();
    viewer.exit();
    EXPECT_EQ(view.closes, 1);
    viewer.closed();  // the window reports its closing
    EXPECT_TRUE(view.picture.empty());
    EXPECT_EQ(view.caption, u"Air monitor image viewer");
    EXPECT_FALSE(viewer.hasPicture());
    viewer.copy();
    EXPECT_TRUE(view.copied.empty()) << "an empty viewer puts nothing on the clipboard";
}

}  // namespace
}  // namespace zq2::test
