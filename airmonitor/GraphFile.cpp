/*
 * Converts between a GraphFile and its INI form. Writing sets the keys of the file's mode. Reading
 * goes through a Reader that keeps only the first problem, so each range check can use the values
 * read before it as bounds, and the caller tests for failure once at the end.
 */
#include "airmonitor/GraphFile.h"

#include <algorithm>
#include <optional>

#include "airmonitor/AirMonitorState.h"

namespace zq2 {

namespace {

constexpr TextView kModelName = u"Model Name";
constexpr TextView kUserText = u"User Text";
constexpr TextView kStatus = u"Status";
constexpr TextView kRssiLevel = u"RSSI Level";

Text where(TextView section, TextView key) {
    return u"[" + Text(section) + u"] " + Text(key);
}

// Strict decimal with an optional sign; anything else is not a number.
std::optional<int> parseDecimal(TextView t) {
    // A leading '-' is skipped for the digits and applied at the end. "+5", " 5" and a lone "-"
    // are not numbers.
    std::size_t i = t.starts_with(u'-') ? 1 : 0;
    // At most nine digits are allowed, so the value always fits in an int; "-087" gives -87.
    if (i == t.size() || t.size() - i > 9) return std::nullopt;
    long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        value = value * 10 + (t[i] - u'0');
    }
    return static_cast<int>(t.starts_with(u'-') ? -value : value);
}

// Collects the first problem; every read after it is skipped by the caller's checks.
class Reader {
public:
    explicit Reader(const IniFile& ini) : ini_(ini) {}

