// Graph data files: the exact layout, round trips through the graphs for each model's
// channel range, hand-written files, and broken files that must change nothing.

#include <gtest/gtest.h>

#include "airmonitor/AirFixture.h"
#include "airmonitor/GraphFiles.h"
#include "base/CHPlan.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

// Records every call GraphFiles makes so tests can check the page shown, the switch and reload
// state and the dialog arguments. Both dialogs return `answer`, which starts empty, so by default
// every dialog behaves as cancelled.
struct FakeFileShell : GraphFileShell {
    int modelListIndex() const override { return index; }
    // Fixed at ten, the same count the standalone readGraphFile calls pass, so Number=10 is the
    // first model number out of range.
    int modelCount() const override { return 10; }
    void showModelIndex(int i) override { index = i; }
    void showAirPage(AirPage p) override { page = p; }
    void setStartSwitchesEnabled(bool e) override { switchesEnabled = e; }
    void armReload(bool a) override { reloadArmed = a; }
    void chooseOpenModel() override { ++openModelChoices; }
    // The save dialog keeps its proposed file path and the open dialog its starting folder in the
    // same `proposal` field, so a test reads whichever dialog ran last.
    std::optional<std::string> askSavePath(const Text& f, const std::string& proposed) override {
        filter = f;
        proposal = proposed;
        return answer;
    }
    std::optional<std::string> askOpenPath(const Text& f, const std::string& folder) override {
        filter = f;
        proposal = folder;
        return answer;
    }
    int index = 0;
    AirPage page = AirPage::Frequency;
    bool switchesEnabled = true;
    bool reloadArmed = false;
    int openModelChoices = 0;
    Text filter;
    std::string proposal;
    std::optional<std::string> answer;
};

// Sections and keys come out in the order shown, every line ends in CR LF, and a blank line
// separates sections. Each level is written as its magnitude in two upper-case hex digits: -140,
// -87 and 0 give 8C, 57 and 00. Peaks are clamped first: -300 becomes -255 (FF), 5 becomes 0 (00),
// and -10 gives 0A.
TEST(GraphFileFormat, FreqModeIsWrittenInTheFormatsOrderWithCrLf) {
    // The memo is written as its bytes in this Cp932 encoding, which is why Text1 holds two raw
    // bytes.
    IniFile ini = IniFile::empty(IniEncoding::Cp932, "\r\n");
    GraphFile f;
    f.modelNumber = 2;
    f.memo = u"ﾒﾓ";
    f.date = u"2024/05/01 12:34:56";
    f.minCh = 7;
    f.maxCh = 9;
    f.startCh = 7;
    f.endCh = 8;
    f.levels = {-140, -87, 0};
    f.peaks = {-300, 5, -10};  // outside -255..0: clamped
    writeGraphFile(ini, f);
    EXPECT_EQ(ini.bytes(),
              "[Model Name]\r\nName=Main\r\nNumber=2\r\n\r\n"
              "[User Text]\r\nText1=\xD2\xD3\r\nText2=2024/05/01 12:34:56\r\n\r\n"
              "[Status]\r\nMode=FreqMode\r\nMinCh=7\r\nMaxCh=9\r\nStartCh=7\r\nEndCh=8\r\n\r\n"
              "[RSSI Level]\r\nValue=8C5700\r\nPeakValue=FF000A\r\n");
}

// Section and key names match in any letter case, hex digits may be lower case and plain LF line
// ends are accepted. MinTm=0..MaxTm=10 means eleven points, so Value needs 22 hex digits: 8c at
// point 0 reads as -140 and 5a at point 10 as -90.
TEST(GraphFileFormat, HandWrittenFileReadsWithKeysInAnyCaseAndLowerCaseHex) {
    const IniFile ini = IniFile::parse(
        "[model name]\nnumber=1\n[STATUS]\nmode=TimeMode\nmintm=0\nMAXTM=10\nchannel=12\n"
        "[rssi level]\nvalue=8c8c5a5a5a5a5a5a5a5a5a\n");
    // The result is a variant holding a GraphFile on success or a Text reason on failure; 10 is
    // the model count that Number is checked against.
    auto read = readGraphFile(ini, 10);
    // On an unexpected failure the reason is printed, so the broken key is named in the test
    // output.
    ASSERT_TRUE(std::holds_alternative<GraphFile>(read)) << toUtf8(std::get<Text>(read));
    const GraphFile& f = std::get<GraphFile>(read);
    EXPECT_EQ(f.mode, GraphFileMode::Time);
    EXPECT_EQ(f.modelNumber, 1);
    EXPECT_EQ(f.channel, 12);
    EXPECT_EQ(f.maxTm, 10);
    // One value per point, point 0 included.
    ASSERT_EQ(f.levels.size(), 11u);
    EXPECT_EQ(f.levels[0], -140);
    EXPECT_EQ(f.levels[10], -90);
    EXPECT_TRUE(f.memo.empty());  // a missing "User Text" is empty text
}

