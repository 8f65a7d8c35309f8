// The "Option" window through the real program: Ctrl+O, a swatch click answered in the
// colour dialog, the graphs recoloured at once, "初期値", and "設定の保存" into the file.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QColorDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "airmonitor/FrequencyPage.h"
#include "airmonitor/OptionsDialog.h"
#include "airmonitor/SpectrumChartWidget.h"
#include "app/CautionWindow.h"
#include "app/MainWindow.h"
#include "app/ProgramGui.h"
#include "gui/GuiApp.h"
#include "gui/ModalAnswers.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

class OptionsGuiTest : public ::testing::Test {
protected:
    // The settings file is written before the program starts, so it loads destination Japan and
    // c1Main = 255.
    OptionsGuiTest() {
        guiApplication();
        std::ofstream(dir.file("zq2eval.ini"))
            << "[Information]\ndestination=Japan\n[Graph color]\nc1Main=255\n";
        program = std::make_unique<Program>();
        program->attach(guiApplication());
        program->start(dir.file("zq2eval"));
        // Closing the caution window and enabling the main window lets the Ctrl+O key press reach
        // the main window.
        program->caution->close();
        program->window->setEnabled(true);
    }
    // Clears the idle pass and the error handler on the shared application, so later tests do not
    // run them.
    ~OptionsGuiTest() override {
        guiApplication().setIdlePass(nullptr, nullptr);
        guiApplication().onUnhandledError = nullptr;
    }
    OptionsDialog& options() { return *program->optionsWindow; }
    std::size_t swatchOf(const IntegerKey& key) {
        // Returns the index of the swatch whose key matches, or 0 when none does.
        for (std::size_t i = 0; i < kSwatches.size(); ++i)
            if (kSwatches[i].key->key == key.key) return i;
        return 0;
    }

    TempDir dir;
    std::unique_ptr<Program> program;
};

TEST_F(OptionsGuiTest, CtrlOOpensTheWindowWhoseSwatchesRecolourAndSave) {
    QApplication::setActiveWindow(program->window.get());
    QTest::keyClick(program->window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(options().isVisible());
    EXPECT_EQ(options().windowTitle(), QStringLiteral("Option"));
    EXPECT_EQ(program->graphColours.c1Main, 255u) << "255 is red";
    EXPECT_TRUE(options().swatch(swatchOf(setting::c1Main))->styleSheet().contains("#ff0000"));

    // The answer is queued before the click because the click opens the modal colour dialog. The
    // dialog then answers with green, 0x00FF00.
    answerColourDialog(QColor(0, 255, 0));
    QTest::mouseClick(options().swatch(swatchOf(setting::c1Over)), Qt::LeftButton);
    EXPECT_EQ(program->graphColours.c1Over, 0x00FF00u);
    // Resetting the Frequency group restores its defaults, and the chart's level colour follows at
    // once.
    QTest::mouseClick(options().resetButton(SwatchGroup::Frequency), Qt::LeftButton);
    EXPECT_EQ(program->graphColours.c1Main, 15780518u);
    EXPECT_EQ(program->graphColours.c1Peak, 12632256u);
    FrequencyPage& page = *program->frequencyPage;
    EXPECT_EQ(page.chart()->levelColour(20), qColour(15780518)) << "the bars recoloured at once";

    // The clipboard choice with id 2 must be stored as ClipBoardImageType = 2 when saved.
    options().clipboardGroup()->button(2)->click();
    QTest::mouseClick(options().saveButton(), Qt::LeftButton);
    EXPECT_FALSE(options().isVisible());
    IniFile ini = readSettingsFile(dir.file("zq2eval.ini"));
    EXPECT_EQ(read(ini, setting::c1Main), 15780518);
    EXPECT_EQ(read(ini, setting::c1Peak), 12632256);
    EXPECT_EQ(read(ini, setting::ClipBoardImageType), 2);
    // An entry the dialog does not handle must survive the save unchanged.
    EXPECT_EQ(ini.readString(u"Information", u"destination", u""), u"Japan");
}

}  // namespace
}  // namespace zq2::test
