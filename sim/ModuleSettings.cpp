/*
 * Provides the text forms the module speaks: hex bytes and words, upper-casing, routes as
 * comma-separated IDs, the serial number, and the fixed-offset settings block. Parsers demand an
 * exact number of digits and return nullopt rather than a partial value.
 */
#include "sim/ModuleSettings.h"

#include <algorithm>

namespace zq2::sim {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Requires exactly `digits` characters: "6e" with two digits gives 110, while "6" or "6E0" gives
// nullopt.
std::optional<unsigned> parseHex(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    unsigned v = 0;
    for (char c : text) {
        const int d = hexValue(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

// Overwrites in place without bounds checks, so offset plus text length must stay within the
// block.
void put(std::string& block, std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::string parityCode(const std::string& parity) {
    if (parity == "EV") return "18";
    if (parity == "OD") return "10";
    return "00";
}

}  // namespace

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Uses only the low eight bits, so hexByte(0x1FF) is "FF".
std::string hexByte(unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

// hexWord(0x1234) is "12" followed by "34"; bits above the low sixteen are dropped.
std::string hexWord(unsigned value) {
    return hexByte(value >> 8) + hexByte(value);
}

std::optional<std::uint8_t> parseHexByte(std::string_view text) {
    auto v = parseHex(text, 2);
    if (!v) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

std::optional<std::uint16_t> parseHexWord(std::string_view text) {
    auto v = parseHex(text, 4);
    if (!v) return std::nullopt;
    return static_cast<std::uint16_t>(*v);
}

std::string routeText(const std::vector<std::uint8_t>& route) {
    if (route.empty()) return "NA";
    std::string out;
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (i) out += ',';
        out += hexByte(route[i]);
    }
    return out;
}

// Accepts one to eleven two-digit IDs separated by single commas. Empty text, a trailing comma or
// a twelfth ID gives nullopt.
std::optional<std::vector<std::uint8_t>> parseRoute(std::string_view text) {
    std::vector<std::uint8_t> ids;
    while (true) {
        auto id = parseHexByte(text.substr(0, 2));
        if (!id || ids.size() == 11) return std::nullopt;
        ids.push_back(*id);
        text.remove_prefix(2);
        if (text.empty()) return ids;
        if (text.front() != ',') return std::nullopt;
        text.remove_prefix(1);
    }
}

// The letter and six hex digits, bits 16 to 23 first and then the low sixteen, so serial 0x012345
// ends in "012345".
std::string serialNumberText(const ModuleIdentity& identity) {
    return identity.serialLetter + hexByte(identity.serialNumber >> 16) +
           hexWord(identity.serialNumber & 0xFFFF);
}

std::string settingsBlock(const ModuleSettings& s, const ModuleIdentity& identity,
                          bool testDataRunning) {
    // Places no field covers stay '0', and every field sits at a fixed offset.
    std::string block(kSettingsBlockSize, '0');
    put(block, 2, hexWord(s.userId));
    put(block, 8, hexByte(s.channel));
    put(block, 10, hexByte(s.groupId));
    put(block, 12, hexByte(s.equipmentId));
    put(block, 14, hexByte(s.destinationId));
    block[18] = s.lowPower ? '2' : '0';
    block[19] = s.routeOutput ? '1' : '0';
    // The route register as bare IDs, unused places "00".
    std::string route;
    for (auto id : s.route)
        route += hexByte(id);
    // At most eleven IDs fit in the 22 places; a shorter route leaves the rest as "00".
    put(block, 22, route.substr(0, 22));
    put(block, 46, s.baudCode);
    put(block, 48, parityCode(s.parity));
    put(block, 50, s.stopBits == 2 ? "02" : "00");
    put(block, 54, "00");
    put(block, 56, hexByte(s.inputWait));
    put(block, 58, hexByte(s.noInputTime));
    put(block, 60, testDataRunning ? "01" : "00");
    put(block, 62, s.responseText ? "01" : "00");
    put(block, 66, serialNumberText(identity));
    // The version is cut or padded with spaces to exactly 24 characters, filling places 75 to 98.
    std::string version = identity.version.substr(0, 24);
    version.resize(24, ' ');
    put(block, 75, version);
    put(block, 101, s.errorCorrection ? "01" : "00");
    return block;
}

}  // namespace zq2::sim