// A good FreqMode file for channels 7..9 with one line replaced or removed.
std::string freqFile(const std::string& status, const std::string& levels,
                     const std::string& number = "Number=0") {
    // Passing a different third argument replaces the Number line, either with an out-of-range
    // number or with another key so that Number is missing.
    return "[Model Name]\r\nName=Main\r\n" + number + "\r\n[Status]\r\n" + status +
           "\r\n[RSSI Level]\r\n" + levels + "\r\n";
}
// StartCh..EndCh covers the whole 7..9 range, so the file is valid as it stands.
const std::string kStatus = "Mode=FreqMode\r\nMinCh=7\r\nMaxCh=9\r\nStartCh=7\r\nEndCh=9";
// Three hex pairs, one each for channels 7, 8 and 9: 8C reads as -140 and 50 as -80.
const std::string kLevels = "Value=8C8C8C\r\nPeakValue=505050";

// Each case must fail, and the returned Text must contain `reason` as a substring, so only the
// fixed part of the message is matched.
TEST(GraphFileFormat, BrokenFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // part of the message
    };
    // The counts follow the 7..9 range: two or four pairs are wrong for three channels, seven hex
    // digits cannot form whole pairs, and 8G fails in the second pair. Number=10 is refused for a
    // model count of ten. A start after the end is reported against EndCh. MaxTm=9 gives fewer
    // than ten samples and is refused.
    const Case cases[] = {
        {"no Status section", "[Model Name]\r\nNumber=0\r\n[RSSI Level]\r\nValue=8C\r\n",
         "[Status] Mode"},
        {"unknown mode", freqFile("Mode=Spectrum", kLevels), "[Status] Mode"},
        {"non-numeric MinCh",
         freqFile("Mode=FreqMode\r\nMinCh=7a\r\nMaxCh=9\r\nStartCh=7\r\nEndCh=9", kLevels),
         "[Status] MinCh が数値ではありません"},
        {"missing EndCh", freqFile("Mode=FreqMode\r\nMinCh=7\r\nMaxCh=9\r\nStartCh=7", kLevels),
         "[Status] EndCh がありません"},
        {"MaxCh beyond the graph",
         freqFile("Mode=FreqMode\r\nMinCh=7\r\nMaxCh=128\r\nStartCh=7\r\nEndCh=9", kLevels),
         "[Status] MaxCh が範囲外"},
        {"start after end",
         freqFile("Mode=FreqMode\r\nMinCh=7\r\nMaxCh=9\r\nStartCh=9\r\nEndCh=8", kLevels),
         "[Status] EndCh が範囲外"},
        {"model number out of range", freqFile(kStatus, kLevels, "Number=10"),
         "[Model Name] Number が範囲外"},
        {"no model number", freqFile(kStatus, kLevels, "Name=Main"),
         "[Model Name] Number がありません"},
        {"value count short", freqFile(kStatus, "Value=8C8C\r\nPeakValue=505050"),
         "[RSSI Level] Value の値の数が違います"},
        {"value count long", freqFile(kStatus, "Value=8C8C8C8C\r\nPeakValue=505050"),
         "[RSSI Level] Value の値の数が違います"},
        {"odd length", freqFile(kStatus, "Value=8C8C8C8\r\nPeakValue=505050"),
         "[RSSI Level] Value の値の数が違います"},
        {"pair not hex", freqFile(kStatus, "Value=8C8G8C\r\nPeakValue=505050"),
         "[RSSI Level] Value の 2 番目の値が16進数ではありません"},
        {"missing PeakValue", freqFile(kStatus, "Value=8C8C8C"),
         "[RSSI Level] PeakValue がありません"},
        {"time range below ten samples",
         "[Model Name]\r\nNumber=0\r\n[Status]\r\nMode=TimeMode\r\nMinTm=0\r\nMaxTm=9\r\n"
         "Channel=7\r\n[RSSI Level]\r\nValue=8C8C8C8C8C8C8C8C8C8C\r\n",
         "[Status] MaxTm が範囲外"},
    };
    for (const Case& c : cases) {
        // Every case is parsed fresh with the same model count of ten.
        auto read = readGraphFile(IniFile::parse(c.bytes), 10);
        // ASSERT stops the loop at the first case that reads without error, because std::get<Text>
        // on the next line would throw.
        ASSERT_TRUE(std::holds_alternative<Text>(read)) << c.what;
        EXPECT_NE(toUtf8(std::get<Text>(read)).find(c.reason), std::string::npos)
            << c.what << ": " << toUtf8(std::get<Text>(read));
    }
}

