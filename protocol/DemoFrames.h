#pragma once
// The demonstration frames two copies of the tool exchange: payload byte 0 says
// which, and the bulletin board's colour codes.

#include <cstdint>
#include <optional>

namespace zq2 {

enum class FrameKind : std::uint8_t { IoBoard = 4, Bulletin = 5, JpegPacket = 6, TextPacket = 7 };

// Colour (0x00BBGGRR) of a bulletin colour code 1..7; other codes keep the display's colour.
inline std::optional<std::uint32_t> bulletinColour(int code) {
    static constexpr std::uint32_t kColours[] = {
        0xFFFFFF,  // 1 white
        0xFF00FF,  // 2 magenta
        0x00FFFF,  // 3 yellow
        0x0000FF,  // 4 red
        0xFF0000,  // 5 blue
        0xFFFF00,  // 6 cyan
        0x00FF00,  // 7 green
    };
    if (code < 1 || code > 7) return std::nullopt;
    return kColours[code - 1];
}

}  // namespace zq2
