/*
 * Tests how IniFile decides a settings file's encoding (UTF-8, UTF-8 with BOM, or CP932) from its
 * bytes. It also checks that writes keep that encoding and every byte they do not change. Writes
 * go through writeSettingsFile with a callback that edits the parsed file. Each write is checked
 * both with loadIniFile, which can use the encoding remembered earlier in the process, and with
 * IniFile::parse on the raw bytes, which decides afresh. Other tests cover refusing characters
 * that CP932 cannot hold exactly, and removing temporaries left by writers that have exited.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/IniFile.h"
#include "support/TempDir.h"

namespace zq2 {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// A BOM wins over invalid bytes, and bytes that are not valid UTF-8 make the file CP932. Two-byte
// sequences valid in both encodings are settled by the rest of the file, as each label says.
TEST(IniEncoding, DecidedByTheWholeFile) {
    struct Case {
        const char* what;
        std::string bytes;
        IniEncoding expected;
    };
    const Case cases[] = {
        {"ASCII", "[A]\nk=v\n", IniEncoding::Utf8},
        {"Japanese in UTF-8", "k=評価ﾂｰﾙ\n", IniEncoding::Utf8},
        {"invalid UTF-8", "k=\x93\xfa\x96\x7b\n", IniEncoding::Cp932},
        {"BOM before invalid bytes", "\xEF\xBB\xBFk=\x93\xfa\n", IniEncoding::Utf8Bom},
        {"half-width katakana, valid as UTF-8 too", "k=\xc3\xbd\n", IniEncoding::Cp932},
        {"a two-byte sign next to Japanese", "k=\xc2\xb1評価\n", IniEncoding::Utf8},
        {"two-byte UTF-8 that is no CP932", "k=\xc4\x80\n", IniEncoding::Utf8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detectIniEncoding(c.bytes), c.expected) << c.what;
}

// Values a write must leave alone, read before and after it.
struct Untouched {
    Text section;
    Text key;
};

// After one key is written, each untouched value must equal its old value. Only the listed
// sections may exist, which the header count below checks.
struct FixtureCase {
    const char* file;
    Text section;  // the key written
    Text key;
    Text value;
    std::vector<Untouched> untouched;
    std::vector<Text> sections;  // every section the file has afterwards
};

TEST(IniEncoding, WritesToTheFixturesChangeNothingElse) {
    const FixtureCase cases[] = {
        {"cp932-katakana-valid-as-utf8.ini",
         u"ComPort1",
         u"Port",
         u"COM3",
         {{u"HelpResource", u"HelpLabel1"}},
         {u"HelpResource", u"ComPort1"}},
        {"last-line-lone-cr.ini",
         u"Added",
         u"k",
         u"v",
         {{u"ComPort1", u"BaudRate"}},
         {u"ComPort1", u"Added"}},
        {"bom-with-invalid-bytes.ini",
         u"ComPort1",
         u"Port",
         u"COM3",
         {{u"Application", u"FormCaption"}, {u"ComPort1", u"BaudRate"}},
         {u"Application", u"ComPort1"}},
        {"bom-with-invalid-bytes.ini",
         u"ComPort1",
         u"BaudRate",
         u"19200",
         {{u"Application", u"FormCaption"}},
         {u"Application", u"ComPort1"}},
    };
    for (const FixtureCase& c : cases) {
        TempDir dir;
        const std::string path = dir.file("zq2eval.ini");
        // Read from the source tree's fixtures folder. An empty read means the fixture is missing,
        // so the case stops.
        const std::string before =
            readBytes(std::string(ZQ2_SOURCE_DIR) + "/tests/fixtures/settings/" + c.file);
        ASSERT_FALSE(before.empty()) << c.file;
        writeBytes(path, before);
        const IniFile old = IniFile::parse(before);

        IniResult r = writeSettingsFile(
            path, [&](IniFile& ini) { ini.writeString(c.section, c.key, c.value); });
        ASSERT_TRUE(r) << c.file << ": " << r.error;
        IniFile remembered;
        ASSERT_TRUE(loadIniFile(path, remembered)) << c.file;
        // A later run knows nothing of this one and decides afresh.
        const IniFile fresh = IniFile::parse(readBytes(path));
        // Both rereads, remembered and fresh, must agree on the encoding and on every value.
        for (const IniFile* after : {static_cast<const IniFile*>(&remembered), &fresh}) {
            EXPECT_EQ(after->encoding(), old.encoding()) << c.file;
            EXPECT_EQ(after->value(c.section, c.key), c.value) << c.file;
            for (const Untouched& u : c.untouched)
                EXPECT_EQ(after->value(u.section, u.key), old.value(u.section, u.key))
                    << c.file << ": " << toUtf8(u.key);
            for (const Text& s : c.sections)
                EXPECT_TRUE(after->hasSection(s)) << c.file << ": " << toUtf8(s);
        }
        const std::string bytes = readBytes(path);
        // Counting '[' bytes counts section headers in these fixtures. A match with
        // sections.size() shows the write added no second header.
        int headers = 0;
        for (char b : bytes)
            headers += b == '[';
        EXPECT_EQ(headers, static_cast<int>(c.sections.size())) << c.file << ": " << bytes;
    }
}

TEST(IniEncoding, UntouchedLinesKeepTheirBytesAndLineEnds) {
    // ﾃｽ (C3 BD) stays ﾃｽ when the only bytes that are no UTF-8 go.
    const std::string katakana = "[HelpResource]\r\nHelpLabel1=\xc3\xbd\r\n";
    // Only Port held bytes that are not UTF-8. Replacing it leaves the file valid UTF-8, yet the
    // katakana line's bytes and the CR LF ends come back unchanged.
    IniFile ini = IniFile::parse(katakana + "[ComPort1]\r\nPort=\x93\xfa\x96\x7b\r\n");
    ASSERT_TRUE(ini.writeString(u"ComPort1", u"Port", u"COM3"));
    EXPECT_EQ(ini.bytes(), katakana + "[ComPort1]\r\nPort=COM3\r\n");

    // A lone CR at the end stays in its line, in a LF file and in a CR LF file.
    for (const std::string& first : {std::string("[A]\n"), std::string("[A]\r\n")}) {
        const std::string old = first + "k=Custom\r";
        IniFile lone = IniFile::parse(old);
        ASSERT_TRUE(lone.writeString(u"B", u"x", u"1"));
        ASSERT_TRUE(lone.bytes().starts_with(old + "\r\n")) << lone.bytes();
        // The appended text begins with CR LF in both files. Reparsing keeps the lone CR as part
        // of the value "Custom\r".
        EXPECT_EQ(IniFile::parse(lone.bytes()).value(u"A", u"k"), u"Custom\r");
    }
}

TEST(IniEncoding, RememberedForTheFileWhileTheProgramRuns) {
    // Once the bytes that are no UTF-8 are written over, these CP932 values are valid
    // UTF-8 too; only the memory knows the file.
    struct Case {
        const char* what;
        std::string value;
        Text cp932;
    };
    const Case cases[] = {
        {"縺 and a full-width blank, or ぁ@ in UTF-8", "\xe3\x81\x81\x40", u"縺　"},
        {"a kanji and a lone lead byte, or ぁ in UTF-8", "\xe3\x81\x81", u"縺\uFFFD"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("zq2eval.ini");
        // The Port line holds the only bytes that are not UTF-8, and the write replaces it with
        // "1".
        writeBytes(path, "[A]\nk=" + c.value + "\nPort=\x93\xfa\x96\x7b\n");
        ASSERT_TRUE(
            writeSettingsFile(path, [](IniFile& ini) { ini.writeString(u"A", u"Port", u"1"); }));
        IniFile ini;
        ASSERT_TRUE(loadIniFile(path, ini));
        EXPECT_EQ(ini.encoding(), IniEncoding::Cp932) << c.what;
        EXPECT_EQ(ini.value(u"A", u"k"), c.cp932) << c.what;
        EXPECT_EQ(IniFile::parse(readBytes(path)).encoding(), IniEncoding::Utf8) << c.what;
    }
}

TEST(IniEncoding, CharactersCp932CannotHoldExactlyAreRefusedNamingTheKey) {
    // Each of these characters goes into a CP932 file and comes back as a different one, so it
    // must be refused.
    const Text oneWay[] = {u"¢", u"£", u"¥", u"¬", u"\u2014", u"‖", u"‾", u"\u2212", u"\u301C"};
    TempDir dir;
    const std::string cp932 = dir.file("cp932.ini");
    const std::string utf8 = dir.file("utf8.ini");
    const std::string cp932Bytes = "[ComPort1]\r\nName=\x93\xfa\x96\x7b\r\nPort=COM1\r\n";
    for (const Text& c : oneWay) {
        const Text value = u"COM" + c;
        writeBytes(cp932, cp932Bytes);
        // Refused in the CP932 file: the error names the key and the character, and the file's
        // bytes stay as they were.
        IniResult refused = writeSettingsFile(
            cp932, [&](IniFile& ini) { ini.writeString(u"ComPort1", u"Port", value); });
        EXPECT_FALSE(refused) << toUtf8(c);
        EXPECT_NE(refused.error.find("Port"), std::string::npos) << refused.error;
        EXPECT_NE(refused.error.find(toUtf8(c)), std::string::npos) << refused.error;
        EXPECT_EQ(readBytes(cp932), cp932Bytes) << toUtf8(c);

        writeBytes(utf8, "[ComPort1]\nName=日本\n");
        // The same value written to a UTF-8 file is accepted and read back unchanged.
        IniResult accepted = writeSettingsFile(
            utf8, [&](IniFile& ini) { ini.writeString(u"ComPort1", u"Port", value); });
        ASSERT_TRUE(accepted) << toUtf8(c) << ": " << accepted.error;
        IniFile back;
        ASSERT_TRUE(loadIniFile(utf8, back));
        EXPECT_EQ(back.value(u"ComPort1", u"Port"), value) << toUtf8(c);
    }
    // What CP932 holds exactly still goes in, the full-width forms included.
    IniFile ini = IniFile::parse(cp932Bytes);
    // The full-width forms and the CP932 characters here survive a round trip, so writeString
    // accepts them.
    EXPECT_TRUE(ini.writeString(u"ComPort1", u"Port", u"￠￡￢－～＼ﾃｽ表"));
    EXPECT_EQ(IniFile::parse(ini.bytes()).value(u"ComPort1", u"Port"), u"￠￡￢－～＼ﾃｽ表");
}

TEST(IniEncoding, StaleTemporariesOfDeadWritersAreRemoved) {
    TempDir dir;
    const std::string path = dir.file("zq2eval.ini");
    writeBytes(path, "[A]\nk=1\n");
    // The child exits at once and is reaped, so its pid names a writer that is no longer running.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // a writer that no longer runs
    // Temporaries are named after the target path, ".tmp", a pid, "-" and a number. Only dead is
    // for this file, from a dead pid, with a numeric suffix. live uses the running parent's pid,
    // other is for another file, and notOurs has a non-numeric suffix.
    const std::string dead = path + ".tmp" + std::to_string(child) + "-3";
    const std::string live = path + ".tmp" + std::to_string(::getppid()) + "-0";
    const std::string other = dir.file("other.ini.tmp" + std::to_string(child) + "-0");
    const std::string notOurs = path + ".tmp" + std::to_string(child) + "-x";
    for (const std::string& f : {dead, live, other, notOurs})
        writeBytes(f, "partial");

    ASSERT_TRUE(writeSettingsFile(path, [](IniFile& ini) { ini.writeInteger(u"A", u"k", 2); }));
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live)) << "a running writer's temporary";
    EXPECT_TRUE(std::filesystem::exists(other)) << "another file's temporary";
    EXPECT_TRUE(std::filesystem::exists(notOurs));
    EXPECT_EQ(readBytes(path), "[A]\nk=2\n");
}

}  // namespace
}  // namespace zq2