// Ties GraphFiles to the fixture's state, platform, air monitor and titles plus the recording
// shell. LastFilePath points into a temporary directory, so dialog proposals and saves stay inside
// it.
class GraphFilesTest : public AirFixture {
protected:
    GraphFilesTest() : files(state, platform, air, titles, fileShell) {
        state.LastFilePath = dir.path() + "/";
    }
    // Distinct levels across the model's range, as a measurement would leave them.
    void measureSpectrum() {
        // Only channels MinCh..MaxCh are filled. Channel 7, for example, gets level -67 and peak
        // -57; levels stay within -129..-60 and peaks within -89..-50, inside the range the file
        // can hold.
        for (int c = state.MinCh; c <= state.MaxCh; ++c) {
            air.data().RssiLevels[static_cast<std::size_t>(c)] = -60 - c % 70;
            air.data().PeakLevels[static_cast<std::size_t>(c)] = -50 - c % 40;
        }
    }

    // Members are built in declaration order, so dir and fileShell exist before files, which takes
    // fileShell by reference.
    TempDir dir;
    FakeFileShell fileShell;
    GraphFiles files;
};

// For each model the test saves a spectrum whose start channel sits one above MinCh. It then wipes
// the data, widens the range to 0..127 and clears the selected model before loading. The load must
// restore the levels, the range, the model selection and the start channel, and must redraw the
// spectrum.
TEST_F(GraphFilesTest, SpectrumRoundTripsForEachModelsChannelRange) {
    for (std::size_t m = 0; m < Models.size(); ++m) {
        state.ModelIndex = static_cast<int>(m);
        state.MinCh = Models[m].MinCh;
        state.MaxCh = Models[m].MaxCh;
        air.modelChosen();
        state.ScreenContext = ContextFrequencyDomain;
        fileShell.index = static_cast<int>(m);
        // Reset after modelChosen, so only the levels from measureSpectrum are saved.
        air.data() = AirMonitorState();
        measureSpectrum();
        // Moving the start off MinCh means a load that only reset it to MinCh would fail the
        // start-channel check.
        air.sweep().startChannelChanged(state.MinCh + 1);
        // The copy is taken after the start change and is the reference for the comparisons after
        // loading.
        const AirMonitorState saved = air.data();
        const std::string path = dir.file("m" + std::to_string(m) + ".AMF");
        ASSERT_TRUE(files.saveTo(path)) << m;

        air.data() = AirMonitorState();  // a fresh spectrum
        state.MinCh = 0;
        state.MaxCh = 127;
        // -1 matches no model, so the index check proves the load itself picked the model.
        fileShell.index = -1;
        ASSERT_TRUE(files.loadFrom(path)) << m;
        EXPECT_EQ(air.data().RssiLevels, saved.RssiLevels) << m;
        EXPECT_EQ(air.data().PeakLevels, saved.PeakLevels) << m;
        EXPECT_EQ(state.MinCh, Models[m].MinCh) << m;
        EXPECT_EQ(state.MaxCh, Models[m].MaxCh) << m;
        EXPECT_EQ(fileShell.index, static_cast<int>(m));
        EXPECT_EQ(air.sweep().startChannel(), Models[m].MinCh + 1) << m;
        EXPECT_EQ(spectrum.axis, std::make_pair(double(Models[m].MinCh), double(Models[m].MaxCh)));
        // For a 7..9 range, for example, mid is 8.
        const int mid = (state.MinCh + state.MaxCh) / 2;
        EXPECT_EQ(spectrum.bars[mid].level, saved.RssiLevels[static_cast<std::size_t>(mid)]) << m;
        EXPECT_EQ(spectrum.peaks[mid], saved.PeakLevels[static_cast<std::size_t>(mid)]) << m;
    }
}

