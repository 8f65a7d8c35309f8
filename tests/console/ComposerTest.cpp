// The data composer and the ID buttons over the console as the program wires it.

#include <gtest/gtest.h>

#include <functional>

#include "ConsoleFixture.h"
#include "console/Composer.h"
#include "console/IdButtons.h"

namespace zq2::test {
namespace {

// The creation window: what it shows, and a script for what the user does while it is open.
struct FakeComposerWindow : ComposerWindowView {
    // Records what the window shows. execModal counts opens and runs the user script; with no
    // script it returns false, like closing the window.
    void showSize(const Text& h, const Text& d) override { size = {h, d}; }
    void showCharacter(const Text& c, const Text& h) override { character = {c, h}; }
    void showGenerated(const Text& t) override { generated = t; }
    bool execModal() override {
        ++opens;
        return user ? user() : false;
    }
    std::pair<Text, Text> size, character;
    Text generated;
    std::function<bool()> user;
    int opens = 0;
};

struct FakeComposerGroup : ComposerGroupView {
    void enableAckAndRoute(bool e) override { ackAndRouteEnabled = e; }
    void focusLine1AtEnd() override { ++focuses; }
    bool ackAndRouteEnabled = false;
    int focuses = 0;
};

class ComposerTest : public ConsoleFixture {
protected:
    // The random source returns draws++ % n, so "random" characters are repeatable: successive
    // draws give 0, 1, 2 and so on, modulo n.
    ComposerTest()
        : window(out, &windowView, [this](unsigned n) { return draws++ % n; }),
          composer(terminal, route, window, group) {}

    // The user generates size × character (or random) and presses OK.
    void script(int size, int character = 'P', bool random = false) {
        // The script captures its values by copy; each call replaces the previous one. It moves
        // both sliders, generates, presses OK and returns true.
        windowView.user = [this, size, character, random] {
            window.sizeMoved(size);
            window.characterMoved(character);
            random ? window.generateRandom() : window.generateSame();
            window.ok();
            return true;
        };
    }

