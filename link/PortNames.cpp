/*
 * Classifies and maps port names. isNumberedPortName() checks the letters-then-digits form,
 * systemPortName() turns COMn and /dev/ paths into stored names, and portDevicePath() turns a name
 * back into a device path through systemPortName().
 */
#include "link/PortNames.h"

namespace zq2 {

namespace {

constexpr std::string_view kDevDir = "/dev/";

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "COMn" (any case, n >= 1) gives n - 1.
bool windowsComIndex(std::string_view name, int* index) {
    int number = 0;
    // "COM3" and "com3" give index 2; "COM0" is refused, and "COMX1" fails the letter check on the
    // fourth character.
    if (name.size() < 4 || !isNumberedPortName(name, &number) || number < 1) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if ((name[i] & ~0x20) != "COM"[i]) return false;
    if (isAsciiLetter(name[3])) return false;
    *index = number - 1;
    return true;
}

}  // namespace

bool isNumberedPortName(std::string_view name, int* number) {
    std::size_t i = 0;
    while (i < name.size() && isAsciiLetter(name[i]))
        ++i;
    if (i == 0 || i == name.size()) return false;
    long long value = 0;
    for (std::size_t j = i; j < name.size(); ++j) {
        if (!isDigit(name[j])) return false;
        // Digits stop adding once the value reaches 1000000000 and the result is capped there, so
        // "COM99999999999" gives 1000000000 without overflow.
        if (value < 1000000000) value = value * 10 + (name[j] - '0');
    }
    if (number) *number = value > 1000000000 ? 1000000000 : static_cast<int>(value);
    return true;
}

std::string systemPortName(std::string_view name) {
    int index = 0;
    if (windowsComIndex(name, &index)) return "ttyS" + std::to_string(index);
    if (name.starts_with(kDevDir)) {
        std::string_view rest = name.substr(kDevDir.size());
        // "/dev/ttyUSB0" gives "ttyUSB0", but "/dev/pts/3" keeps its full path because the rest
        // still has a slash.
        if (!rest.empty() && rest.find('/') == std::string_view::npos) return std::string(rest);
    }
    return std::string(name);
}

std::string portDevicePath(std::string_view name) {
    std::string system = systemPortName(name);
    if (system.empty() || system.front() == '/') return system;
    return std::string(kDevDir) + system;
}

}  // namespace zq2