// A sample count of ten gives points 0..10, so Value holds eleven pairs. Point 0 is never sampled
// and is written as 8C; points 1..10 hold -71..-80, written as 47..50.
TEST_F(GraphFilesTest, TimeGraphOfTenSamplesWritesElevenPairsAndReadsBack) {
    state.ScreenContext = ContextTimeDomain;
    air.sampling().sampleCountChanged(10);
    for (int i = 1; i <= 10; ++i)
        air.data().TimeSamples[static_cast<std::size_t>(i)] = -70 - i;
    const std::string path = dir.file("t.AMT");
    ASSERT_TRUE(files.saveTo(path));
    const std::string bytes = readBytes(path);
    EXPECT_NE(
        bytes.find("MaxTm=10\r\nChannel=7\r\n\r\n[RSSI Level]\r\nValue=8C4748494A4B4C4D4E4F50\r\n"),
        std::string::npos)
        << bytes;

    // Cleared so that the load has to refill them.
    air.data().TimeSamples.fill(EmptyLevel);
    state.ScreenContext = ContextFrequencyDomain;  // loading from the other page
    ASSERT_TRUE(files.loadFrom(path));
    // The file's TimeMode switches the page even though the load started on the frequency page.
    EXPECT_EQ(state.ScreenContext, ContextTimeDomain);
    EXPECT_EQ(fileShell.page, AirPage::Time);
    EXPECT_EQ(air.data().TimeSamples[10], -80);
    EXPECT_EQ(timeGraph.points[10].level, -80);
    EXPECT_EQ(timeGraph.axis, std::make_pair(1.0, 10.0));
    EXPECT_EQ(air.sampling().sampleCount(), 10);
    // The title uses the file name without its folder or extension.
    EXPECT_EQ(titles.file, u"t");
    EXPECT_EQ(timeGraph.titles[1], u"User Memo: ");
}

// A load shows the file's page, disables the start switches and arms reload. These stay until
// returnToOpenModel enables the switches again, disarms reload and asks the shell once to choose
// the open model.
TEST_F(GraphFilesTest, LoadLocksMeasurementUntilReturnToOpenModel) {
    measureSpectrum();
    titles.memoText = u"roof";
    titles.date = u"2024/05/01";
    ASSERT_TRUE(files.saveTo(dir.file("a.AMF")));
    state.ScreenContext = ContextTimeDomain;
    ASSERT_TRUE(files.loadFrom(dir.file("a.AMF")));
    EXPECT_EQ(fileShell.page, AirPage::Frequency);
    EXPECT_FALSE(fileShell.switchesEnabled);
    EXPECT_TRUE(fileShell.reloadArmed);
    // The first title line combines model name, frequency, file name without extension and the
    // saved date; the memo goes on the second line.
    EXPECT_EQ(spectrum.titles[0],
              u"< Air monitor >   Model name: ZQ2-RS2    429MHz    Filename: a"
              u"    Date: 2024/05/01");
    EXPECT_EQ(spectrum.titles[1], u"User Memo: roof");
    // The file came from the current folder, so LastFilePath still holds that folder with its
    // trailing slash.
    EXPECT_EQ(state.LastFilePath, dir.path() + "/");

    files.returnToOpenModel();
    EXPECT_TRUE(fileShell.switchesEnabled);
    EXPECT_FALSE(fileShell.reloadArmed);
    EXPECT_EQ(fileShell.openModelChoices, 1);
}

