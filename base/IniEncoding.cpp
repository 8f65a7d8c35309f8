/*
 * Decides whether INI file bytes are UTF-8 with a BOM, plain UTF-8 or CP932, and decodes them. A
 * BOM settles it, and bytes that are not valid UTF-8 mean CP932. An encoding already known for the
 * file is preferred over a fresh guess.
 */
#include "base/Cp932.h"
#include "base/IniFile.h"

namespace zq2 {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isAscii(std::string_view bytes) {
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) return false;
    return true;
}

bool isWellFormedCp932(std::string_view bytes) {
    return isAscii(bytes) || fromCp932(bytes).find(u'\uFFFD') == Text::npos;
}

}  // namespace

IniEncoding detectIniEncoding(std::string_view bytes) {
    if (bytes.starts_with(kBom)) return IniEncoding::Utf8Bom;
    if (!isValidUtf8(bytes)) return IniEncoding::Cp932;
    bool twoByteOnly = false;
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0xE0) return IniEncoding::Utf8;  // leads a three- or four-byte character
        if (u >= 0xC0) twoByteOnly = true;
    }
    // Valid UTF-8 whose only non-ASCII characters are two-byte ones is tried as CP932 as well, and
    // CP932 wins when that decoding has no U+FFFD; pure ASCII stays UTF-8.
    return twoByteOnly && isWellFormedCp932(bytes) ? IniEncoding::Cp932 : IniEncoding::Utf8;
}

IniEncoding chooseIniEncoding(std::string_view bytes, std::optional<IniEncoding> known) {
    if (bytes.starts_with(kBom)) return IniEncoding::Utf8Bom;
    // A remembered BOM encoding does not carry over to bytes that no longer start with the BOM.
    if (known && *known != IniEncoding::Utf8Bom) return *known;
    return detectIniEncoding(bytes);
}

Text decodeIniText(std::string_view bytes, IniEncoding encoding) {
    if (isAscii(bytes)) return bytesToText(bytes);
    return encoding == IniEncoding::Cp932 ? fromCp932(bytes) : fromUtf8(bytes);
}

}  // namespace zq2