    Text text(TextView section, TextView key) const {
        return ini_.value(section, key).value_or(Text());
    }
    // On any failure, earlier or here, the result is lo, so later bounds built from it stay in
    // range. The message names the section and the key.
    int integer(TextView section, TextView key, int lo, int hi) {
        if (failed()) return lo;
        const std::optional<Text> v = ini_.value(section, key);
        if (!v) return fail(where(section, key) + u" がありません。"), lo;
        const std::optional<int> n = parseDecimal(*v);
        if (!n) return fail(where(section, key) + u" が数値ではありません。"), lo;
        if (*n < lo || *n > hi) {
            return fail(where(section, key) + u" が範囲外です (" + decimal(lo) + u".." +
                        decimal(hi) + u")。"),
                   lo;
        }
        return *n;
    }
    std::vector<int> levels(TextView key, int count) {
        std::vector<int> out;
        if (failed()) return out;
        const std::optional<Text> v = ini_.value(kRssiLevel, key);
        if (!v) return fail(where(kRssiLevel, key) + u" がありません。"), out;
        // Each value takes two characters, so 3 channels need exactly 6. An odd length reports the
        // count rounded down.
        if (v->size() != static_cast<std::size_t>(count) * 2) {
            return fail(where(kRssiLevel, key) + u" の値の数が違います (" + decimal(count) +
                        u" 個のはずが " + decimal(static_cast<long long>(v->size() / 2)) +
                        u" 個)。"),
                   out;
        }
        for (int i = 0; i < count; ++i) {
            const int hi = hexDigitValue((*v)[2 * i]);
            const int lo = hexDigitValue((*v)[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                // A bad digit empties the list, so no partial levels are returned.
                out.clear();
                return fail(where(kRssiLevel, key) + u" の " + decimal(i + 1) +
                            u" 番目の値が16進数ではありません。"),
                       out;
            }
            // The digits "57" give 5*16+7 = 87, stored as -87.
            out.push_back(-(hi * 16 + lo));
        }
        return out;
    }
    void fail(Text why) {
        if (!failed()) error_ = std::move(why);
    }
    bool failed() const { return !error_.empty(); }
    const Text& error() const { return error_; }

private:
    const IniFile& ini_;
    Text error_;
};

}  // namespace

Text encodeLevels(const std::vector<int>& levels) {
    Text out;
    out.reserve(levels.size() * 2);
    for (int level : levels)
        out += hex2(static_cast<unsigned>(std::clamp(-level, 0, 255)));
    return out;
}

void writeGraphFile(IniFile& ini, const GraphFile& f) {
    // The name is always "Main". A mode other than Frequency or Time writes only the model and
    // user text.
    ini.writeString(kModelName, u"Name", u"Main");
    ini.writeInteger(kModelName, u"Number", f.modelNumber);
    ini.writeString(kUserText, u"Text1", f.memo);
    ini.writeString(kUserText, u"Text2", f.date);
    if (f.mode == GraphFileMode::Frequency) {
        ini.writeString(kStatus, u"Mode", u"FreqMode");
        ini.writeInteger(kStatus, u"MinCh", f.minCh);
        ini.writeInteger(kStatus, u"MaxCh", f.maxCh);
        ini.writeInteger(kStatus, u"StartCh", f.startCh);
        ini.writeInteger(kStatus, u"EndCh", f.endCh);
        ini.writeString(kRssiLevel, u"Value", encodeLevels(f.levels));
        ini.writeString(kRssiLevel, u"PeakValue", encodeLevels(f.peaks));
    } else if (f.mode == GraphFileMode::Time) {
        ini.writeString(kStatus, u"Mode", u"TimeMode");
        ini.writeInteger(kStatus, u"MinTm", f.minTm);
        ini.writeInteger(kStatus, u"MaxTm", f.maxTm);
        ini.writeInteger(kStatus, u"Channel", f.channel);
        ini.writeString(kRssiLevel, u"Value", encodeLevels(f.levels));
    }
}

std::variant<GraphFile, Text> readGraphFile(const IniFile& ini, int modelCount) {
    Reader r(ini);
    GraphFile f;
    f.memo = r.text(kUserText, u"Text1");
    f.date = r.text(kUserText, u"Text2");
    const Text mode = r.text(kStatus, u"Mode");
    if (mode == u"FreqMode") {
        f.mode = GraphFileMode::Frequency;
    } else if (mode == u"TimeMode") {
        f.mode = GraphFileMode::Time;
    } else {
        r.fail(where(kStatus, u"Mode") + u" が FreqMode でも TimeMode でもありません。");
    }
    // With modelCount 0 the range is 0..-1, so any number fails.
    f.modelNumber = r.integer(kModelName, u"Number", 0, modelCount - 1);
    if (f.mode == GraphFileMode::Frequency) {
        f.minCh = r.integer(kStatus, u"MinCh", 0, kChannelCount - 1);
        // Each bound comes from the value before it: MaxCh may not be below MinCh, StartCh lies in
        // MinCh..MaxCh, and EndCh lies in StartCh..MaxCh.
        f.maxCh = r.integer(kStatus, u"MaxCh", f.minCh, kChannelCount - 1);
        f.startCh = r.integer(kStatus, u"StartCh", f.minCh, f.maxCh);
        f.endCh = r.integer(kStatus, u"EndCh", f.startCh, f.maxCh);
        f.levels = r.levels(u"Value", f.maxCh - f.minCh + 1);
        f.peaks = r.levels(u"PeakValue", f.maxCh - f.minCh + 1);
    } else {
        f.minTm = r.integer(kStatus, u"MinTm", 0, kTimePoints - 2);
        // MaxTm must exceed MinTm and be at least 10. With MinTm 0 it needs 10 or more; with MinTm
        // 20 it needs 21 or more.
        f.maxTm = r.integer(kStatus, u"MaxTm", std::max(f.minTm + 1, 10), kTimePoints - 1);
        f.channel = r.integer(kStatus, u"Channel", 0, kChannelCount - 1);
        // There is one level per point, both ends included: MinTm 0 and MaxTm 100 need 101 values.
        f.levels = r.levels(u"Value", f.maxTm - f.minTm + 1);
    }
    if (r.failed()) return r.error();
    return f;
}

}  // namespace zq2
