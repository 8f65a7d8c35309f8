/*
 * Converts serial settings to and from the settings file's texts. Each enumeration maps by its
 * numeric value to an index in a text table, and parsing searches that table ignoring ASCII case.
 * loadPortSettings() starts from the current settings and replaces only keys that parse.
 * storePortSettings() writes every key, using the Custom marker for a rate outside
 * StandardBaudRates.
 */
#include "link/PortSettingsIni.h"

#include <algorithm>
#include <climits>

#include "base/SettingsFile.h"

namespace zq2 {

namespace {

constexpr TextView kCustom = u"Custom";

// Only ASCII A-Z are folded; other characters must match exactly.
bool equalsIgnoringCase(TextView a, TextView b) {
    auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

template <typename Enum, std::size_t N>
std::optional<Enum> lookup(const std::array<TextView, N>& names, TextView text) {
    for (std::size_t i = 0; i < N; ++i)
        if (equalsIgnoringCase(names[i], text)) return static_cast<Enum>(i);
    return std::nullopt;
}

// Indexed by the enumerations' values.
constexpr std::array<TextView, 3> kStopBits{u"1", u"1.5", u"2"};
constexpr std::array<TextView, 5> kParity{u"None", u"Odd", u"Even", u"Mark", u"Space"};
constexpr std::array<TextView, 4> kFlowControl{u"Hardware", u"Software", u"None", u"Custom"};

// A positive decimal number, or nullopt.
std::optional<int> positiveDecimal(TextView text) {
    // At most ten digits keeps the sum within long long before the INT_MAX check; "0", "+5" and
    // "2147483648" all give nullopt.
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    if (v <= 0 || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

bool isStandardBaudRate(int rate) {
    return std::find(StandardBaudRates.begin(), StandardBaudRates.end(), rate) !=
           StandardBaudRates.end();
}

Text stopBitsText(StopBits value) {
    // .at() throws std::out_of_range for a value outside the table.
    return Text(kStopBits.at(static_cast<std::size_t>(value)));
}
Text parityText(Parity value) {
    return Text(kParity.at(static_cast<std::size_t>(value)));
}
Text flowControlText(FlowControl value) {
    return Text(kFlowControl.at(static_cast<std::size_t>(value)));
}

std::optional<StopBits> parseStopBits(TextView text) {
    return lookup<StopBits>(kStopBits, text);
}
std::optional<Parity> parseParity(TextView text) {
    return lookup<Parity>(kParity, text);
}
std::optional<FlowControl> parseFlowControl(TextView text) {
    return lookup<FlowControl>(kFlowControl, text);
}

PortSettings loadPortSettings(const IniFile& ini, const PortSettings& current) {
    PortSettings s = current;
    auto stored = [&](const TextKey& key) {
        return ini.value(key.section, key.key).value_or(Text());
    };
    if (Text port = stored(setting::Port); !port.empty()) s.port = toUtf8(port);

    // Any other text that is not a positive decimal, such as an empty or missing key, keeps the
    // current rate.
    Text baud = stored(setting::BaudRate);
    if (equalsIgnoringCase(baud, kCustom)) {
        // Without a readable custom rate: the current rate when it is custom, else 9600.
        int fallback = isStandardBaudRate(current.baudRate) ? setting::CustomBaudRate.defaultValue
                                                            : current.baudRate;
        // A current rate of 9600 with an unreadable CustomBaudRate falls back to the key's
        // default, while a current 250000 stays 250000; a stored value of 0 or less also takes the
        // fallback.
        int rate =
            ini.readInteger(setting::CustomBaudRate.section, setting::CustomBaudRate.key, fallback);
        s.baudRate = rate > 0 ? rate : fallback;
    } else if (auto rate = positiveDecimal(baud)) {
        s.baudRate = *rate;
    }

    if (auto v = parseStopBits(stored(setting::StopBits))) s.stopBits = *v;
    // Data bits outside 5 to 8 are ignored.
    if (auto bits = positiveDecimal(stored(setting::DataBits)); bits && *bits >= 5 && *bits <= 8)
        s.dataBits = *bits;
    if (auto v = parseParity(stored(setting::Parity))) s.parity = *v;
    if (auto v = parseFlowControl(stored(setting::FlowControl))) s.flowControl = *v;
    return s;
}

bool storePortSettings(IniFile& ini, const PortSettings& s) {
    // A rate not in the list, for example 250000, is written as Custom with the number under
    // CustomBaudRate.
    bool custom = !isStandardBaudRate(s.baudRate);
    bool ok = write(ini, setting::Port, fromUtf8(s.port));
    // Each write comes before && ok, so it still runs after an earlier failure; the result is
    // false if any write was refused.
    ok = write(ini, setting::BaudRate, custom ? Text(kCustom) : decimal(s.baudRate)) && ok;
    if (custom) ok = write(ini, setting::CustomBaudRate, s.baudRate) && ok;
    ok = write(ini, setting::StopBits, stopBitsText(s.stopBits)) && ok;
    ok = write(ini, setting::DataBits, decimal(s.dataBits)) && ok;
    ok = write(ini, setting::Parity, parityText(s.parity)) && ok;
    ok = write(ini, setting::FlowControl, flowControlText(s.flowControl)) && ok;
    return ok;
}

}  // namespace zq2
