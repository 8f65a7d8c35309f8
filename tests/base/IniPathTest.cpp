/*
 * Checks where the settings file ends up. It goes beside the program when that folder is writable,
 * and otherwise into the user's config folder. A table of cases runs initSettingsPaths with a
 * writability predicate and then reads the chosen file back. A final check shows that an existing
 * user copy is returned untouched.
 */
#include "base/IniPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace zq2 {
namespace {

using test::readBytes;
using test::writeBytes;

TEST(IniPath, BesideTheProgramOrInTheUsersConfigFolder) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("bin"));
    const std::string shipped = "[Information]\ndestination=Japan\n";
    writeBytes(dir.file("bin/zq2eval.ini"), shipped);
    const std::string exe = dir.file("bin/zq2eval");
    // These predicates supply the writability answer directly, so the cases do not depend on real
    // folder permissions.
    auto writable = [](const std::string&) { return true; };
    auto readOnly = [](const std::string&) { return false; };

    struct Case {
        const char* what;
        ConfigHome home;
        bool folderWritable;
        std::string expected;
    };
    const Case cases[] = {
        {"writable folder", {dir.file("cfg"), dir.path()}, true, dir.file("bin/zq2eval.ini")},
        {"XDG_CONFIG_HOME",
         {dir.file("cfg"), dir.path()},
         false,
         dir.file("cfg/zq2eval/zq2eval.ini")},
        {"relative XDG_CONFIG_HOME is ignored",
         {"cfg", dir.path()},
         false,
         dir.file(".config/zq2eval/zq2eval.ini")},
        {"no HOME either", {"", ""}, false, dir.file("bin/zq2eval.ini")},
    };
    // A fresh SharedState per case keeps one case's paths from leaking into the next. LastFilePath
    // stays the program's folder with a trailing slash wherever the ini lands. The chosen file
    // must hold the shipped contents.
    for (const Case& c : cases) {
        SharedState state;
        initSettingsPaths(state, exe, c.home,
                          c.folderWritable ? FolderWritable(writable) : FolderWritable(readOnly));
        EXPECT_EQ(state.IniPath, c.expected) << c.what;
        EXPECT_EQ(state.LastFilePath, dir.file("bin/")) << c.what;
        EXPECT_EQ(readBytes(state.IniPath), shipped) << c.what;
    }

    // The user's own copy is never replaced by the shipped one.
    const std::string mine = dir.file("cfg/zq2eval/zq2eval.ini");
    writeBytes(mine, "[Information]\ndestination=All\n");
    // With a read-only program folder and an empty home, the existing user file is returned as is
    // and keeps its own contents.
    EXPECT_EQ(resolveIniPath(dir.file("bin/zq2eval.ini"), {dir.file("cfg"), ""}, readOnly), mine);
    EXPECT_EQ(readBytes(mine), "[Information]\ndestination=All\n");
}

}  // namespace
}  // namespace zq2
