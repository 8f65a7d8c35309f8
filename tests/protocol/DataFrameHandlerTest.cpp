/*
 * Tests the data-frame handler. It takes DR, PR, DS, DC and RC frames parsed by the protocol
 * engine and, depending on the pending request kind and the screen page, prints signal levels and
 * passes bulletins, spectra, time samples, route-test echoes and I/O-board states to recording
 * sinks. It also counts file-transfer acknowledgements and puts file packets together into files
 * in a working folder. Most tests feed frame text through the port, so the engine's parser runs
 * first and reaches the handler through FrameHooks; others call HandleDataFrame directly with a
 * body. A second fixture checks bulletins under the start-up request.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/ShellFixture.h"
#include "protocol/DataFrameHandler.h"
#include "protocol/ProtocolEngine.h"
#include "protocol/ResponseTables.h"
#include "support/FakePlatform.h"
#include "support/RecordingViews.h"
#include "support/ScriptedPort.h"

namespace zq2::test {
namespace {

struct FrameHooks : ProtocolHooks {
    explicit FrameHooks(DataFrameHandler& h) : handler(h) {}
    // Hands each frame the engine parses straight to the handler under test.
    void HandleDataFrame(const ParsedFrames& f, int length) override {
        handler.HandleDataFrame(f, length);
    }
    DataFrameHandler& handler;
};

// One object stands in for all seven sinks: it records each call, and its query methods return
// fields that the test sets beforehand.
struct RecordingSinks : SettingsReadoutSink,
                        SpectrumSink,
                        RouteTestSink,
                        TimeSampleSink,
                        BulletinSink,
                        FileReceiveSink,
                        IoBoardSink {
    struct Bulletin {
        std::optional<std::uint32_t> colour;
        int step;
        Text text;
    };
    struct File {
        FrameKind kind;
        std::string bytes;
        std::string path;
    };
    struct Board {
        int board;
        int inputs, a1, a2;
    };
    void fillSourceColumn(const ParsedFrames&, int length) override {
        sourceFills.push_back(length);
    }
    void fillDestinationColumn(const ParsedFrames&, int length) override {
        destinationFills.push_back(length);
    }
    void resetSweepProgress() override { ++progressResets; }
    void spectrumReceived(int first, const std::vector<int>& levels, bool complete) override {
        spectrumFirst = first;
        spectrum = levels;
        spectrumComplete = complete;
    }
    Text sentTestString() const override { return testString; }
    void routeOk() override { ++routeOks; }
    bool measuring() const override { return isMeasuring; }
    bool noiseFloorItem() const override { return noiseItem; }
    bool sourceStation() const override { return source; }
    bool addSample(int level) override {
        samples.push_back(level);
        return false;
    }
    void bulletinReceived(std::optional<std::uint32_t> c, int step, const Text& t) override {
        bulletins.push_back({c, step, t});
    }
    void filePacketIndicator() override { ++fileIndicators; }
    void fileReceived(FrameKind kind, const std::string& bytes, const std::string& path) override {
        files.push_back({kind, bytes, path});
    }
    int sendMode() const override { return ioMode; }
    void showBoard(int board, std::uint8_t inputs, int a1, int a2) override {
        boards.push_back({board, inputs, a1, a2});
    }

    std::vector<int> sourceFills, destinationFills;
    int progressResets = 0;
    int spectrumFirst = -1;
    std::vector<int> spectrum;
    bool spectrumComplete = false;
    Text testString;
    int routeOks = 0;
    bool isMeasuring = true, noiseItem = true, source = true;
    std::vector<int> samples;
    std::vector<Bulletin> bulletins;
    int fileIndicators = 0;
    std::vector<File> files;
    int ioMode = 0;
    std::vector<Board> boards;
};

std::string frameText(const std::string& code, const std::string& body,
                      const std::string& header = "") {
    const std::string len = toUtf8(hex2(static_cast<unsigned>(body.size())));
    return "*" + code + "=" + header + len + body + "\r\n";
}
std::string dr(const std::string& body) {
    return frameText("DR", body);
}
// A file packet is three bytes (kind, total and sequence number) followed by its data; the tests
// send packet 0 without data.
std::string filePacket(int kind, int total, int seq, const std::string& bytes = "") {
    return std::string{static_cast<char>(kind), static_cast<char>(total), static_cast<char>(seq)} +
           bytes;
}

class TempFolder {
public:
    // mkdtemp replaces the X's with a unique name and creates the folder; the path keeps a
    // trailing slash so file names can be appended.
    TempFolder() {
        char pattern[] = "/tmp/zq2frames-XXXXXX";
        path_ = std::string(mkdtemp(pattern)) + "/";
    }
    // Removes the folder and everything in it when the test ends.
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    std::optional<std::string> read(const std::string& name) const {
        std::ifstream in(path_ + name, std::ios::binary);
        // A file that cannot be opened gives nullopt, so a test can tell a missing file from an
        // empty one.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
};

class DataFrameHandlerTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the engine comes before the handler, which uses
    // engine.queue, and the handler comes before the hooks that hold a reference to it.
    DataFrameHandlerTest()
        : engine(state, platform, port),
          handler(state, engine.queue, screen, platform),
          hooks(handler) {
        engine.setViews({nullptr, nullptr, &hooks, &lamps, nullptr});
        // The same recording object fills every sink slot.
        handler.setSinks({&sinks, &sinks, &sinks, &sinks, &sinks, &sinks, &sinks});
        handler.setLamps(&lamps);
        handler.setWorkingFolder(folder.path());
        port.open(PortSettings{});
        state.RequestKind = RequestKind::None;
    }
    // The frame arrives from the module and is parsed to the end.
    void receive(const std::string& bytes) {
        port.feed(bytes);
        // Passes run while bytes wait in the ring, at most 3000 of them, then one more pass runs
        // after the ring empties.
        for (int i = 0; i < 3000 && engine.ring.RingCount() > 0; ++i)
            engine.ProtocolPass();
        engine.ProtocolPass();
    }
    // The handler called directly with a DR frame's body.
    void handle(const std::string& body) {
        // Skips the port and parser: only the response code, the index and the body are set.
        ParsedFrames f;
        f.ResponseCode = u"DR";
        f.ResponseIndex = IdxDR;
        std::copy(body.begin(), body.end(), f.DataFrameBuf.begin());
        handler.HandleDataFrame(f, static_cast<int>(body.size()));
    }

    SharedState state;
    FakePlatform platform;
    ScriptedPort port;
    RecordingScreen screen;
    RecordingLamps lamps;
    RecordingSinks sinks;
    TempFolder folder;
    ProtocolEngine engine;
    DataFrameHandler handler;
    FrameHooks hooks;
};

TEST_F(DataFrameHandlerTest, DestinationRssiPrintsBothLevelsOnce) {
    state.RequestKind = RequestKind::DestinationRssi;
    // 0x3C and 0x5A give -60 and -90 dBm. The request kind goes back to None, so the repeat below
    // prints nothing.
    receive(dr("3C5A"));
    EXPECT_EQ(screen.screen, u">Signal level: -60dBm\r\n>Noise level:  -90dBm\r\n");
    EXPECT_EQ(state.RequestKind, RequestKind::None);
    receive(dr("3C5A"));
    EXPECT_EQ(screen.screen, u">Signal level: -60dBm\r\n>Noise level:  -90dBm\r\n");
}

TEST_F(DataFrameHandlerTest, NonHexLevelsPrintNothingAndTheParserRecovers) {
    state.RequestKind = RequestKind::DestinationRssi;
    // The Z makes the first level non-hex: nothing is printed, and the parser returns to state 0
    // for the next frame.
    receive(dr("3CZA"));
    EXPECT_EQ(screen.screen, u"");
    EXPECT_EQ(engine.parser.ParserState, 0);
    receive(dr("0102"));
    EXPECT_EQ(screen.screen, u">Signal level: -1dBm\r\n>Noise level:  -2dBm\r\n");
}

TEST_F(DataFrameHandlerTest, BulletinFrames) {
    // A body is 0x05, a colour code, a step and then the text. Codes 3 and 7 give 0x00FFFF and
    // 0x00FF00, codes 0 and 8 give no colour, and step 0x1E is 30. The literals are split after
    // the escapes so that "ABC" is not read as more hex digits, and the zero byte needs the string
    // constructor that takes a length.
    struct Case {
        std::string body;
        std::optional<std::uint32_t> colour;
        int step;
        const char16_t* text;
    } cases[] = {
        {"\x05\x03\x1E"
         "ABC",
         0x00FFFF, 30, u"ABC"},
        {"\x05\x07\x01"
         "Z",
         0x00FF00, 1, u"Z"},
        {std::string("\x05\x00\x05", 3) + "keep", std::nullopt, 5, u"keep"},
        {"\x05\x08\x05", std::nullopt, 5, u""},
    };
    for (const Case& c : cases) {
        sinks.bulletins.clear();
        receive(dr(c.body));
        ASSERT_EQ(sinks.bulletins.size(), 1u);
        EXPECT_EQ(sinks.bulletins[0].colour, c.colour);
        EXPECT_EQ(sinks.bulletins[0].step, c.step);
        EXPECT_EQ(sinks.bulletins[0].text, c.text);
    }
}

TEST_F(DataFrameHandlerTest, PrAndDcFramesDoNotReplayThePreviousFrame) {
    receive(
        dr("\x05\x03\x1E"
           "ABC"));
    // Neither the PR frame nor the DC frame delivers the earlier bulletin a second time.
    receive(frameText("PR", "settings"));
    receive(frameText("DC", "xyz", "00"));
    EXPECT_EQ(sinks.bulletins.size(), 1u);

    state.RequestKind = RequestKind::SourceSettings;
    receive(frameText("PR", "settings"));
    state.RequestKind = RequestKind::DestinationSettings;
    receive(frameText("DS", "answer", "3C"));
    // The fill lengths are the body sizes: "settings" is 8 and "answer" is 6.
    EXPECT_EQ(sinks.sourceFills, (std::vector<int>{8}));
    EXPECT_EQ(sinks.destinationFills, (std::vector<int>{6}));
}

TEST_F(DataFrameHandlerTest, EveryFrameIsAnAcknowledgementDuringAFileTransfer) {
    state.RequestKind = RequestKind::FileAck;
    for (const std::string& frame :
         {dr("ok"), frameText("PR", ""), frameText("DS", "x", "40"), frameText("DC", "y", "00")}) {
        engine.queue.AckReceived = 0;
        lamps.ack.clear();
        receive(frame);
        // Under FileAck, every kind of frame sets AckReceived and lights the ACK lamp once.
        EXPECT_EQ(engine.queue.AckReceived, 1) << frame;
        EXPECT_EQ(lamps.ack, (std::vector<bool>{true})) << frame;
    }
}

TEST_F(DataFrameHandlerTest, RouteTestComparesTheFirst255Bytes) {
    std::string test(255, 'P');
    test[0] = '0';
    sinks.testString = bytesToText(test);
    state.RequestKind = RequestKind::RouteTest;
    receive(dr(test));
    EXPECT_EQ(sinks.routeOks, 1);
    std::string changed = test;
    // Index 254 is the last of the first 255 bytes, so changing that one byte fails the
    // comparison.
    changed[254] = 'Q';
    receive(dr(changed));
    EXPECT_EQ(sinks.routeOks, 1);
}

TEST_F(DataFrameHandlerTest, JpegOfThreePacketsIsWrittenToTestJpg) {
    std::string piece1(252, '\0');
    for (std::size_t i = 0; i < piece1.size(); ++i)
        piece1[i] = static_cast<char>(i);
    const std::string piece2 = "\xFF\xD9 the rest";
    receive(dr(filePacket(6, 3, 0)));
    receive(dr(filePacket(6, 3, 1, piece1)));
    // Nothing is written until the last announced packet arrives; the total of 3 counts the
    // data-less packet 0.
    EXPECT_FALSE(folder.read(kReceivedJpegFile));
    receive(dr(filePacket(6, 3, 2, piece2)));

    EXPECT_EQ(folder.read(kReceivedJpegFile), piece1 + piece2);
    EXPECT_EQ(handler.ReceivedData(), piece1 + piece2);
    ASSERT_EQ(sinks.files.size(), 1u);
    EXPECT_EQ(sinks.files[0].kind, FrameKind::JpegPacket);
    EXPECT_EQ(sinks.files[0].path, folder.path() + kReceivedJpegFile);
    // One indicator per packet, packet 0 included.
    EXPECT_EQ(sinks.fileIndicators, 3);
}

TEST_F(DataFrameHandlerTest, FileReassemblyCases) {
    // The announced total includes packet 0, so with a total of 3, pieces 1 and 2 complete the
    // file. A lost piece, a total of 0 or 1, or a missing packet 0 writes nothing, and a new
    // packet 0 starts over. Pieces past the total and a total announced later are ignored, and a
    // repeated piece or packet 0 changes nothing.
    struct Case {
        const char* name;
        std::vector<std::string> packets;
        std::optional<std::string> file;  // RXtemp.txt afterwards
    } cases[] = {
        {"complete",
         {filePacket(7, 3, 0), filePacket(7, 3, 1, "ab"), filePacket(7, 3, 2, "cd")},
         "abcd"},
        {"packet 1 lost", {filePacket(7, 3, 0), filePacket(7, 3, 2, "cd")}, std::nullopt},
        {"empty last packet",
         {filePacket(7, 3, 0), filePacket(7, 3, 1, "ab"), filePacket(7, 3, 2)},
         "ab"},
        {"restart after a loss",
         {filePacket(7, 3, 0), filePacket(7, 3, 2, "x"), filePacket(7, 2, 0),
          filePacket(7, 2, 1, "ok")},
         "ok"},
        {"zero packets announced",
         {filePacket(7, 0, 0), filePacket(7, 0, 1, "ab"), filePacket(7, 0, 2, "cd")},
         std::nullopt},
        {"one packet announced", {filePacket(7, 1, 0), filePacket(7, 1, 1, "ab")}, std::nullopt},
        {"no packet 0", {filePacket(7, 3, 1, "ab"), filePacket(7, 3, 2, "cd")}, std::nullopt},
        {"more pieces than announced",
         {filePacket(7, 2, 0), filePacket(7, 2, 1, "ab"), filePacket(7, 2, 2, "cd"),
          filePacket(7, 9, 3, "ef")},
         "ab"},
        {"a later packet announces more", {filePacket(7, 2, 0), filePacket(7, 200, 1, "ab")}, "ab"},
        {"a piece sent again after a lost acknowledgement",
         {filePacket(7, 3, 0), filePacket(7, 3, 1, "ab"), filePacket(7, 3, 1, "ab"),
          filePacket(7, 3, 2, "cd")},
         "abcd"},
        {"the header sent again",
         {filePacket(7, 2, 0), filePacket(7, 2, 0), filePacket(7, 2, 1, "ab")},
         "ab"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, handler and sinks, with a single sink set, so no state
        // carries over between cases.
        TempFolder f;
        DataFrameHandler h(state, engine.queue, screen, platform);
        RecordingSinks s;
        h.setSinks({nullptr, nullptr, nullptr, nullptr, nullptr, &s, nullptr});
        h.setWorkingFolder(f.path());
        for (const std::string& p : c.packets) {
            ParsedFrames frames;
            frames.ResponseIndex = IdxDR;
            std::copy(p.begin(), p.end(), frames.DataFrameBuf.begin());
            h.HandleDataFrame(frames, static_cast<int>(p.size()));
        }
        EXPECT_EQ(f.read(kReceivedTextFile), c.file) << c.name;
        EXPECT_EQ(s.files.size(), c.file ? 1u : 0u) << c.name;
    }
}

TEST_F(DataFrameHandlerTest, UnwritableFolderIsReportedAndKeepsTheData) {
    handler.setWorkingFolder("/nonexistent-zq2-folder/");
    // Packet 0 of a two-packet JPEG, then its one data piece.
    handle(filePacket(6, 2, 0));
    handle(filePacket(6, 2, 1, "jpeg"));
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find(u"test.jpg"), Text::npos);
    EXPECT_EQ(handler.ReceivedData(), "jpeg");
    ASSERT_EQ(sinks.files.size(), 1u);
    // The sink is still told of the file, with an empty path, and the data stays readable from
    // ReceivedData.
    EXPECT_EQ(sinks.files[0].path, "");
}

TEST_F(DataFrameHandlerTest, ReceivedFileReplacesALinkAndLeavesNoTemporary) {
    const std::string outside = folder.path() + "outside.jpg";
    std::ofstream(outside) << "kept";
    // test.jpg starts as a link to another file in the same folder.
    std::filesystem::create_symlink(outside, folder.path() + kReceivedJpegFile);
    handle(filePacket(6, 2, 0));
    handle(filePacket(6, 2, 1, "jpeg"));
    handle(filePacket(6, 2, 1, "again"));  // a repeat of the last packet writes nothing
    EXPECT_EQ(folder.read("outside.jpg"), "kept") << "the link's target is untouched";
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path() + kReceivedJpegFile));
    EXPECT_EQ(folder.read(kReceivedJpegFile), "jpeg");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 2) << "test.jpg and outside.jpg, no temporary";
}

TEST_F(DataFrameHandlerTest, TimeSamples) {
    // Every case gets a DS frame with header 2B and body 3C5A. A destination sample takes 0x5A
    // (-90) on the noise-floor item and 0x3C (-60) otherwise. A source sample takes the header,
    // -0x2B, only at the source station off the noise item; otherwise it is 0. Off the time-domain
    // page, or when not measuring, nothing is added.
    struct Case {
        RequestKind kind;
        std::uint8_t context;
        bool measuring, noiseItem, source;
        std::vector<int> samples;
    } cases[] = {
        {RequestKind::DestinationTimeSample, ContextTimeDomain, true, true, false, {-90}},
        {RequestKind::DestinationTimeSample, ContextTimeDomain, true, false, false, {-60}},
        {RequestKind::SourceTimeSample, ContextTimeDomain, true, false, true, {-0x2B}},
        {RequestKind::SourceTimeSample, ContextTimeDomain, true, true, true, {0}},
        {RequestKind::SourceTimeSample, ContextTimeDomain, true, false, false, {0}},
        {RequestKind::DestinationTimeSample, ContextTerminal, true, true, false, {}},
        {RequestKind::DestinationTimeSample, ContextTimeDomain, false, true, false, {}},
    };
    for (const Case& c : cases) {
        sinks.samples.clear();
        state.RequestKind = c.kind;
        state.ScreenContext = c.context;
        sinks.isMeasuring = c.measuring;
        sinks.noiseItem = c.noiseItem;
        sinks.source = c.source;
        receive(frameText("DS", "3C5A", "2B"));
        EXPECT_EQ(sinks.samples, c.samples) << int(c.kind) << " item " << c.noiseItem;
    }
}

TEST_F(DataFrameHandlerTest, SpectrumFillsOnlyOnTheFrequencyDomainPage) {
    state.MinCh = 7;
    state.MaxCh = 9;
    state.RequestKind = RequestKind::DestinationSpectrum;
    // Off the frequency-domain page the sweep progress is still reset, but no levels are passed
    // on.
    receive(dr("102030"));
    EXPECT_EQ(sinks.progressResets, 1);
    EXPECT_TRUE(sinks.spectrum.empty());

    state.ScreenContext = ContextFrequencyDomain;
    state.RequestKind = RequestKind::SourceSpectrum;
    // Keeps only "*RC=", so the 80 characters that follow start straight with the level pairs; 10,
    // 20 and 30 become -0x10, -0x20 and -0x30 for channels 7 to 9.
    receive(frameText("RC", "").substr(0, 4) + "102030" + std::string(74, '0') + "\r\n");
    EXPECT_EQ(sinks.progressResets, 2);
    EXPECT_EQ(sinks.spectrumFirst, 7);
    EXPECT_EQ(sinks.spectrum, (std::vector<int>{-0x10, -0x20, -0x30}));
    EXPECT_TRUE(sinks.spectrumComplete);
}

// A short frame gives only the channels it carries (the rest of the buffer is left over from
// earlier frames); a pair that is not hex ends the frame with what came before it kept.
TEST_F(DataFrameHandlerTest, SpectrumFramesThatAreShortOrBroken) {
    state.MinCh = 7;
    state.MaxCh = 10;
    state.ScreenContext = ContextFrequencyDomain;
    state.RequestKind = RequestKind::DestinationSpectrum;
    receive(dr("10203040"));
    receive(dr("5060"));
    EXPECT_EQ(sinks.spectrum, (std::vector<int>{-0x50, -0x60}));
    EXPECT_TRUE(sinks.spectrumComplete);

    receive(dr("1122ZZ44"));
    EXPECT_EQ(sinks.spectrum, (std::vector<int>{-0x11, -0x22}));
    EXPECT_FALSE(sinks.spectrumComplete);
    receive(dr("01020304"));
    EXPECT_EQ(sinks.spectrum, (std::vector<int>{-1, -2, -3, -4})) << "the parser recovered";
    EXPECT_TRUE(sinks.spectrumComplete);
}

TEST_F(DataFrameHandlerTest, IoBoardFramesFollowTheSendMode) {
    // Mode 1 shows board 1, mode 2 shows board 2, mode 3 shows both and mode 0 shows neither; no
    // mode tried shows board 3.
    struct Case {
        int mode, board;
        bool shown;
    } cases[] = {{0, 1, false}, {1, 1, true}, {1, 2, false}, {2, 2, true},
                 {3, 1, true},  {3, 2, true}, {3, 3, false}};
    for (const Case& c : cases) {
        sinks.boards.clear();
        sinks.ioMode = c.mode;
        // The body is 0x04, the board number, the input byte 0xFE, then the two values reported as
        // a1 and a2.
        receive(dr(std::string{4, static_cast<char>(c.board), '\xFE', 10, 20}));
        ASSERT_EQ(sinks.boards.size(), c.shown ? 1u : 0u) << c.mode << "/" << c.board;
        if (c.shown) {
            EXPECT_EQ(sinks.boards[0].inputs, 0x01) << "active low: RD0 on";
            EXPECT_EQ(sinks.boards[0].a1, 10);
            EXPECT_EQ(sinks.boards[0].a2, 20);
        }
    }
}

// The same frame under the start-up request and after the user changed a page.
class StartupFramesTest : public ShellFixture {
protected:
    // The handler writes to the shell's terminal, and the only sink given is the one that
    // bulletins go to.
    StartupFramesTest() : handler(state, engine.queue, terminal, platform), hooks(handler) {
        engine.setViews({&terminal, &view, &hooks, nullptr, &link});
        handler.setSinks({nullptr, nullptr, nullptr, nullptr, &sinks, nullptr, nullptr});
    }
    void receive(const std::string& bytes) {
        port.feed(bytes);
        runModule();
    }
    RecordingSinks sinks;
    DataFrameHandler handler;
    FrameHooks hooks;
};

TEST_F(StartupFramesTest, BulletinIgnoredUntilThePageChanges) {
    chooseModel();
    link.portButton();
    // Opening the port starts the start-up exchange, which leaves RequestKind at Startup.
    runModule();
    ASSERT_EQ(state.RequestKind, RequestKind::Startup);
    receive(
        dr("\x05\x03\x1E"
           "ABC"));
    EXPECT_TRUE(sinks.bulletins.empty());

    shell.pageChanging(MainPage::ControlTest);
    // The view already reports Samples by the time pageChanged runs.
    view.page = MainPage::Samples;
    shell.pageChanged(MainPage::Samples);
    runModule();
    receive(
        dr("\x05\x03\x1E"
           "ABC"));
    ASSERT_EQ(sinks.bulletins.size(), 1u);
    EXPECT_EQ(sinks.bulletins[0].text, u"ABC");
}

}  // namespace
}  // namespace zq2::test
