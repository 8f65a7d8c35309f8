#pragma once
// Text on the link and on screen: one 16-bit character per byte received, the
// low 8 bits of each character when sent. The same unit as the toolkit's strings.

#include <cstdint>
#include <string>
#include <string_view>

namespace zq2 {

using Text = std::u16string;
using TextView = std::u16string_view;

// Widens each byte to the character of the same value (no code-page conversion).
Text bytesToText(std::string_view bytes);
// Keeps the low 8 bits of each character.
std::string textToBytes(TextView text);

// UTF-8 for files, logs and the toolkit boundary. Invalid sequences become U+FFFD.
Text fromUtf8(std::string_view utf8);
std::string toUtf8(TextView text);

// Two upper-case hexadecimal digits of the low byte ("0A").
Text hex2(unsigned value);
// Four upper-case hexadecimal digits ("00FF").
Text hex4(unsigned value);
// Each character's low byte as two upper-case hex digits, no separators.
Text hexDump(TextView text);
// Decimal text of an integer.
Text decimal(long long value);

// Value of a hexadecimal digit (either case), or -1.
int hexDigitValue(char16_t c);

}  // namespace zq2
