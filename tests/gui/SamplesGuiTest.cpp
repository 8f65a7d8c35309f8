// The bulletin board and the file transfer through the real window, offscreen, over
// a scripted port: typed text goes out as a bulletin line on Enter, a chosen JPEG is
// shown and its header packet goes out on the send button.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>

#include "gui/GuiFixture.h"
#include "samples/BulletinPage.h"
#include "samples/FileTransferPage.h"
#include "samples/LedDisplayWidget.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

class SamplesGuiTest : public GuiFixture {
protected:
    SamplesGuiTest() {
        // Shows the main pages and switches to page 1, where the samples sub-pages live.
        window().setControlVisible(Control::MainPages, true);
        focusWindow();
        window().mainPages()->setCurrentIndex(1);
        // A change of sub-tab enters a page: start from the one not under test.
        window().samplesSubPages()->setCurrentIndex(1);
    }
    void enter(SamplesSubPage page) {
        window().samplesSubPages()->setCurrentIndex(static_cast<int>(page));
        // Lets the page-change handlers run before the test goes on.
        QCoreApplication::processEvents();
    }
    TempDir dir;
};

TEST_F(SamplesGuiTest, TypedTextGoesOutOnEnterAndTheFieldEmpties) {
    enter(SamplesSubPage::Bulletin);
    BulletinPage& page = *program->bulletinPage;
    ASSERT_TRUE(page.sendButton()->isEnabled());
    QTest::mouseClick(page.inputField(), Qt::LeftButton);
    // Ctrl+A selects whatever text is already in the field, so the typed "ABC" replaces it.
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("ABC"));
    QTest::mouseClick(page.colourButton(4), Qt::LeftButton);
    // Clicking back into the field after the colour button makes Return go to the input field.
    QTest::mouseClick(page.inputField(), Qt::LeftButton);
    press(Qt::Key_Return);
    runModule(3);
    ASSERT_FALSE(sentLines().empty());
    // The first 11 bytes are the 5-character "@DT06" prefix, 3 control bytes and the typed "ABC".
    EXPECT_EQ(sentLines().back().substr(0, 11), std::string("@DT06\x05\x04\x1E") + "ABC");
    EXPECT_EQ(page.inputField()->text(), QString());
    EXPECT_EQ(page.transmitLed()->accessibleDescription(), QStringLiteral("ABC"));
    EXPECT_EQ(page.transmitLed()->accessibleName(), QStringLiteral("送信ﾃﾞｰﾀ表示"));
}

TEST_F(SamplesGuiTest, FunctionKeysOfTheBulletinMenuWorkFromTheInputField) {
    enter(SamplesSubPage::Bulletin);
    BulletinPage& page = *program->bulletinPage;
    QTest::mouseClick(page.inputField(), Qt::LeftButton);
    type(QStringLiteral("XYZ"));
    press(Qt::Key_F8);
    // F8 is handled while focus stays in the input field.
    EXPECT_EQ(page.inputField()->text(), QString()) << "F8 empties the input line";
    type(QStringLiteral("Hi"));
    press(Qt::Key_F9);
    runModule(3);
    ASSERT_FALSE(sentLines().empty()) << "F9 sends";
    EXPECT_EQ(sentLines().back().substr(5, 5), std::string("\x05\x06\x1E") + "Hi");
}

TEST_F(SamplesGuiTest, ChosenJpegIsShownAndItsHeaderGoesOutOnSend) {
    enter(SamplesSubPage::Bulletin);
    // Entering Bulletin first guarantees that the switch to FileTransfer is a real tab change,
    // since the constructor left sub-tab 1 selected.
    enter(SamplesSubPage::FileTransfer);
    FileTransferPage& page = *program->filePage;
    const std::string jpeg = FileTransferPage::samplePicture(1);
    const std::string path = dir.file("pic.jpg");
    writeBytes(path, jpeg);
    // Replaces the file chooser so the JPEG button gets `path` without a dialog, and checks that
    // it asks for a JPEG.
    page.chooseFile = [&](FileKind kind) -> std::optional<std::string> {
        EXPECT_EQ(kind, FileKind::Jpeg);
        return path;
    };
    QTest::mouseClick(page.jpegButton(), Qt::LeftButton);
    const auto& tx = page.side(FileSide::Transmit);
    EXPECT_EQ(tx.size->text(), QString::number(jpeg.size()));
    EXPECT_FALSE(tx.picture->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(tx.screen->toPlainText().startsWith(QStringLiteral("FFD8")));
    QTest::mouseClick(page.sendButton(), Qt::LeftButton);
    runModule(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.substr(0, 6), "@DT03\x06");
    // For example, a 1000-byte picture gives 1000 / 252 = 3, plus 2, so the bar's maximum is 5.
    EXPECT_EQ(page.progressBar()->maximum(), static_cast<int>(jpeg.size() / 252 + 2));
}

}  // namespace
}  // namespace zq2::test
