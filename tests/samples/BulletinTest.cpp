// The bulletin board: the "@DT" line it sends, its transmit display, and what a
// received bulletin frame does to the receive display and the indicators.

#include "SamplesFixture.h"
#include "base/CHPlan.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

class BulletinTest : public ::testing::Test {
protected:
    // Each test starts on the bulletin page, entered once in the constructor.
    BulletinTest() : a(platform, dir.path() + "/") { a.bulletin.entered(); }

    // Sends the current input and returns what the station's pump writes, which is the '@DT' line.
    std::string sendLine() {
        a.bulletin.send();
        return a.pump();
    }

    TempDir dir;
    FakePlatform platform;
    Station a;
    Bulletin& b = a.bulletin;
    FakeBulletinPage& page = a.bulletinPage;
};

TEST_F(BulletinTest, SendLines) {
    std::string kanji126;
    for (int i = 0; i < 126; ++i)
        kanji126 += "\x93\x64";
    // The line is '@DT', two hex digits counting the bytes after them up to the slash (0x05,
    // colour, speed, text), then '/R0A,05' and CR LF; 'ABC' gives 3 + 3 = 6, and a speed of 260
    // keeps 260 & 0xFF = 4.
    struct Case {
        const char* name;
        std::u16string input;
        int colour;  // 0: no colour button pressed
        int speed;   // 0: spinner untouched
        std::string line;
    } cases[] = {
        {"ABC, red, 30", u"ABC", 4, 30, std::string("@DT06\x05\x04\x1E") + "ABC/R0A,05\r\n"},
        {"empty input sends -", u"", 0, 0, std::string("@DT04\x05\x06\x1E") + "-/R0A,05\r\n"},
        {"default colour is cyan", u"Hi", 0, 0, std::string("@DT05\x05\x06\x1E") + "Hi/R0A,05\r\n"},
        {"speed keeps its low 8 bits", u"x", 7, 260,
         std::string("@DT04\x05\x07\x04") + "x/R0A,05\r\n"},
        {"half-width katakana go as their CP932 byte", u"ｱ", 1, 5,
         std::string("@DT04\x05\x01\x05") + "\xB1/R0A,05\r\n"},
        {"kanji go as CP932 pairs, counted in bytes", u"電光", 0, 0,
         std::string("@DT07\x05\x06\x1E") + "\x93\x64\x8C\xF5/R0A,05\r\n"},
        {"a character without a CP932 form goes as ?", u"a€", 0, 0,
         std::string("@DT05\x05\x06\x1E") + "a?/R0A,05\r\n"},
        {"200 kanji stop at 252 bytes, the most the length field holds", Text(200, u'電'), 0, 0,
         std::string("@DTFF\x05\x06\x1E") + kanji126 + "/R0A,05\r\n"},
    };
    for (const Case& c : cases) {
        FakePlatform p;
        Station s(p, dir.path() + "/");
        s.bulletin.inputEdited(c.input);
        if (c.colour) s.bulletin.colourButton(c.colour);
        if (c.speed) s.bulletin.speedChanged(c.speed);
        s.bulletin.send();
        EXPECT_EQ(s.pump(), c.line) << c.name;
        EXPECT_EQ(s.bulletinPage.tx.text, c.input.empty() ? u"-" : c.input) << c.name;
        EXPECT_TRUE(s.bulletinPage.tx.scrolling) << c.name;
        // Byte 7 of the line is the speed: '@DT' is 3 bytes, the length 2, then 0x05 and the
        // colour.
        EXPECT_EQ(s.bulletinPage.tx.step, static_cast<std::uint8_t>(c.line[7]))
            << c.name << ": the transmit display scrolls at the speed sent to the peer";
    }
}

TEST_F(BulletinTest, EnterSendsThenEmptiesTheFieldSoTheNextEnterSendsADash) {
    b.inputEdited(u"ABC");
    // Enter sends and empties the field; the module's '*DT=06' answer is fed before the second
    // Enter, whose empty input goes as '-'.
    b.enterPressed();
    EXPECT_EQ(page.input, u"");
    EXPECT_EQ(a.pump(), std::string("@DT06\x05\x06\x1E") + "ABC/R0A,05\r\n");
    a.port.feed("*DT=06\r\n");
    b.enterPressed();
    EXPECT_EQ(a.pump(), std::string("@DT04\x05\x06\x1E") + "-/R0A,05\r\n");
}

