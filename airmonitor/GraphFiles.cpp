/*
 * Saves the page shown to a graph data file, and loads such a file back into the air monitor for
 * viewing. Saving builds a GraphFile from the shared state, the air-monitor data and the title
 * fields, merges it into any existing INI file and writes it. Loading reads and checks the whole
 * file first, then stops measurement and locks the start switches until returnToOpenModel unlocks
 * them. Each success records the file's folder in LastFilePath; each failure beeps and shows a
 * message.
 */
#include "airmonitor/GraphFiles.h"

#include <algorithm>
#include <filesystem>

#include "airmonitor/AirMonitor.h"
#include "airmonitor/GraphTexts.h"

namespace zq2 {

namespace {

bool frequencyShown(const SharedState& state) {
    return state.ScreenContext.load(std::memory_order_relaxed) == ContextFrequencyDomain;
}
bool timeShown(const SharedState& state) {
    return state.ScreenContext.load(std::memory_order_relaxed) == ContextTimeDomain;
}

const char16_t* filterFor(const SharedState& state) {
    return timeShown(state) ? kGraphFileFilterTime : kGraphFileFilterFreq;
}

template <std::size_t N>
std::vector<int> slice(const std::array<std::int32_t, N>& levels, int first, int last) {
    // Copies the inclusive range first..last. Both ends must lie inside the array, with first <=
    // last.
    return {levels.begin() + first, levels.begin() + last + 1};
}

}  // namespace

// The dialogs start in the folder of the last file; the folder is kept with its
// trailing '/', the form every other user of LastFilePath expects.
void GraphFiles::rememberFolder(const std::string& path) {
    state_.LastFilePath = std::filesystem::path(path).parent_path().string() + "/";
}

GraphFile GraphFiles::current() const {
    const AirMonitorState& a = air_.data();
    GraphFile f;
    f.modelNumber = shell_.modelListIndex();
    f.memo = titles_.memo();
    f.date = titles_.dateTime();
    if (frequencyShown(state_)) {
        f.mode = GraphFileMode::Frequency;
        // The channel range is clamped so the slice stays inside the level arrays: MinCh within
        // 0..last channel, and MaxCh from MinCh to the last channel.
        f.minCh = std::clamp(state_.MinCh, 0, kChannelCount - 1);
        f.maxCh = std::clamp(state_.MaxCh, f.minCh, kChannelCount - 1);
        f.startCh = air_.sweep().startChannel();
        f.endCh = air_.sweep().endChannel();
        f.levels = slice(a.RssiLevels, f.minCh, f.maxCh);
        f.peaks = slice(a.PeakLevels, f.minCh, f.maxCh);
    } else if (timeShown(state_)) {
        f.mode = GraphFileMode::Time;
        // MaxTm is the sample count and the slice includes it. So 100 samples with MinTm 0 store
        // 101 values, the count readGraphFile expects for that range.
        f.maxTm = air_.sampling().sampleCount();
        // The values begin at MinTm so that the file reads back (MinTm is 0 unless a
        // file said otherwise and the count has since become smaller).
        f.minTm = std::clamp(a.MinTm, 0, f.maxTm - 1);
        f.channel = air_.sampling().channel();
        f.levels = slice(a.TimeSamples, f.minTm, f.maxTm);
    } else {
        // Any other page writes only the model and user text.
        f.mode = GraphFileMode::None;
    }
    return f;
}

void GraphFiles::save() {
    const Text ext = timeShown(state_) ? u".AMT" : u".AMF";
    const std::string proposed = (std::filesystem::path(state_.LastFilePath).parent_path() /
                                  toUtf8(titles_.fileName() + ext))
                                     .string();
    if (std::optional<std::string> path = shell_.askSavePath(filterFor(state_), proposed))
        saveTo(*path);
}

bool GraphFiles::saveTo(const std::string& path) {
    IniFile ini;
    bool existed = false;
    // A missing file is not an error here; existed tells whether to keep the file's contents.
    if (IniResult r = loadIniFile(path, ini, &existed); !r) {
        report(kGraphFileSaveError, fromUtf8(r.error));
        return false;
    }
    // A new file is written as the tool's files always were: Shift-JIS with CR LF.
    if (!existed) ini = IniFile::empty(IniEncoding::Cp932, "\r\n");
    writeGraphFile(ini, current());
    // Errors from setting the keys are reported before anything reaches the disk.
    if (!ini.writeError().empty()) {
        report(kGraphFileSaveError, fromUtf8(ini.writeError()));
        return false;
    }
    if (IniResult r = saveIniFile(path, ini); !r) {
        report(kGraphFileSaveError, fromUtf8(r.error));
        return false;
    }
    // The folder is remembered only after a successful write.
    rememberFolder(path);
    return true;
}

void GraphFiles::load() {
    const std::string folder = std::filesystem::path(state_.LastFilePath).parent_path().string();
    if (std::optional<std::string> path = shell_.askOpenPath(filterFor(state_), folder))
        loadFrom(*path);
}

bool GraphFiles::loadFrom(const std::string& path) {
    IniFile ini;
    bool existed = false;
    IniResult r = loadIniFile(path, ini, &existed);
    // loadIniFile can succeed on a missing file, so existed is checked as well; the message then
    // names the path.
    if (!r || !existed) {
        report(kGraphFileLoadError,
               existed ? fromUtf8(r.error) : fromUtf8("No such file: " + path));
        return false;
    }
    std::variant<GraphFile, Text> read = readGraphFile(ini, shell_.modelCount());
    if (const Text* why = std::get_if<Text>(&read)) {
        report(kGraphFileLoadError, *why);
        return false;
    }
    // The file's stem becomes the title file name: "data/run1.AMF" shows as "run1".
    show(std::get<GraphFile>(read), fromUtf8(std::filesystem::path(path).stem().string()));
    rememberFolder(path);
    return true;
}

void GraphFiles::show(const GraphFile& f, const Text& name) {
    // Both measurements stop before the loaded data replaces what they draw. Reload is armed, and
    // the start switches stay disabled until returnToOpenModel.
    air_.sweep().turnOff();
    air_.sampling().turnOff();
    shell_.armReload(true);
    titles_.setFileName(name);
    titles_.setMemo(f.memo);
    titles_.setDateTime(f.date);
    shell_.showModelIndex(f.modelNumber);
    shell_.setStartSwitchesEnabled(false);
    const Text line0 = u"< Air monitor >   Model name: " + titles_.modelListText() +
                       u"    Filename: " + name + u"    Date: " + f.date;
    const Text line1 = u"User Memo: " + f.memo;
    // readGraphFile returns only Frequency or Time, so the else branch is the time trace.
    if (f.mode == GraphFileMode::Frequency) {
        state_.ScreenContext = ContextFrequencyDomain;
        shell_.showAirPage(AirPage::Frequency);
        state_.MinCh = f.minCh;
        state_.MaxCh = f.maxCh;
        air_.sweep().showLoaded(f, line0, line1);
    } else {
        state_.ScreenContext = ContextTimeDomain;
        shell_.showAirPage(AirPage::Time);
        air_.data().MinTm = f.minTm;
        air_.data().MaxTm = f.maxTm;
        air_.sampling().showLoaded(f, line0, line1);
    }
}

void GraphFiles::returnToOpenModel() {
    shell_.armReload(false);
    shell_.chooseOpenModel();
    shell_.setStartSwitchesEnabled(true);
}

void GraphFiles::report(const char16_t* what, const Text& why) {
    platform_.beep();
    platform_.messageBox(Text(what) + why);
}

}  // namespace zq2
