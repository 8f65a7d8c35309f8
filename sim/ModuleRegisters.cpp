/*
 * Holds the table of registers that execute tries before the special commands. Each entry pairs a
 * two-letter code with a read function, which gives the text the module answers, and a write
 * function, which parses and checks a value. Every write here changes its settings field only when
 * the value is accepted, and returns false otherwise so the caller can answer ER=02. findRegister
 * searches the table in order by exact code, so callers must upper-case the code first.
 */
#include "sim/ModuleRegisters.h"

#include <algorithm>

namespace zq2::sim {

namespace {

// Takes exactly two hex digits in either case; on failure the field keeps its old value.
bool setByte(std::uint8_t& field, std::string_view v) {
    auto b = parseHexByte(v);
    if (b) field = *b;
    return b.has_value();
}

// Only "ON" and "OF", in any case, are accepted; "OFF" is refused.
bool setSwitch(bool& field, std::string_view v) {
    const std::string u = upperAscii(v);
    if (u != "ON" && u != "OF") return false;
    field = u == "ON";
    return true;
}

const char* onOff(bool on) {
    return on ? "ON" : "OF";
}

const Register kRegisters[] = {
    {"CH", [](const ModuleSettings& s) { return hexByte(s.channel); },
     [](ModuleSettings& s, std::string_view v, const Band& band) {
         // The channel must be two hex digits and lie in the module's band; for example "1A" is
         // channel 26.
         auto ch = parseHexByte(v);
         if (!ch || !band.contains(*ch)) return false;
         s.channel = *ch;
         return true;
     }},
    {"EI", [](const ModuleSettings& s) { return hexByte(s.equipmentId); },
     [](ModuleSettings& s, std::string_view v, const Band&) { return setByte(s.equipmentId, v); }},
    {"GI", [](const ModuleSettings& s) { return hexByte(s.groupId); },
     [](ModuleSettings& s, std::string_view v, const Band&) { return setByte(s.groupId, v); }},
    {"DI", [](const ModuleSettings& s) { return hexByte(s.destinationId); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         return setByte(s.destinationId, v);
     }},
    // "@UI0000,5D3A": the user ID, then the key that goes with it.
    {"UI", [](const ModuleSettings& s) { return hexWord(s.userId); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         // Nine characters must be the ID, a comma and four hex digits. Those last four are
         // checked, but only the ID is stored.
         if (v.size() == 9 && (v[4] != ',' || !parseHexWord(v.substr(5)))) return false;
         if (v.size() != 4 && v.size() != 9) return false;
         auto id = parseHexWord(v.substr(0, 4));
         if (id) s.userId = *id;
         return id.has_value();
     }},
    {"RT", [](const ModuleSettings& s) { return routeText(s.route); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         // NA empties the route, which is also how routeText shows an empty route.
         if (upperAscii(v) == "NA") {
             s.route.clear();
             return true;
         }
         auto route = parseRoute(v);
         if (route) s.route = *route;
         return route.has_value();
     }},
    {"RM", [](const ModuleSettings& s) { return std::string(s.responseText ? "TX" : "CD"); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         const std::string u = upperAscii(v);
         if (u != "CD" && u != "TX") return false;
         s.responseText = u == "TX";
         return true;
     }},
    {"RI", [](const ModuleSettings& s) { return std::string(onOff(s.routeOutput)); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         return setSwitch(s.routeOutput, v);
     }},
    {"SI", [](const ModuleSettings& s) { return std::string(onOff(s.rssiHeader)); },
     [](ModuleSettings& s, std::string_view v, const Band&) { return setSwitch(s.rssiHeader, v); }},
    {"RR", [](const ModuleSettings& s) { return std::string(onOff(s.useReceivedRoute)); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         return setSwitch(s.useReceivedRoute, v);
     }},
    {"EC", [](const ModuleSettings& s) { return std::string(onOff(s.errorCorrection)); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         return setSwitch(s.errorCorrection, v);
     }},
    {"PW", [](const ModuleSettings& s) { return std::string(s.lowPower ? "20" : "00"); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         // Only the exact texts are taken, and 20 selects low power.
         if (v != "00" && v != "20") return false;
         s.lowPower = v == "20";
         return true;
     }},
    {"BR", [](const ModuleSettings& s) { return s.baudCode; },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         // The code is compared as given, so the stored text is always one of these seven.
         static constexpr std::string_view kCodes[] = {"12", "24", "48", "96", "19", "38", "57"};
         if (std::find(std::begin(kCodes), std::end(kCodes), v) == std::end(kCodes)) return false;
         s.baudCode = std::string(v);
         return true;
     }},
    {"PB", [](const ModuleSettings& s) { return s.parity; },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         const std::string u = upperAscii(v);
         if (u != "NO" && u != "EV" && u != "OD") return false;
         s.parity = u;
         return true;
     }},
    {"SB", [](const ModuleSettings& s) { return hexByte(s.stopBits); },
     [](ModuleSettings& s, std::string_view v, const Band&) {
         // Stop bits are read back as hexByte of 1 or 2, which matches the two texts accepted
         // here.
         if (v != "01" && v != "02") return false;
         s.stopBits = v == "02" ? 2 : 1;
         return true;
     }},
    {"TB", [](const ModuleSettings& s) { return hexByte(s.noInputTime); },
     [](ModuleSettings& s, std::string_view v, const Band&) { return setByte(s.noInputTime, v); }},
    {"TC", [](const ModuleSettings& s) { return hexByte(s.inputWait); },
     [](ModuleSettings& s, std::string_view v, const Band&) { return setByte(s.inputWait, v); }},
};

}  // namespace

// Returns a pointer into the static table that stays valid for the whole program. It is null for
// any code not listed, lower-case codes included.
const Register* findRegister(std::string_view code) {
    const auto r = std::find_if(std::begin(kRegisters), std::end(kRegisters),
                                [&](const Register& reg) { return code == reg.code; });
    return r == std::end(kRegisters) ? nullptr : r;
}

}  // namespace zq2::sim
