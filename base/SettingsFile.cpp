/*
 * Typed reads and writes of settings keys: each overload hands the key's section, name and, for
 * reads, default to the matching IniFile call. readStartupSettings gathers the five [Application]
 * values and the destination in one pass.
 */
#include "base/SettingsFile.h"

namespace zq2 {

Text read(const IniFile& ini, const TextKey& key) {
    return ini.readString(key.section, key.key, key.defaultValue);
}

int read(const IniFile& ini, const IntegerKey& key) {
    return ini.readInteger(key.section, key.key, key.defaultValue);
}

bool write(IniFile& ini, const TextKey& key, TextView value) {
    return ini.writeString(key.section, key.key, value);
}

bool write(IniFile& ini, const IntegerKey& key, int value) {
    return ini.writeInteger(key.section, key.key, value);
}

// Each field takes the key's own default when the file lacks it, not the struct's start value.
StartupSettings readStartupSettings(const IniFile& ini) {
    StartupSettings s;
    s.FormCaption = read(ini, setting::FormCaption);
    s.AppTitle = read(ini, setting::AppTitle);
    s.AppIcon = read(ini, setting::AppIcon);
    s.RTScontrol = read(ini, setting::RTScontrol);
    s.CPUpower = read(ini, setting::CPUpower);
    s.destination = read(ini, setting::destination);
    return s;
}

}  // namespace zq2
