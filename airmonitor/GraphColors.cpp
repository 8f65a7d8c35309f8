/*
 * Builds the graph colours from the settings file, reading one integer key per GraphColors field
 * and keeping its low 24 bits as a 0x00BBGGRR colour.
 */
#include "airmonitor/GraphColors.h"

#include "base/SettingsFile.h"

namespace zq2 {

GraphColors readGraphColors(const IniFile& ini) {
    // The mask drops anything above the blue byte, so a stored 0x01FF0000 becomes 0xFF0000.
    auto c = [&](const IntegerKey& key) { return static_cast<Colour>(read(ini, key)) & 0xFFFFFF; };
    GraphColors g;
    g.c1Main = c(setting::c1Main);
    g.c1Over = c(setting::c1Over);
    g.c1Peak = c(setting::c1Peak);
    g.c1Start = c(setting::c1Start);
    g.c1End = c(setting::c1End);
    g.c1ThreLine = c(setting::c1ThreLine);
    g.c1AnaLine1 = c(setting::c1AnaLine1);
    g.c1AnaLine2 = c(setting::c1AnaLine2);
    g.c1CenterLine = c(setting::c1CenterLine);
    g.c2Main = c(setting::c2Main);
    g.c2Over = c(setting::c2Over);
    g.c2Start = c(setting::c2Start);
    g.c2End = c(setting::c2End);
    g.c2ThreLine = c(setting::c2ThreLine);
    g.c2AnaLine = c(setting::c2AnaLine);
    g.c2CenterLine = c(setting::c2CenterLine);
    g.c2Point = c(setting::c2Point);
    g.c2AreaLine = c(setting::c2AreaLine);
    return g;
}

}  // namespace zq2
