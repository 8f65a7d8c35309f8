// The options window's colours: start-up defaults, a swatch click, the two resets,
// and "設定の保存" surviving a restart.

#include "airmonitor/DisplayOptions.h"

#include <gtest/gtest.h>

#include <map>

#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

// askColour returns the preset answer. An empty optional stands for a cancelled colour dialog.
struct FakeOptionsView : DisplayOptionsView {
    void showSwatch(std::size_t i, Colour c) override { swatches[i] = c; }
    void showClipboardType(int t) override { type = t; }
    std::optional<Colour> askColour(Colour) override { return answer; }
    void closeWindow() override { ++closes; }
    std::map<std::size_t, Colour> swatches;
    int type = -1;
    std::optional<Colour> answer;
    int closes = 0;
};

// Counts graph re-applications and keeps the last screen colour pair, so a test can tell whether a
// change reached the targets.
struct FakeTargets : ColourTargets {
    void applyScreenColours(Colour f, Colour b) override { screen = {f, b}; }
    void applyGraphColours() override { ++graphs; }
    std::pair<Colour, Colour> screen{};
    int graphs = 0;
};

// Finds a swatch by comparing setting key names in a linear search. It returns kSwatches.size(),
// one past the last index, when no swatch uses the key.
std::size_t swatchOf(const IntegerKey& key) {
    for (std::size_t i = 0; i < kSwatches.size(); ++i)
        if (kSwatches[i].key->key == key.key) return i;
    return kSwatches.size();
}

class DisplayOptionsTest : public ::testing::Test {
protected:
    // The view is attached before any test runs, so loads and clicks are echoed into view.swatches
    // from the first call.
    DisplayOptionsTest() { options.setView(&view); }
    FakePlatform platform;
    GraphColors colours;
    FakeTargets targets;
    FakeOptionsView view;
    // Declared after platform, colours and targets so the references it takes are to objects that
    // already exist.
    DisplayOptions options{platform, colours, targets};
    TempDir dir;
};

TEST_F(DisplayOptionsTest, SettingsWithoutColourSectionsGiveTheStartUpDefaults) {
    // Only a graph-setting section is present, so every colour falls back to its key's default and
    // the clipboard type comes from the file.
    options.load(IniFile::parse("[Graph setting]\nClipBoardImageType=1\n"));
    for (std::size_t i = 0; i < kSwatches.size(); ++i) {
        EXPECT_EQ(options.colour(i), static_cast<Colour>(kSwatches[i].key->defaultValue))
            << toUtf8(kSwatches[i].key->key);
        EXPECT_EQ(view.swatches[i], options.colour(i));
    }
    // These start-up defaults differ from the reset values checked in the reset test; c1Peak
    // resets to 12632256, not to this value.
    EXPECT_EQ(colours.c1Peak, 8421504u);
    EXPECT_EQ(colours.c1Start, 12897490u);
    EXPECT_EQ(view.type, ClipboardWmf);
    // Screen colours are pushed once on load and the graphs are re-applied exactly once.
    EXPECT_EQ(targets.screen, std::make_pair(Colour(16777215), Colour(8388608)));
    EXPECT_EQ(targets.graphs, 1);
}

TEST_F(DisplayOptionsTest, ColourValueHasRedInTheLowByte) {
    // 255 is 0x0000FF and 16711680 is 0xFF0000. With red in the low byte, the first reads as pure
    // red and the second as pure blue.
    options.load(IniFile::parse("[Graph color]\nc1Main=255\nc2Point=16711680\n"));
    EXPECT_EQ(redOf(colours.c1Main), 255);
    EXPECT_EQ(greenOf(colours.c1Main), 0);
    EXPECT_EQ(blueOf(colours.c1Main), 0);
    EXPECT_EQ(blueOf(colours.c2Point), 255);
}

