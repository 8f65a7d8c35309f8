/*
 * Tests IniFile's parsing, its lookup that ignores case, integer reading and writes that change
 * only the lines they must, all in memory. It then tests readSettingsFile and writeSettingsFile in
 * a temporary folder. parse keeps the original bytes, so bytes() returns them unchanged until a
 * write edits the lines it needs. On disk, a failed write must leave the old file and its folder
 * as they were.
 */
#include "base/IniFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "support/TempDir.h"

namespace zq2 {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// CP932 bytes: 表示 (second byte '\'), 評価 (second byte ']'), ﾃｽﾄ, ①, and ED40, a
// character whose CP932 code does not survive a round trip through Unicode.
const std::string kSjisValue = "\x95\x5c\x8e\xa6\x95\x5d\x89\xbf\xc3\xbd\xc4\x87\x40\xed\x40";
const Text kSjisText = u"表示評価ﾃｽﾄ①\u7E8A";

// For every case, parse followed by bytes() gives back the input exactly. This includes empty
// input (taken as UTF-8), a missing final line end, junk lines, a BOM, and CP932 bytes that form
// no character.
TEST(IniFile, UnchangedFileIsWrittenBackByteForByte) {
    struct Case {
        const char* what;
        std::string bytes;
        IniEncoding encoding;
    };
    const Case cases[] = {
        {"empty", "", IniEncoding::Utf8},
        {"LF", "; note\n[A]\nk=v\n\n[B]\nx = 1 \n", IniEncoding::Utf8},
        {"CRLF, no final line end", "[A]\r\nk=v\r\nlast=1", IniEncoding::Utf8},
        {"mixed ends, junk lines", "junk\n[A\r\n=x\n[A]\nk=v\r\n\r\n", IniEncoding::Utf8},
        {"BOM", "\xEF\xBB\xBF[A]\nk=表示\n", IniEncoding::Utf8Bom},
        {"CP932", "[A]\r\nk=" + kSjisValue + "\r\n", IniEncoding::Cp932},
        {"CP932 with bytes that are no character", "[A]\nk=\x81\x20\xa0\xff\n", IniEncoding::Cp932},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::parse(c.bytes);
        EXPECT_EQ(ini.encoding(), c.encoding) << c.what;
        EXPECT_EQ(ini.bytes(), c.bytes) << c.what;
    }
}

// Names match without regard to case, and spaces around a key and its value are trimmed: "  C1Main
// = 42 " reads 42. Lines starting with ';' are comments. Keys before the first section are not
// found under an empty section name.
TEST(IniFile, ReadsNamesWithoutRegardToCase) {
    IniFile ini = IniFile::parse(
        "top=outside any section\n[Graph Color]\n  C1Main = 42 \n; c1Over=1\nc1main=7\n"
        "[\x95\x5d\x89\xbf]\n\x90\xdd\x92\xe8=" +
        kSjisValue + "\n");
    EXPECT_EQ(ini.readInteger(u"graph color", u"c1main", 0), 42);  // first of two wins
    EXPECT_FALSE(ini.value(u"Graph color", u"c1Over"));            // commented out
    EXPECT_FALSE(ini.value(u"", u"top"));
    EXPECT_TRUE(ini.hasSection(u"GRAPH COLOR"));
    EXPECT_EQ(ini.readString(u"評価", u"設定", u"x"), kSjisText);
    EXPECT_EQ(ini.readString(u"評価", u"missing", u"default"), u"default");
}

// readInteger takes decimal with a sign, or hex after "$", "0x" or "0X". Anything outside int's
// range, partial or non-ASCII gives the default, as does an empty IniFile.
TEST(IniFile, IntegersDecimalOrHexadecimal) {
    struct Case {
        const char* value;
        int expected;
    };
    const int def = -7;
    const Case cases[] = {
        {"255", 255},
        {"$FF", 255},
        {"0xFF", 255},
        {"0XfF", 255},
        {"-12", -12},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", INT_MIN},
        {"2147483648", def},
        {"$100000000", def},
        {"", def},
        {"$", def},
        {"0x", def},
        {"12a", def},
        {"1 2", def},
        {"ＦＦ", def},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::parse(std::string("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(ini.readInteger(u"S", u"k", def), c.expected) << c.value;
    }
    EXPECT_EQ(IniFile().readInteger(u"S", u"k", def), def);
}

TEST(IniFile, WritingChangesOnlyTheLinesItMust) {
    // A changed key keeps its spelling and the spaces around '=', and the comment after the old
    // value goes. A new key goes after the section's last key and before the blank line. A missing
    // final line end is added before appending, and a new section follows a blank line. All of
    // these use the file's CR LF. A fresh IniFile writes LF.
    IniFile ini = IniFile::parse(
        "; settings\r\n[A]\r\nKey = old ; kept? no\r\nb=1\r\n\r\n"
        "; about B\r\n[B]\r\nx=1");
    ini.writeString(u"a", u"key", u"new");        // existing key, other case
    ini.writeInteger(u"A", u"added", 5);          // after A's last key, before the blank line
    ini.writeString(u"B", u"y", u"2");            // the file had no final line end
    ini.writeString(u"New section", u"z", u"3");  // at the end, after a blank line
    EXPECT_EQ(ini.bytes(),
              "; settings\r\n[A]\r\nKey = new\r\nb=1\r\nadded=5\r\n\r\n; about B\r\n[B]\r\nx=1\r\n"
              "y=2\r\n\r\n[New section]\r\nz=3\r\n");
    IniFile reread = IniFile::parse(ini.bytes());
    EXPECT_EQ(reread.readString(u"A", u"key", u""), u"new");
    EXPECT_EQ(reread.readInteger(u"a", u"ADDED", 0), 5);

    IniFile fresh;
    fresh.writeString(u"S", u"k", u"表示");
    EXPECT_EQ(fresh.bytes(), "[S]\nk=表示\n");
}

TEST(IniFile, Cp932FileChangedInOneKeyKeepsEveryOtherByte) {
    // Writing Japanese to a CP932 file stores it as CP932 bytes and leaves every byte of head and
    // tail as it was.
    const std::string head = "[Application]\r\nFormCaption=" + kSjisValue + "\r\n";
    const std::string tail =
        "\r\n; \x83\x5c\x83\x74\x83\x67\r\n[Information]\r\ndestination=Japan\r\n";
    IniFile ini = IniFile::parse(head + "AppTitle=old" + tail);
    ASSERT_EQ(ini.encoding(), IniEncoding::Cp932);
    EXPECT_EQ(ini.readString(u"Application", u"FormCaption", u""), kSjisText);

    ASSERT_TRUE(ini.writeString(u"Application", u"AppTitle", u"評価ﾃｽﾄ"));
    EXPECT_EQ(ini.bytes(), head + "AppTitle=\x95\x5d\x89\xbf\xc3\xbd\xc4" + tail);
    EXPECT_EQ(IniFile::parse(ini.bytes()).readString(u"Application", u"AppTitle", u""), u"評価ﾃｽﾄ");
}

// Line breaks, a character with no CP932 form in a CP932 file, and a key containing '=' all make
// writeString return false with a writeError. The bytes stay as they were.
TEST(IniFile, RefusedValuesKeepTheOldValueAndSayWhy) {
    struct Case {
        const char* what;
        std::string file;
        Text key;
        Text value;
    };
    const Case cases[] = {
        {"line break", "[S]\nk=old\n", u"k", u"a\r\n[T]\nx=1"},
        {"no CP932 form", "[S]\nk=\x95\x5c\n", u"k", u"a\U0001F600"},
        {"key with '='", "[S]\nk=old\n", u"k=x", u"v"},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::parse(c.file);
        EXPECT_FALSE(ini.writeString(u"S", c.key, c.value)) << c.what;
        EXPECT_FALSE(ini.writeError().empty()) << c.what;
        EXPECT_EQ(ini.bytes(), c.file) << c.what;
    }
}

// Each test gets a fresh temporary folder; path names a file that does not exist yet.
class IniFileOnDisk : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("zq2eval.ini");
};

// Reading a missing file creates it empty and gives every default.
TEST_F(IniFileOnDisk, ReaderCreatesAMissingFileEmptyAndGivesDefaults) {
    IniFile ini = readSettingsFile(path);
    EXPECT_EQ(ini.readString(u"Information", u"destination", u"All"), u"All");
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(readBytes(path), "");
}

// The write replaces only c1Main's line and keeps the old file's owner-only read and write
// permissions.
TEST_F(IniFileOnDisk, WriterKeepsOtherSectionsAndTheFileMode) {
    writeBytes(path, "[Keep]\nthis=1\n[Graph color]\nc1Main=1\n");
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    IniResult r = writeSettingsFile(
        path, [](IniFile& ini) { ini.writeInteger(u"Graph color", u"c1Main", 255); });
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(readBytes(path), "[Keep]\nthis=1\n[Graph color]\nc1Main=255\n");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(IniFileOnDisk, FailedWritesAreReportedAndLeaveTheFileAsItWas) {
    const std::string old = "[A]\nk=old\n";
    writeBytes(path, old);
    auto setLongValue = [](IniFile& ini) { ini.writeString(u"A", u"k", Text(4000, u'x')); };

    // A full disk: the file-size limit makes the write fail part way.
    struct rlimit saved {};
    // Lowering RLIMIT_FSIZE to 1024 bytes makes writing the 4000-character value fail part way.
    // SIGXFSZ is ignored so the write returns an error instead of the process stopping, and both
    // are put back straight after.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    IniResult full = writeSettingsFile(path, setLongValue);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(full);
    EXPECT_NE(full.error.find(path), std::string::npos) << full.error;

    // A refused value, and a target in a folder that does not exist.
    IniResult refused =
        writeSettingsFile(path, [](IniFile& ini) { ini.writeString(u"A", u"k", u"two\nlines"); });
    EXPECT_FALSE(refused);
    IniResult noFolder = writeSettingsFile(dir.file("missing/zq2eval.ini"), setLongValue);
    EXPECT_FALSE(noFolder);
    EXPECT_FALSE(noFolder.error.empty());

    // None of the three failures changed the file. The folder still holds only that file, so no
    // temporary is left behind.
    EXPECT_EQ(readBytes(path), old);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}

// With a folder at the path, the write fails and leaves the folder. Reading it gives the default.
TEST_F(IniFileOnDisk, UnreadableFileIsNeitherReadNorReplaced) {
    std::filesystem::create_directory(path);  // a folder where the file should be
    IniResult r = writeSettingsFile(path, [](IniFile& ini) { ini.writeInteger(u"A", u"k", 1); });
    EXPECT_FALSE(r);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(readSettingsFile(path).readInteger(u"A", u"k", 9), 9);
}

}  // namespace
}  // namespace zq2
