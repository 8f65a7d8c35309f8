#pragma once
// The registers of one module, their answer forms and the 103-character
// settings block the module reports with PR and CK/Q.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq2::sim {

enum class ModuleMode : std::uint8_t { Command, Text, Binary };

// The channels a module can use: from minCh, `channels` of them.
struct Band {
    int minCh = 7;
    int channels = 40;
    int maxCh() const { return minCh + channels - 1; }
    bool contains(int ch) const { return ch >= minCh && ch <= maxCh(); }
};

// Register values; the module holds one set in force and one stored (power-on) set.
struct ModuleSettings {
    std::uint16_t userId = 0x0000;      // UI
    std::uint8_t channel = 7;           // CH
    std::uint8_t groupId = 0x00;        // GI
    std::uint8_t equipmentId = 0x01;    // EI
    std::uint8_t destinationId = 0x01;  // DI
    std::vector<std::uint8_t> route;    // RT; empty = off (NA)
    bool responseText = false;          // RM: CD (false) or TX
    bool routeOutput = false;           // RI
    bool rssiHeader = false;            // SI
    bool useReceivedRoute = false;      // RR
    bool errorCorrection = false;       // EC
    bool lowPower = false;              // PW: 00 = 10 mW, 20 = 1 mW
    std::string baudCode = "19";        // BR: 12, 24, 48, 96, 19, 38, 57
    std::string parity = "NO";          // PB: NO, EV, OD
    std::uint8_t stopBits = 1;          // SB: 1 or 2
    std::uint8_t noInputTime = 0x0A;    // TB, binary mode, units of 10 ms
    std::uint8_t inputWait = 0x0A;      // TC, command mode, units of 10 ms
    bool operator==(const ModuleSettings&) const = default;
};

// What a module is and cannot change.
struct ModuleIdentity {
    char serialLetter = 'A';
    std::uint32_t serialNumber = 0x00012C;  // six hex digits
    std::string version = "ZQ-2 VIRTUAL MODULE 1.00";
};

// Two upper-case hex digits / four upper-case hex digits.
std::string hexByte(unsigned value);
std::string hexWord(unsigned value);
// Value of two hex digits (either case), or nullopt.
std::optional<std::uint8_t> parseHexByte(std::string_view text);
std::optional<std::uint16_t> parseHexWord(std::string_view text);

// ASCII letters in upper case (codes and value words are accepted in either case).
std::string upperAscii(std::string_view text);

// "0A,1B" for a route, "NA" for none.
std::string routeText(const std::vector<std::uint8_t>& route);
// One to eleven IDs (ten repeaters and the target) of two hex digits joined by ",".
std::optional<std::vector<std::uint8_t>> parseRoute(std::string_view text);

// "A00012C".
std::string serialNumberText(const ModuleIdentity& identity);

constexpr std::size_t kSettingsBlockSize = 103;
std::string settingsBlock(const ModuleSettings& settings, const ModuleIdentity& identity,
                          bool testDataRunning);

}  // namespace zq2::sim
