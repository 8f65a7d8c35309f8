// The image viewer as a person uses it: Ctrl+I from the main window, the open button and
// the file dialog typed into, the picture shown under its name and copied with Ctrl+C, a
// broken file reported, and an empty viewer after closing.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "airmonitor/ImageViewerWindow.h"
#include "airmonitor/PictureAreaWidget.h"
#include "gui/MetafileFixtures.h"
#include "gui/ModalAnswers.h"
#include "gui/SimProgram.h"

namespace zq2::test {
namespace {

// Each test gets its own SimProgram, and every helper reaches the viewer through sim.program, so
// the viewer starts fresh in each test.
class ImageViewerGuiTest : public ::testing::Test {
protected:
    ImageViewerWindow& viewer() { return *sim.program->imageViewerWindow; }
    void pressCtrlI() {
        MainWindow& w = *sim.program->window;
        QApplication::setActiveWindow(&w);
        w.mainPages()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    }
    void open(const std::string& path) {
        // The dialog's answer is set up before the click, because the click is what brings up the
        // file dialog.
        answerFileDialog(QString::fromStdString(path));
        QTest::mouseClick(viewer().openButton(), Qt::LeftButton);
    }
    // The colour the viewer shows where the picture's own point (x, y) of 240 x 120 lands.
    QColor shownAt(int x, int y) {
        // Maps the picture's own coordinates proportionally into the drawn rectangle; with a
        // rectangle of 480 x 240 at (10, 20), the point (25, 30) reads the pixel at (10 +
        // 25*480/240, 20 + 30*240/120) = (60, 80), with integer division truncating.
        PictureAreaWidget* area = viewer().pictureArea();
        const QRect r = area->pictureRect();
        return area->grab().toImage().pixelColor(r.left() + x * r.width() / 240,
                                                 r.top() + y * r.height() / 120);
    }
    SimProgram sim;
};

TEST_F(ImageViewerGuiTest, OpensAPictureCopiesItAndForgetsItWhenClosed) {
    const std::string emf = sim.dir.file("graph.emf");
    writeFixtureEmf(emf);
    pressCtrlI();
    ASSERT_TRUE(viewer().isVisible());
    EXPECT_EQ(viewer().size(), QSize(892, 525));
    EXPECT_EQ(viewer().windowTitle(), QStringLiteral("Air monitor image viewer"));
    EXPECT_TRUE(viewer().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(viewer().pictureArea()->isEmpty());

    open(emf);
    EXPECT_EQ(viewer().windowTitle(), QStringLiteral("graph.emf"));
    // (25, 30) lies in the part of the first red rectangle left of the clip at x = 40, and (160,
    // 80) lies inside the first blue square.
    EXPECT_EQ(shownAt(25, 30), QColor(Qt::red));
    EXPECT_EQ(shownAt(160, 80), QColor(Qt::blue));
    const QRect r = viewer().pictureArea()->pictureRect();
    EXPECT_NEAR(double(r.width()) / r.height(), 2.0, 0.02) << "scaled proportionally";

    // Clearing first means the image and EMF bytes read back can only come from this Ctrl+C.
    QApplication::clipboard()->clear();
    QApplication::setActiveWindow(&viewer());
    viewer().pictureArea()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The copied bitmap keeps the picture's own 240 x 120 size rather than the scaled size on
    // screen, and the EMF format carries the file's bytes unchanged.
    EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).size(), QSize(240, 120));
    QFile file(QString::fromStdString(emf));
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(copied->data(QStringLiteral("image/x-emf")), file.readAll());

    QTest::mouseClick(viewer().exitButton(), Qt::LeftButton);
    EXPECT_FALSE(viewer().isVisible());
    pressCtrlI();
    EXPECT_TRUE(viewer().isVisible());
    EXPECT_TRUE(viewer().pictureArea()->isEmpty()) << "closing released the picture";
    EXPECT_EQ(viewer().windowTitle(), QStringLiteral("Air monitor image viewer"));
}

TEST_F(ImageViewerGuiTest, BrokenPictureIsReportedAndTheViewerStaysOpen) {
    const std::string wmf = sim.dir.file("chart.wmf");
    writeFixtureWmf(wmf);
    const std::string broken = sim.dir.file("broken.wmf");
    std::ofstream(broken) << "this is no picture";
    pressCtrlI();
    open(wmf);
    ASSERT_EQ(viewer().windowTitle(), QStringLiteral("chart.wmf"));

    QString message;
    // The message box answer is armed before the open that raises it, and its text lands in
    // message.
    answerMessageBox(&message);
    open(broken);
    EXPECT_TRUE(message.startsWith(QStringLiteral("画像ﾌｧｲﾙを読み込めません。")))
        << message.toStdString();
    EXPECT_TRUE(viewer().isVisible());
    EXPECT_EQ(viewer().windowTitle(), QStringLiteral("chart.wmf")) << "what was shown stays";
    // The red point from the WMF is still drawn after the failed load.
    EXPECT_EQ(shownAt(25, 30), QColor(Qt::red));
}

TEST_F(ImageViewerGuiTest, BitmapOpensByClickingThePicture) {
    const QString bmp = QString::fromStdString(sim.dir.file("spectrum.bmp"));
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(bmp, "BMP");
    pressCtrlI();
    answerFileDialog(bmp);
    // Clicking the picture area itself brings up the file dialog, the same as the open button.
    QTest::mouseClick(viewer().pictureArea(), Qt::LeftButton);
    EXPECT_EQ(viewer().windowTitle(), QStringLiteral("spectrum.bmp"));
    // shownAt always scales by 240 x 120, so (120, 60) is the middle of the shown rectangle
    // whatever the bitmap's 100 x 50 size; the single fill colour makes that point darkCyan.
    EXPECT_EQ(shownAt(120, 60), QColor(Qt::darkCyan));
}

}  // namespace
}  // namespace zq2::test
