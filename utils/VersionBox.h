#pragma once
// The version box's rules (TVerBoxForm): its texts, picture and web address come from
// the settings file's [HelpResource] section, the version line from the program's own
// version record.

#include <string>

#include "base/IniFile.h"
#include "base/Text.h"
#include "utils/VersionInfo.h"

namespace zq2 {

inline constexpr char16_t kVersionBoxCaption[] = u" Version Box";
inline constexpr char16_t kVersionLinkHint[] = u"弊社ﾎｰﾑﾍﾟｰｼﾞにｼﾞｬﾝﾌﾟします。";

struct VersionBoxTexts {
    Text label1, label2, label3;  // the sky-blue panel
    Text label4, label5, label6;  // title and the lines under it
    Text label8;                  // bottom line
    Text image;                   // picture file, relative to the program's folder
    Text url;                     // link text and the address a click opens
    Text versionLine;             // "Ver. " + FileVersion
};

VersionBoxTexts versionBoxTexts(const IniFile& ini, const TEXEVersionData& version);

// Opens an address with the desktop's default handler.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void openAddress(const Text& address) = 0;
};

class VersionBox {
public:
    // Reads the settings file (and writes it back unchanged) and the version record of
    // the program at `executablePath`; versionError() says why the record is missing.
    VersionBox(const std::string& iniPath, const std::string& executablePath,
               AddressOpener& opener);
    const VersionBoxTexts& texts() const { return texts_; }
    const std::string& versionError() const { return versionError_; }
    const std::string& translation() const { return translation_; }
    // The link clicked: its text goes to the system, whatever it is.
    void linkClicked() { opener_.openAddress(texts_.url); }

private:
    AddressOpener& opener_;
    VersionBoxTexts texts_;
    std::string versionError_;
    std::string translation_;
};

}  // namespace zq2
