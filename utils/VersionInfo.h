#pragma once
// GetVersion2: the version information built into an executable. The build puts a
// version record into the section ".zq2.version" of the program (cmake/VersionRecord.cpp.in):
// NUL-terminated "name=value" strings, "\VarFileInfo\Translation=LLLL,CCCC" (language and
// code page in hex) and "\StringFileInfo\<llllcccc>\<field>=<text>" for each field.
// `readelf -p .zq2.version zq2eval` shows the same record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"

namespace zq2 {

inline constexpr char kVersionSection[] = ".zq2.version";

struct TEXEVersionData {
    Text CompanyName;
    Text FileDescription;
    Text FileVersion;
    Text InternalName;
    Text LegalCopyright;
    Text LegalTrademarks;
    Text OriginalFileName;
    Text ProductName;
    Text ProductVersion;
    Text Comments;
    Text PrivateBuild;
    Text SpecialBuild;
};

struct VersionResult {
    bool ok = false;
    TEXEVersionData data;
    std::string translation;  // the pair the fields were queried under, "041104b0"
    std::string error;        // why there is none, when !ok
};

// The bytes of one section of an ELF file; nullopt with *error when there is none.
std::optional<std::string> readElfSection(const std::string& path, std::string_view name,
                                          std::string* error);
// The value of one entry of a version record ("\StringFileInfo\041104b0\FileVersion").
std::optional<std::string> queryVersionValue(std::string_view record, std::string_view path);
// The translation pair as the query text: language then code page, eight lower-case
// hex digits ("041104b0").
std::string translationText(std::uint16_t language, std::uint16_t codePage);
// The fields of a version record.
VersionResult parseVersionRecord(std::string_view record);
// ReadExeVersionData: the version record of the executable at `path`.
VersionResult ReadExeVersionData(const std::string& path);

}  // namespace zq2