TEST_F(BulletinTest, ColourButtonRecoloursAndRefreshesTheTransmitDisplay) {
    b.inputEdited(u"Hello");
    b.colourButton(3);
    EXPECT_EQ(page.tx.colour, 0x00FFFFu) << "yellow, red in the low byte";
    EXPECT_EQ(page.tx.text, u"Hello");
    EXPECT_TRUE(page.sendEnabled);
    b.colourButton(9);  // not a colour: nothing changes
    EXPECT_EQ(b.BulletinColour(), 3);
    b.speedChanged(45);
    EXPECT_EQ(page.tx.step, 45);
    b.clearTransmit();
    EXPECT_EQ(page.tx.text, u"");
    EXPECT_FALSE(page.tx.scrolling);
}

TEST_F(BulletinTest, InputIsCutTo200Characters) {
    b.inputEdited(Text(250, u'a'));
    EXPECT_EQ(b.input().size(), 200u);
    // 200 characters plus the three header bytes is 203, which is 0xCB.
    EXPECT_EQ(sendLine().substr(0, 5), "@DTCB") << "200 + 3 bytes";
}

TEST_F(BulletinTest, SendAbandonsAFileTransferAndLightsTx) {
    // A file-transfer line list is active and unacknowledged; sending a bulletin stops it and
    // lights the Tx indicator for kIndicatorMs.
    a.engine.queue.startLineList({u"@DT03\x06\x02\x00/A05\r\n"});
    a.engine.queue.AckReceived = 0;
    sendLine();
    EXPECT_EQ(a.engine.queue.LineSendActive, 0);
    EXPECT_TRUE(page.indicators[Indicator::BulletinTx]);
    platform.advance(kIndicatorMs);
    EXPECT_FALSE(page.indicators[Indicator::BulletinTx]);
}

TEST_F(BulletinTest, ReceivedFramesDriveTheReceiveDisplay) {
    // A received frame has the sent layout: 0x05, colour code 3, speed 0x1E (30), then the text.
    a.port.feed(std::string("*DR=06\x05\x03\x1E") + "ABC\r\n");
    a.pump();
    EXPECT_EQ(page.rx.colour, 0x00FFFFu) << "yellow";
    EXPECT_EQ(page.rx.text, u"ABC");
    EXPECT_EQ(page.rx.step, 30);
    EXPECT_TRUE(page.rx.scrolling);
    EXPECT_TRUE(page.indicators[Indicator::BulletinRx]);

    platform.advance(150);
    // The explicit length of 9 keeps the 0x00 colour byte inside the string.
    a.port.feed(std::string("*DR=05\x05\x00\x0A", 9) + "xy\r\n");
    a.pump();
    EXPECT_EQ(page.rx.colour, 0x00FFFFu) << "colour code 0 keeps the colour";
    EXPECT_EQ(page.rx.text, u"xy");
    // The indicator lit by the first frame is off 200 ms after it, although the second frame came
    // at 150 ms.
    platform.advance(50);
    EXPECT_FALSE(page.indicators[Indicator::BulletinRx])
        << "the shared timer is not restarted by a second frame";

    a.port.feed(std::string("*DR=09\x05\x03\x1E") + "\x93\x64\x8C\xF5\xC3\xDE\r\n");
    a.pump();
    EXPECT_EQ(page.rx.text, u"電光ﾃﾞ") << "CP932 bytes are shown as the characters sent";

    b.clearReceive();
    EXPECT_EQ(page.rx.text, u"");
    EXPECT_FALSE(page.rx.scrolling);
}

TEST_F(BulletinTest, ReceiveOnlyModelCannotSend) {
    // A receive-only unit disables sending on entry, beeps and shows kReceiveOnlyMessage, but the
    // page is still entered.
    a.state.UnitKind = static_cast<int>(ModelType::Rx);
    b.entered();
    EXPECT_FALSE(page.sendEnabled);
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kReceiveOnlyMessage);
    EXPECT_EQ(a.state.ScreenContext, ContextBulletin);
}

}  // namespace
}  // namespace zq2::test
