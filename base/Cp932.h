#pragma once
// Text encodings of files the tool reads and writes besides UTF-8: the Windows
// Japanese code page CP932 (through the C library's iconv), and the UTF-8 validity
// test that decides which of the two a file is in.

#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"

namespace zq2 {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// Decodes CP932. A byte that starts no valid CP932 character becomes U+FFFD.
Text fromCp932(std::string_view bytes);

// Encodes to CP932; nullopt when a character has no CP932 form, or one that decodes as
// another character.
std::optional<std::string> toCp932(TextView text);

}  // namespace zq2
