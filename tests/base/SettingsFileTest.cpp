/*
 * Tests how settings are read and written through IniFile. Keys are TextKey or IntegerKey values,
 * each with a key name and a defaultValue, and read(ini, key) falls back to that default when the
 * key is absent. The tests cover the defaults for a file holding only the destination, a colour
 * round-trip through a written file, and the real settings file placed beside the built program.
 */
#include "base/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "base/CHPlan.h"
#include "base/IniPath.h"
#include "link/PortSettingsIni.h"
#include "support/TempDir.h"

namespace zq2 {
namespace {

// The input uses CRLF line ends. Only destination is present, so every other key must come back as
// its default.
TEST(SettingsFile, FileWithOnlyTheDestinationGivesEveryDefault) {
    IniFile ini = IniFile::parse("[Information]\r\ndestination=Japan\r\n");
    using Key = std::variant<TextKey, IntegerKey>;
    struct Case {
        Key key;
        std::variant<Text, int> expected;
    };
    namespace s = setting;
    const Case cases[] = {
        {s::FormCaption, u"Error !!"},
        {s::AppTitle, u"Error!!"},
        {s::AppIcon, u"Error !!"},
        {s::RTScontrol, 0},
        {s::CPUpower, 1},
        {s::destination, u"Japan"},
        {s::RemoteAddress, u""},
        {s::PortNumber, u"30704"},
        {s::Font, 16777215},
        {s::Back, 8388608},
        {s::c1Main, 15780518},
        {s::c1Over, 16711680},
        {s::c1Peak, 8421504},
        {s::c1Start, 12897490},
        {s::c1End, 16777215},
        {s::c1ThreLine, 16711680},
        {s::c1AnaLine1, 255},
        {s::c1AnaLine2, 8421376},
        {s::c1CenterLine, 8421504},
        {s::c2Main, 15780518},
        {s::c2Over, 16711680},
        {s::c2Start, 12897490},
        {s::c2End, 16777215},
        {s::c2ThreLine, 16711680},
        {s::c2AnaLine, 255},
        {s::c2CenterLine, 8421504},
        {s::c2Point, 16711680},
        {s::c2AreaLine, 0},
        {s::ClipBoardImageType, 0},
        {s::URL, u"ini file error"},
        {s::HelpImage1, u"Error !!"},
        {s::HelpLabel1, u"Error !!"},
        {s::HelpLabel6, u"Error !!"},
        {s::HelpLabel8, u"Error !!"},
        {s::Port, u"COM1"},
        {s::BaudRate, u"19200"},
        {s::CustomBaudRate, 9600},
        {s::StopBits, u"1"},
        {s::DataBits, u"8"},
        {s::Parity, u"None"},
        {s::FlowControl, u"Hardware"},
    };
    // Dispatch on which key type the case holds. The failure message names the key in UTF-8.
    for (const Case& c : cases) {
        if (auto* text = std::get_if<TextKey>(&c.key))
            EXPECT_EQ(read(ini, *text), std::get<Text>(c.expected)) << toUtf8(text->key);
        else
            EXPECT_EQ(read(ini, std::get<IntegerKey>(c.key)), std::get<int>(c.expected))
                << toUtf8(std::get<IntegerKey>(c.key).key);
    }
    // Every colour key in ColourKeys also falls back to its own default.
    for (const IntegerKey& key : setting::ColourKeys)
        EXPECT_EQ(read(ini, key), key.defaultValue) << toUtf8(key.key);

    SharedState state;
    ModelChooser chooser(state);
    // The destination read from this minimal file gives a three-entry model list.
    EXPECT_EQ(chooser.FillModelList(readStartupSettings(ini).destination).size(), 3u);
}

TEST(SettingsFile, ColourWrittenAs255IsReadBackAs255) {
    test::TempDir dir;
    std::string path = dir.file("zq2eval.ini");
    // writeSettingsFile takes a callback that edits the IniFile before it is saved. The result
    // converts to bool and carries an error text on failure.
    IniResult r = writeSettingsFile(path, [](IniFile& ini) { write(ini, setting::c1Main, 255); });
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(read(readSettingsFile(path), setting::c1Main), 255);
}

TEST(SettingsFile, BuiltProgramFindsItsShippedSettingsFile) {
    SharedState state;
    // ZQ2_BINARY_DIR is defined by the build. A default ConfigHome and the default writability
    // check are expected to pick the file beside the program.
    initSettingsPaths(state, ZQ2_BINARY_DIR "/zq2eval", ConfigHome{});
    ASSERT_EQ(state.IniPath, ZQ2_BINARY_DIR "/zq2eval.ini");
    ASSERT_TRUE(std::filesystem::exists(state.IniPath));

    IniFile ini = readSettingsFile(state.IniPath);
    StartupSettings startup = readStartupSettings(ini);
    EXPECT_EQ(startup.destination, u"Japan");
    EXPECT_EQ(startup.RTScontrol, 0);
    EXPECT_EQ(startup.CPUpower, 1);
    // These keys differ from their error defaults, which shows the shipped file really sets them.
    EXPECT_NE(startup.FormCaption, setting::FormCaption.defaultValue);
    EXPECT_NE(read(ini, setting::URL), setting::URL.defaultValue);
    // Picture names are relative. LastFilePath ends in a slash, so plain concatenation gives the
    // full path.
    for (const TextKey& picture : {setting::AppIcon, setting::HelpImage1})
        EXPECT_TRUE(std::filesystem::exists(state.LastFilePath + toUtf8(read(ini, picture))));
    for (const TextKey& label :
         {setting::HelpLabel1, setting::HelpLabel2, setting::HelpLabel3, setting::HelpLabel4,
          setting::HelpLabel5, setting::HelpLabel6, setting::HelpLabel8})
        EXPECT_NE(read(ini, label), label.defaultValue) << toUtf8(label.key);
    // From default PortSettings, the shipped file changes only the port, to SIM1.
    EXPECT_EQ(loadPortSettings(ini, PortSettings{}), PortSettings{.port = "SIM1"});
}

}  // namespace
}  // namespace zq2