// Value has three pairs but PeakValue only two, so reading fails on PeakValue. The load must beep
// once and show one message naming the key. Data, bars, titles, range, page, path, switches and
// reload must all stay as they were.
TEST_F(GraphFilesTest, BrokenFileLeavesGraphAndStateAsTheyWere) {
    measureSpectrum();
    const std::string path = dir.file("bad.AMF");
    writeBytes(path, freqFile(kStatus, "Value=8C8C8C\r\nPeakValue=5050"));
    const AirMonitorState before = air.data();
    const auto barsBefore = spectrum.bars;
    const auto titlesBefore = spectrum.titles;
    // A different folder, so any update of the path on failure would show.
    state.LastFilePath = "/elsewhere/";
    state.ScreenContext = ContextTimeDomain;

    EXPECT_FALSE(files.loadFrom(path));
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(toUtf8(platform.messages[0].text).find("PeakValue"), std::string::npos);
    EXPECT_EQ(air.data().RssiLevels, before.RssiLevels);
    EXPECT_EQ(air.data().PeakLevels, before.PeakLevels);
    EXPECT_EQ(spectrum.bars, barsBefore);
    EXPECT_EQ(spectrum.titles, titlesBefore);
    EXPECT_EQ(state.MinCh, 7);
    EXPECT_EQ(state.ScreenContext, ContextTimeDomain);
    EXPECT_EQ(state.LastFilePath, "/elsewhere/");
    EXPECT_TRUE(fileShell.switchesEnabled);
    EXPECT_FALSE(fileShell.reloadArmed);
    EXPECT_TRUE(titles.file.empty());

    // A file that does not exist also fails and adds a second message.
    EXPECT_FALSE(files.loadFrom(dir.file("missing.AMF")));
    EXPECT_EQ(platform.messages.size(), 2u);
}

// Saving the time page onto an existing frequency file rewrites Mode and Value but leaves MinCh
// and PeakValue from the first save in place.
TEST_F(GraphFilesTest, TimeFileSavedOverFrequencyFileKeepsItsOtherKeys) {
    measureSpectrum();
    const std::string path = dir.file("both.AMF");
    ASSERT_TRUE(files.saveTo(path));
    state.ScreenContext = ContextTimeDomain;
    ASSERT_TRUE(files.saveTo(path));
    const IniFile ini = IniFile::parse(readBytes(path));
    EXPECT_EQ(ini.value(u"Status", u"Mode"), Text(u"TimeMode"));
    EXPECT_EQ(ini.value(u"Status", u"MinCh"), Text(u"7"));
    EXPECT_TRUE(ini.value(u"RSSI Level", u"PeakValue").has_value());
    // The default of 30 samples plus point 0 gives 31 pairs, which is 62 hex digits.
    EXPECT_EQ(ini.value(u"RSSI Level", u"Value")->size(), 2u * 31);  // 30 samples + point 0
}

// save and load open a dialog with the current page's filter. save proposes LastFilePath plus the
// file title plus the page's extension, while load proposes the folder. With `answer` empty both
// count as cancelled, so nothing is written and reload stays unarmed.
TEST_F(GraphFilesTest, DialogsUseThePagesFilterAndCancelChangesNothing) {
    titles.file = u"roof";
    state.ScreenContext = ContextTimeDomain;
    files.save();
    EXPECT_EQ(fileShell.filter, u"AirMonitor files (*.AMT)|*.AMT");
    EXPECT_EQ(fileShell.proposal, dir.file("roof.AMT"));
    state.ScreenContext = ContextFrequencyDomain;
    files.load();
    EXPECT_EQ(fileShell.filter, u"AirMonitor files (*.AMF)|*.AMF");
    EXPECT_EQ(fileShell.proposal, dir.path());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_FALSE(fileShell.reloadArmed);

    // On the frequency page save writes to the path the dialog returns.
    fileShell.answer = dir.file("roof.AMF");
    files.save();
    EXPECT_TRUE(std::filesystem::exists(dir.file("roof.AMF")));
}

}  // namespace
}  // namespace zq2::test