// The first click takes 0x00FF00 and re-applies the graphs once. The second, with an empty answer,
// keeps the colour but still re-applies, bringing the count to 2.
TEST_F(DisplayOptionsTest, SwatchStoresTheChosenColourAndCancelStillReapplies) {
    const std::size_t over = swatchOf(setting::c1Over);
    view.answer = 0x00FF00;
    options.swatchClicked(over);
    EXPECT_EQ(colours.c1Over, 0x00FF00u);
    EXPECT_EQ(view.swatches[over], 0x00FF00u);
    EXPECT_EQ(targets.graphs, 1);
    view.answer.reset();
    options.swatchClicked(over);
    EXPECT_EQ(colours.c1Over, 0x00FF00u);
    EXPECT_EQ(targets.graphs, 2) << "a cancelled dialog re-applies all colours";
}

TEST_F(DisplayOptionsTest, ResetRestoresItsGroupsResetValuesOnly) {
    // Every swatch, the screen's included, is first set to 0x123456, so any value that changes
    // afterwards must come from a reset.
    view.answer = 0x123456;
    for (std::size_t i = 0; i < kSwatches.size(); ++i)
        options.swatchClicked(i);
    // Reset values can differ from the start-up defaults. This reset touches only the frequency
    // group: the time group keeps 0x123456 until its own reset, and the screen swatches have no
    // reset.
    options.reset(SwatchGroup::Frequency);
    EXPECT_EQ(colours.c1Peak, 12632256u) << "silver, not the start-up grey";
    EXPECT_EQ(colours.c1Main, 15780518u);
    EXPECT_EQ(colours.c2Main, 0x123456u) << "the time group is untouched";
    EXPECT_EQ(options.colour(swatchOf(setting::Back)), 0x123456u) << "no reset for the screen";
    options.reset(SwatchGroup::Time);
    EXPECT_EQ(colours.c2Point, 16776960u);
    EXPECT_EQ(colours.c2AreaLine, 0u);
    EXPECT_EQ(view.swatches[swatchOf(setting::c2Point)], 16776960u);
}

TEST_F(DisplayOptionsTest, SavedColourSetSurvivesARestart) {
    const std::string ini = dir.file("zq2eval.ini");
    // Existing content with CRLF endings must be kept when the colour sections are written into
    // the same file.
    writeBytes(ini, "[Application]\r\nAppTitle=ZQ\r\n");
    view.answer = 255;
    options.swatchClicked(swatchOf(setting::c2AnaLine));
    options.swatchClicked(swatchOf(setting::Font));
    options.clipboardTypeChosen(ClipboardBmp);
    ASSERT_TRUE(options.save(ini));
    EXPECT_EQ(view.closes, 1);
    const std::string bytes = readBytes(ini);
    EXPECT_NE(bytes.find("AppTitle=ZQ"), std::string::npos) << "other content kept";
    // Back was never clicked, so its default is written as it stands. Font took 255 from the
    // click, and keys follow each other inside their section.
    EXPECT_NE(bytes.find("[ContWin color]\r\nBack=8388608\r\nFont=255\r\n"), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("c2AnaLine=255\r\nc2CenterLine=8421504\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("[Graph setting]\r\nClipBoardImageType=2"), std::string::npos) << bytes;

    // A second DisplayOptions with its own colours and targets stands for a restart. Every swatch
    // and the clipboard type must come back from the file alone.
    GraphColors restarted;
    FakeTargets restartTargets;
    DisplayOptions again(platform, restarted, restartTargets);
    again.load(readSettingsFile(ini));
    for (std::size_t i = 0; i < kSwatches.size(); ++i)
        EXPECT_EQ(again.colour(i), options.colour(i)) << toUtf8(kSwatches[i].key->key);
    EXPECT_EQ(again.clipboardType(), ClipboardBmp);
}

TEST_F(DisplayOptionsTest, SaveIntoAnUnwritableFileSaysSoAndStaysOpen) {
    // The folder does not exist, so the write fails. The failure is reported with one beep and one
    // message, and the window is not closed.
    EXPECT_FALSE(options.save(dir.file("no/such/folder/zq2eval.ini")));
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(view.closes, 0);
}

}  // namespace
}  // namespace zq2::test
