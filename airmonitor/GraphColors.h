#pragma once
// The colours of the two air-monitor graphs (24-bit, red in the low byte), read from
// the settings file at start-up and held for the whole run.

#include <cstdint>

#include "base/IniFile.h"

namespace zq2 {

using Colour = std::uint32_t;  // 0x00BBGGRR

struct GraphColors {
    Colour c1Main = 0xF0CAA6;
    Colour c1Over = 0xFF0000;
    Colour c1Peak = 0x808080;
    Colour c1Start = 0xC4CCD2;
    Colour c1End = 0xFFFFFF;
    Colour c1ThreLine = 0xFF0000;
    Colour c1AnaLine1 = 0x0000FF;
    Colour c1AnaLine2 = 0x808000;
    Colour c1CenterLine = 0x808080;
    Colour c2Main = 0xF0CAA6;
    Colour c2Over = 0xFF0000;
    Colour c2Start = 0xC4CCD2;
    Colour c2End = 0xFFFFFF;
    Colour c2ThreLine = 0xFF0000;
    Colour c2AnaLine = 0x0000FF;
    Colour c2CenterLine = 0x808080;
    Colour c2Point = 0xFF0000;
    Colour c2AreaLine = 0;
};

// The graph colours of a settings file; a missing key gives its start-up default.
GraphColors readGraphColors(const IniFile& ini);

// Red, green and blue of a colour value.
inline int redOf(Colour c) {
    return static_cast<int>(c & 0xFF);
}
inline int greenOf(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
inline int blueOf(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace zq2
