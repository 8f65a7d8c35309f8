#pragma once
// A file cut into the packet lines of a transfer, and the two renderings of the
// transmit and receive screens.

#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"

namespace zq2 {

inline constexpr std::size_t kMaxSendFileBytes = 20000;
inline constexpr std::size_t kPacketDataBytes = 252;

// Header packet, full packets of 252 bytes, then the last packet with the rest (sent
// even when empty); each "@DT" line carries the options and ends in CR LF.
std::vector<Text> packetLines(std::string_view file, bool jpeg, const Text& options);

// Hex: two upper-case digits per byte, no separators. Text: the bytes as text (UTF-8
// when they are valid UTF-8, else the Japanese 8-bit code page), control bytes other
// than line ends and tabs shown as '.'.
Text renderBytes(std::string_view bytes, bool hex);

}  // namespace zq2