    ComposerOutput out;
    FakeComposerWindow windowView;
    FakeComposerGroup group;
    unsigned draws = 0;
    ComposerWindow window;
    Composer composer;
};

TEST_F(ComposerTest, CommandFormsInLine1) {
    setCells({{1, 0x0A}, {kTargetCell, 0x1B}});
    struct Case {
        int size;
        int choice;
        bool ack;
        RouteReference ref;
        Text line1;
    } cases[] = {
        {0, 1, false, RouteReference::Register, u"@DT00"},
        {255, 1, false, RouteReference::Register, u"@DTFF" + Text(255, u'P')},
        {5, 2, false, RouteReference::Register, u"@DT05PPPPP/R"},
        {5, 2, true, RouteReference::Register, u"@DT05PPPPP/A"},
        {5, 2, false, RouteReference::Direct, u"@DT05PPPPP/R0A,1B"},
        {5, 3, true, RouteReference::Direct, u"@DT05PPPPP%A0A,1B"},
        {5, 3, false, RouteReference::Register, u"@DT05PPPPP%R"},
        // Choice "1" ignores ACK and route set while "2" or "3" was chosen.
        {5, 1, true, RouteReference::Direct, u"@DT05PPPPP"},
    };
    for (const Case& c : cases) {
        composer.chooseCommand(c.choice);
        composer.setAck(c.ack);
        composer.setRouteReference(c.ref);
        script(c.size);
        composer.createData();
        EXPECT_EQ(terminalView.inputs[1], c.line1) << toUtf8(c.line1);
        EXPECT_EQ(terminalView.line1Count, static_cast<int>(c.line1.size()));
        EXPECT_EQ(out.ComposerLength, c.size);
        // The ACK and route controls are enabled only when the choice is not 1.
        EXPECT_EQ(group.ackAndRouteEnabled, c.choice != 1);
    }
    // One focus per createData call, for the eight cases.
    EXPECT_EQ(group.focuses, 8);
    EXPECT_TRUE(sentLines().empty()) << "nothing is sent";
}

TEST_F(ComposerTest, ClosedWithoutOkLeavesNoDataAndEmptyRouteAddsOnlyTheOption) {
    script(5);
    composer.createData();
    ASSERT_EQ(out.ComposerData, u"05PPPPP");
    windowView.user = nullptr;  // the close box
    composer.chooseCommand(2);
    composer.setRouteReference(RouteReference::Direct);
    composer.createData();
    // Closing without OK clears ComposerData. No route cells are set, so Direct adds only "/R"
    // after "@DT".
    EXPECT_EQ(out.ComposerData, u"");
    EXPECT_EQ(terminalView.inputs[1], u"@DT/R");
}

TEST_F(ComposerTest, WindowRules) {
    // Start values as the window shows them.
    EXPECT_EQ(window.PendingData(), u"00");
    // Size 10 is shown as hex "0A" and decimal "10"; "P" is shown with its code "50".
    EXPECT_EQ(windowView.size, (std::pair<Text, Text>{u"0A", u"10"}));
    EXPECT_EQ(windowView.character, (std::pair<Text, Text>{u"P", u"50"}));
    EXPECT_EQ(windowView.generated, u"PPPPPPPPPP");

    // OK without generating reuses PendingData ("00" first) with the slider's size.
    window.ok();
    EXPECT_EQ(out.ComposerData, u"00");
    EXPECT_EQ(out.ComposerLength, 10);

    // Moving a slider empties the view but keeps PendingData; generating clears ComposerData.
    window.sizeMoved(3);
    window.characterMoved(0x41);
    window.generateSame();
    EXPECT_EQ(out.ComposerData, u"") << "generation clears the accepted data";
    window.sizeMoved(26);
    EXPECT_EQ(windowView.generated, u"");
    EXPECT_EQ(windowView.size, (std::pair<Text, Text>{u"1A", u"26"}));
    // Size 3 with character 0x41 gives "03" plus "AAA".
    EXPECT_EQ(window.PendingData(), u"03AAA");
    window.ok();
    EXPECT_EQ(out.ComposerData, u"03AAA") << "size slider moved after generation: not reconciled";
    EXPECT_EQ(out.ComposerLength, 26);

    // Random characters: printable 33..125, the chosen size.
    window.sizeMoved(255);
    window.generateRandom();
    const Text& p = window.PendingData();
    // 257 is two hex digits for 255 plus 255 characters.
    ASSERT_EQ(p.size(), 257u);
    EXPECT_EQ(p.substr(0, 2), u"FF");
    for (char16_t c : p.substr(2))
        EXPECT_TRUE(c >= 33 && c <= 125) << int(c);
    EXPECT_EQ(windowView.generated, p.substr(2));
}

TEST_F(ComposerTest, IdButtonsSendFromLine2) {
    IdButtons ids(engine.queue, terminal, hexPanel);
    struct Case {
        IdButton button;
        int value;
        const char* line;
    } cases[] = {{IdButton::Equipment, 10, "@EI0A"},
                 {IdButton::Channel, 0x1F, "@CH1F"},
                 {IdButton::Group, 0, "@GI00"},
                 {IdButton::Destination, 255, "@DIFF"}};
    for (const Case& c : cases) {
        sent.clear();
        hexPanel.answers.push_back(static_cast<std::uint8_t>(c.value));
        ids.press(c.button);
        runModule();
        EXPECT_EQ(sentLines(), std::vector<std::string>{c.line}) << c.line;
        EXPECT_EQ(toUtf8(terminalView.inputs[2]), c.line);
        EXPECT_EQ(toUtf8(terminal.history(2).back()), c.line);
    }
    sent.clear();
    // An empty answer cancels, and nothing is sent.
    hexPanel.answers.push_back(std::nullopt);  // cancel
    ids.press(IdButton::Channel);
    runModule();
    EXPECT_TRUE(sentLines().empty());
}

}  // namespace
}  // namespace zq2::test
