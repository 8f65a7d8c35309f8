/*
 * Checks reading the version record from an ELF file, including the program's own executable.
 * Checks the parsing of a hand-built record under its translation pair and the errors for files
 * without one. Checks that VersionBox takes its texts from a settings file and sends the link text
 * to a recording opener.
 */
#include "utils/VersionBox.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace zq2 {
namespace {

using test::TempDir;
using test::writeBytes;

// Records each address in order instead of opening it, so the test can see what linkClicked sent.
struct RecordingOpener : AddressOpener {
    void openAddress(const Text& address) override { opened.push_back(address); }
    std::vector<Text> opened;
};

TEST(VersionInfo, TheProgramsOwnRecordGivesTheProjectVersion) {
    const VersionResult r = ReadExeVersionData("/proc/self/exe");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.translation, "041104b0");
    EXPECT_EQ(r.data.FileVersion, fromUtf8(ZQ2_VERSION));
    EXPECT_EQ(r.data.ProductName, u"zq2eval");
    EXPECT_EQ(r.data.LegalCopyright, u"") << "a field the record lacks stays empty";
}

TEST(VersionInfo, FieldsAreQueriedUnderTheTranslationPair) {
    EXPECT_EQ(translationText(0x0411, 0x04B0), "041104b0");
    using namespace std::string_literals;
    // The s literal keeps the embedded NULs that separate the entries; a plain C string would end
    // at the first one.
    const std::string record =
        "\\VarFileInfo\\Translation=0409,04E4\0"
        "\\StringFileInfo\\041104b0\\FileVersion=wrong\0"
        "\\StringFileInfo\\040904e4\\FileVersion=2.5\0"
        "\\StringFileInfo\\040904e4\\Comments=\0"s;
    const VersionResult r = parseVersionRecord(record);
    ASSERT_TRUE(r.ok);
    // Translation 0409,04E4 is queried in lower case as 040904e4, so the 041104b0 entry "wrong" is
    // never read. Comments= gives an empty value.
    EXPECT_EQ(r.translation, "040904e4");
    EXPECT_EQ(r.data.FileVersion, u"2.5");
    // A record with no Translation entry fails.
    EXPECT_FALSE(parseVersionRecord("\\StringFileInfo\\041104b0\\FileVersion=1\0"s).ok);
}

TEST(VersionInfo, FilesWithoutARecordSayWhy) {
    TempDir dir;
    writeBytes(dir.file("text"), "not a program");
    // Covers a non-ELF file, a file that cannot be opened and an executable without the section;
    // each error must name the path.
    for (const std::string& path :
         {dir.file("text"), dir.file("missing"), std::string("/bin/sh")}) {
        const VersionResult r = ReadExeVersionData(path);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
}

TEST(VersionBox, TextsComeFromTheSettingsFileWithTheirDefaults) {
    TempDir dir;
    const std::string ini = dir.file("zq2eval.ini");
    writeBytes(ini, "[HelpResource]\nHelpLabel1=ZQ-2\nHelpLabel8=(c) nobody\nHelpImage1=a.png\n");
    RecordingOpener opener;
    VersionBox box(ini, "/proc/self/exe", opener);
    EXPECT_EQ(box.texts().label1, u"ZQ-2");
    EXPECT_EQ(box.texts().label2, u"Error !!");
    EXPECT_EQ(box.texts().label8, u"(c) nobody");
    EXPECT_EQ(box.texts().image, u"a.png");
    EXPECT_EQ(box.texts().url, u"ini file error");
    EXPECT_EQ(box.texts().versionLine, u"Ver. " + fromUtf8(ZQ2_VERSION));
    EXPECT_EQ(box.translation(), "041104b0");
    // The link opens its text even when that text is the "ini file error" default.
    box.linkClicked();
    EXPECT_EQ(opener.opened, std::vector<Text>{u"ini file error"});
}

}  // namespace
}  // namespace zq2
