#pragma once
// Graph data files: ".AMF" holds the spectrum (FreqMode), ".AMT" the time trace
// (TimeMode). INI text with the sections "Model Name", "User Text", "Status" and
// "RSSI Level"; a level is two upper-case hex digits of its magnitude (-87 dBm is "57").

#include <variant>
#include <vector>

#include "base/IniFile.h"
#include "base/Text.h"

namespace zq2 {

// None (a page other than the air monitor's) writes the model and user text only.
enum class GraphFileMode { None, Frequency, Time };

struct GraphFile {
    int modelNumber = -1;  // index in the model list
    Text memo;             // "User Text"/"Text1"
    Text date;             // "User Text"/"Text2"
    GraphFileMode mode = GraphFileMode::Frequency;
    // FreqMode: the channel range and the sweep range; one level per channel MinCh..MaxCh.
    int minCh = 0;
    int maxCh = 0;
    int startCh = 0;
    int endCh = 0;
    std::vector<int> levels;  // FreqMode: channels minCh..maxCh; TimeMode: points minTm..maxTm
    std::vector<int> peaks;   // FreqMode only
    // TimeMode: the sample range and the channel measured.
    int minTm = 0;
    int maxTm = 0;
    int channel = 0;
};

inline constexpr char16_t kGraphFileFilterFreq[] = u"AirMonitor files (*.AMF)|*.AMF";
inline constexpr char16_t kGraphFileFilterTime[] = u"AirMonitor files (*.AMT)|*.AMT";

// The levels as pairs of hex digits; a level outside -255..0 is clamped into it.
Text encodeLevels(const std::vector<int>& levels);

// Sets the file's keys in the order of the format, keeping every other line of `ini`
// (saving over an older file leaves its other keys in place).
void writeGraphFile(IniFile& ini, const GraphFile& file);

// Reads and checks the whole file before anything is shown: a missing or malformed key,
// a wrong value count, an unknown mode, a model number outside 0..modelCount-1 or a
// range outside the graphs gives the reason instead.
std::variant<GraphFile, Text> readGraphFile(const IniFile& ini, int modelCount);

}  // namespace zq2
