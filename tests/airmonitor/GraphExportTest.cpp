// Picture save, clipboard copy and print: which graph, the dialog per picture type,
// where the next dialog starts, and a write error reported.

#include "airmonitor/GraphExport.h"

#include <gtest/gtest.h>

#include "airmonitor/AirFixture.h"

namespace zq2::test {
namespace {

// askPicturePath records the format and the proposed path it was shown and returns the preset
// answer; an empty answer stands for a cancelled dialog. writePicture always fills in "disk full"
// but returns the writes flag, so that text matters only when a write fails.
struct FakeExportView : GraphExportView {
    AirPage activeAirPage() const override { return page; }
    PictureType askPictureType() override { return type; }
    std::optional<std::string> askPicturePath(const PictureFormat& f,
                                              const std::string& proposed) override {
        format = &f;
        proposal = proposed;
        return answer;
    }
    bool writePicture(AirPage g, PictureType t, const std::string& path,
                      std::string& error) override {
        written.push_back({g, t, path});
        error = "disk full";
        return writes;
    }
    void copyPicture(AirPage g, int t) override { copies.push_back({g, t}); }
    void print(AirPage g) override { printed.push_back(g); }
    void repaintGraphs() override { ++repaints; }

    struct Write {
        AirPage graph;
        PictureType type;
        std::string path;
    };
    AirPage page = AirPage::Frequency;
    PictureType type = PictureType::Emf;
    const PictureFormat* format = nullptr;
    std::string proposal;
    std::optional<std::string> answer;
    bool writes = true;
    std::vector<Write> written;
    std::vector<std::pair<AirPage, int>> copies;
    std::vector<AirPage> printed;
    int repaints = 0;
};

class GraphExportTest : public ::testing::Test {
protected:
    // Every test starts from this folder, so each proposed path begins with it.
    GraphExportTest() { state.LastFilePath = "/data/graphs/"; }
    SharedState state;
    FakePlatform platform;
    FakeTitles titles;
    FakeExportView view;
    // Declared after the state, platform, titles and view it takes.
    GraphExport exporter{state, platform, titles, view};
};

TEST_F(GraphExportTest, EachPictureTypeHasItsDialogAndOutput) {
    struct Case {
        PictureType type;
        const char16_t* title;
        const char* proposal;
        const char16_t* filter;
    };
    const Case cases[] = {
        {PictureType::Emf, u"Graph save as EMF", "/data/graphs/roof.emf",
         u"AirMonitor EMF files (*.emf)|*.emf"},
        {PictureType::Wmf, u"Graph save as WMF", "/data/graphs/roof.wmf",
         u"AirMonitor WMF files (*.wmf)|*.wmf"},
        {PictureType::Bmp, u"Graph save as BMP", "/data/graphs/roof.bmp",
         u"AirMonitor BMP files (*.bmp)|*.bmp"},
        {PictureType::Jpeg, u"Graph save as JPEG", "/data/graphs/roof.jpg",
         u"AirMonitor JPEG files (*.jpg)|*.jpg"},
    };
    // The proposal joins LastFilePath, the file-name field and the type's extension; JPEG uses
    // ".jpg". Every save writes the active page's graph, here Time.
    titles.file = u"roof";
    view.page = AirPage::Time;
    for (const Case& c : cases) {
        view.type = c.type;
        // LastFilePath is reset on each pass because a save replaces it with the folder of the
        // chosen path: "/out/x" gives "/out/".
        view.answer = std::string("/out/x");
        state.LastFilePath = "/data/graphs/";
        exporter.savePicture();
        ASSERT_NE(view.format, nullptr);
        EXPECT_EQ(Text(view.format->title), c.title);
        EXPECT_EQ(Text(view.format->filter), c.filter);
        EXPECT_EQ(view.proposal, c.proposal);
        ASSERT_FALSE(view.written.empty());
        EXPECT_EQ(view.written.back().type, c.type);
        EXPECT_EQ(view.written.back().graph, AirPage::Time);
        EXPECT_EQ(state.LastFilePath, "/out/");
    }
    // One repaint per save.
    EXPECT_EQ(view.repaints, 4);
}

TEST_F(GraphExportTest, CancelledSaveWritesNothingAndStartsNextTimeAtTheProposal) {
    state.LastFilePath = "/data/graphs/";
    // With no answer the dialog counts as cancelled, yet LastFilePath still moves to the
    // proposal's folder. That folder includes the "sub/" from the file-name field, and the graphs
    // are still repainted once.
    titles.file = u"sub/roof";
    exporter.savePicture();
    EXPECT_TRUE(view.written.empty());
    EXPECT_EQ(state.LastFilePath, "/data/graphs/sub/");
    EXPECT_EQ(view.repaints, 1);
}

TEST_F(GraphExportTest, WriteErrorIsReported) {
    view.answer = std::string("/out/x.bmp");
    view.writes = false;
    exporter.savePicture();
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    // The error text from writePicture appears inside the message, along with one beep.
    EXPECT_NE(toUtf8(platform.messages[0].text).find("disk full"), std::string::npos);
}

TEST_F(GraphExportTest, ClipboardCopyFollowsTheContextAndType) {
    // The graph copied follows ScreenContext, not the active page. Type 3 and the terminal context
    // each copy nothing, so only the first two calls are recorded.
    state.ScreenContext = ContextTimeDomain;
    exporter.copyToClipboard(1);
    state.ScreenContext = ContextFrequencyDomain;
    exporter.copyToClipboard(2);
    exporter.copyToClipboard(3);  // no such type: nothing
    state.ScreenContext = ContextTerminal;
    exporter.copyToClipboard(0);  // not an air-monitor page: nothing
    EXPECT_EQ(view.copies,
              (std::vector<std::pair<AirPage, int>>{{AirPage::Time, 1}, {AirPage::Frequency, 2}}));
}

TEST_F(GraphExportTest, PrintTakesTheActivePagesGraph) {
    view.page = AirPage::Time;
    // Printing takes the graph of the page the view reports as active.
    exporter.print();
    EXPECT_EQ(view.printed, std::vector<AirPage>{AirPage::Time});
}

}  // namespace
}  // namespace zq2::test
