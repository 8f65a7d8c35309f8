/*
 * Builds the version box's texts from the settings file's help entries and the executable's
 * version record. Version errors and the translation pair are kept for display.
 */
#include "utils/VersionBox.h"

#include "base/SettingsFile.h"

namespace zq2 {

VersionBoxTexts versionBoxTexts(const IniFile& ini, const TEXEVersionData& version) {
    VersionBoxTexts t;
    t.label1 = read(ini, setting::HelpLabel1);
    t.label2 = read(ini, setting::HelpLabel2);
    t.label3 = read(ini, setting::HelpLabel3);
    t.label4 = read(ini, setting::HelpLabel4);
    t.label5 = read(ini, setting::HelpLabel5);
    t.label6 = read(ini, setting::HelpLabel6);
    t.label8 = read(ini, setting::HelpLabel8);
    t.image = read(ini, setting::HelpImage1);
    t.url = read(ini, setting::URL);
    // When the record is missing or lacks FileVersion, this is just "Ver. ".
    t.versionLine = u"Ver. " + version.FileVersion;
    return t;
}

VersionBox::VersionBox(const std::string& iniPath, const std::string& executablePath,
                       AddressOpener& opener)
    : opener_(opener) {
    // A failed read still leaves error and translation set, and the texts are built from the empty
    // version data.
    const VersionResult version = ReadExeVersionData(executablePath);
    versionError_ = version.error;
    translation_ = version.translation;
    texts_ = versionBoxTexts(readSettingsFile(iniPath), version.data);
}

}  // namespace zq2
