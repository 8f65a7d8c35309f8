// The file transfer's sending side: packet lines, loading and refusing files, the
// send pump one line per acknowledgement, re-sending after a lost acknowledgement,
// giving up, abandoning, and the receive side's screen.

#include "SamplesFixture.h"
#include "console/Terminal.h"
#include "support/FakeTerminalView.h"
#include "support/TempDir.h"

namespace zq2::test {
namespace {

// Tests the free functions packetLines and renderBytes, then drives a FileTransfer inside a
// Station (SamplesFixture.h). The Station's FakeFilePage supplies the chosen file path and records
// what the transfer shows. bytesOf builds filler bytes. head builds the expected "@DT" start: the
// length as two hex characters, then three raw bytes for kind, line count and sequence number.
// loadJpeg writes a file starting with the JPEG marker into a temp directory and opens it.
// answerAndAck feeds the module's *DT answer and the target's *DR=00 before pumping, since the
// send pump needs both before it writes the next line.
std::string bytesOf(std::size_t size, unsigned seed = 0) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 7 + seed) & 0xFF);  // every byte value, CR and LF too
    return s;
}

std::string head(const char* length, int kind, int n, int seq) {
    return std::string("@DT") + length + static_cast<char>(kind) + static_cast<char>(n) +
           static_cast<char>(seq);
}

// The header line has length 03 (three raw bytes, no data). Data lines carry up to 252 bytes, so
// their length is at most FF = 3 + 252. For 600 bytes: 252 + 252 + 96, and the last length is 0x63
// = 99. For exactly 252 bytes an empty final line (03) follows. For 10 bytes the length is 0x0D.
TEST(FilePackets, LinesOfTheEdgeSizes) {
    const std::string opt = "/A0A,05\r\n";
    const std::string f600 = bytesOf(600);
    const std::string f252 = bytesOf(252);
    const std::string f10 = bytesOf(10);
    struct Case {
        const char* name;
        std::string file;
        bool jpeg;
        std::vector<std::string> lines;
    } cases[] = {
        {"600-byte JPEG",
         f600,
         true,
         {head("03", 6, 4, 0) + opt, head("FF", 6, 4, 1) + f600.substr(0, 252) + opt,
          head("FF", 6, 4, 2) + f600.substr(252, 252) + opt,
          head("63", 6, 4, 3) + f600.substr(504) + opt}},
        {"252-byte text: empty last packet",
         f252,
         false,
         {head("03", 7, 3, 0) + opt, head("FF", 7, 3, 1) + f252 + opt, head("03", 7, 3, 2) + opt}},
        {"10-byte text", f10, false, {head("03", 7, 2, 0) + opt, head("0D", 7, 2, 1) + f10 + opt}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Text& line : packetLines(c.file, c.jpeg, u"/A0A,05"))
            got.push_back(textToBytes(line));
        EXPECT_EQ(got, c.lines) << c.name;
    }
    // 20000 bytes make 79 full lines (19908 bytes) and 92 left over. With the header that is 81
    // lines, and the last line's length is 0x5F = 95.
    const std::vector<Text> largest = packetLines(bytesOf(20000), true, u"/A05");
    ASSERT_EQ(largest.size(), 81u);
    // "@DT", two length characters and three raw bytes make up the first 8 characters.
    EXPECT_EQ(textToBytes(largest.back()).substr(0, 8), head("5F", 6, 81, 80)) << "92 + 3 bytes";
}

TEST(FilePackets, ScreenRenderings) {
    // Hex mode writes two uppercase digits per byte. Text mode keeps CR and LF and shows byte 0x01
    // as '.'.
    EXPECT_EQ(renderBytes(std::string("\x00\x0A\xFF", 3), true), u"000AFF");
    EXPECT_EQ(renderBytes("ab\r\n\x01", false), u"ab\r\n.");
    EXPECT_EQ(renderBytes("\xE3\x81\x82", false), u"あ") << "UTF-8";
    EXPECT_EQ(renderBytes("\x82\xA0\xB1", false), u"あｱ") << "Japanese 8-bit code page";
}

class FileTransferTest : public ::testing::Test {
protected:
    FileTransferTest() : a(platform, dir.path() + "/") { a.files.entered(); }

    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = dir.file(name);
        writeBytes(path, bytes);
        return path;
    }
    // Loads a JPEG of `size` bytes (a JPEG start marker, then filler).
    void loadJpeg(std::size_t size) {
        std::string bytes = bytesOf(size);
        // Overwrites the first two filler bytes, so the file size stays `size`.
        bytes[0] = '\xFF';
        bytes[1] = '\xD8';
        page.chosen = file("pic.jpg", bytes);
        a.files.openJpeg();
    }
    // The module answers the DT line, then the target's acknowledgement arrives.
    void answerAndAck() {
        a.port.feed("*DT=FF\r\n*DR=00\r\n");
        a.pump();
    }

    TempDir dir;
    FakePlatform platform;
    Station a;
    FileTransfer& t = a.files;
    FakeFilePage& page = a.filePage;
};

// 20000 bytes is accepted and 20001 refused, each refusal with one message and one beep. Each case
// gets its own FakePlatform and Station, so messages and beeps start from zero, while file "f" is
// rewritten every time.
TEST_F(FileTransferTest, OpeningFiles) {
    struct Case {
        const char* name;
        FileKind kind;
        std::string bytes;
        bool loaded;
        const char16_t* message;
    } cases[] = {
        {"20,000-byte JPEG", FileKind::Jpeg, "\xFF\xD8" + bytesOf(19998), true, nullptr},
        {"20,001 bytes refused", FileKind::Jpeg, "\xFF\xD8" + bytesOf(19999), false,
         kFileTooLargeMessage},
        {"not a JPEG", FileKind::Jpeg, "GIF89a", false, kNotJpegMessage},
        {"text file", FileKind::Text, "hello", true, nullptr},
        {"20,001-byte text refused", FileKind::Text, bytesOf(20001), false, kFileTooLargeMessage},
    };
    for (const Case& c : cases) {
        FakePlatform p;
        Station s(p, dir.path() + "/");
        s.filePage.chosen = file("f", c.bytes);
        c.kind == FileKind::Jpeg ? s.files.openJpeg() : s.files.openText();
        EXPECT_EQ(s.files.SendData(), c.loaded ? c.bytes : "") << c.name;
        EXPECT_EQ(s.filePage.tx.size,
                  c.loaded ? decimal(static_cast<long long>(c.bytes.size())) : u"0")
            << c.name;
        EXPECT_EQ(p.messages.empty() ? Text() : p.messages[0].text,
                  c.message ? Text(c.message) : Text())
            << c.name;
        EXPECT_EQ(p.beeps, c.message ? 1 : 0) << c.name;
    }
    // A missing file gives a message that names it and disables sending.
    page.chosen = dir.file("missing.txt");
    t.openText();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find(u"missing.txt"), Text::npos);
    EXPECT_FALSE(page.sendEnabled) << "the transmit side is cleared";
}

TEST_F(FileTransferTest, ScreenModeChangesTheRenderingNotTheSize) {
    page.chosen = file("t.txt", "AB");
    t.openText();
    // Text files start in hex mode: "AB" shows as "4142", and the rendering is also written to
    // kTransmitRenderingFile.
    EXPECT_EQ(page.tx.screen, u"4142");
    EXPECT_EQ(readBytes(dir.file(kTransmitRenderingFile)), "4142");
    t.setScreenMode(FileSide::Transmit, false);
    EXPECT_EQ(page.tx.screen, u"AB");
    EXPECT_EQ(page.tx.size, u"2");
    EXPECT_FALSE(page.tx.hex);
}

TEST_F(FileTransferTest, SendsOneLinePerAcknowledgement) {
    loadJpeg(600);
    t.send();
    EXPECT_EQ(a.state.RequestKind, RequestKind::FileAck);
    // The header line goes out at once. Every later line waits for both the module's *DT answer
    // and the target's *DR=00.
    EXPECT_EQ(a.pump(), head("03", 6, 4, 0) + "/A0A,05\r\n") << "the header without waiting";
    EXPECT_EQ(a.pump(), "") << "nothing before the answer and the acknowledgement";
    a.port.feed("*DT=03\r\n");
    EXPECT_EQ(a.pump(), "") << "the answer alone is not an acknowledgement";
    a.port.feed("*DR=00\r\n");
    EXPECT_EQ(a.pump().substr(0, 8), head("FF", 6, 4, 1));
    EXPECT_FALSE(page.ack) << "lit by the acknowledgement, off as the next line goes";
    // The header counts as the first of four lines.
    EXPECT_EQ(page.progress, std::make_pair(1, 4));
    answerAndAck();
    answerAndAck();
    EXPECT_TRUE(t.sending());
    answerAndAck();
    EXPECT_EQ(page.progress, std::make_pair(4, 4));
    EXPECT_FALSE(t.sending());
    EXPECT_EQ(a.engine.queue.LineSendActive, 0);
    EXPECT_FALSE(page.ack) << "the pump's last pass switches the lamp off";
    // A minute of fake time after the last acknowledgement raises no message.
    platform.advance(60000);
    EXPECT_TRUE(platform.messages.empty()) << "no time-out after the end";
}

TEST_F(FileTransferTest, LostAcknowledgementResendsTheLineThenGivesUp) {
    // 10 bytes give two lines: the header and one 13-byte data line.
    loadJpeg(10);
    t.send();
    a.pump();
    answerAndAck();
    const std::string data = head("0D", 6, 2, 1);
    a.port.feed("*DT=0D\r\n");
    a.pump();
    // The missing *DR=00 makes the transfer write the same line again at each timeout: nothing one
    // millisecond before, the line exactly at it, kAckRetries times.
    for (int retry = 1; retry <= kAckRetries; ++retry) {
        platform.advance(t.ackTimeoutMs() - 1);
        EXPECT_EQ(a.pump(), "") << retry;
        platform.advance(1);
        EXPECT_EQ(a.pump().substr(0, 8), data) << "the same line again, try " << retry;
    }
    // Station's repeaters is 1, and the wait grows by one kAckPerHopMs per hop each way.
    EXPECT_EQ(t.ackTimeoutMs(), kAckBaseMs + 2 * kAckPerHopMs) << "one repeater: two hops";
    // One more timeout after the last re-send ends the transfer with kNoAckMessage.
    platform.advance(t.ackTimeoutMs());
    EXPECT_FALSE(t.sending());
    EXPECT_EQ(a.engine.queue.LineSendActive, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kNoAckMessage);
    a.engine.CommandOut({u"@CH"});
    EXPECT_EQ(a.pump(), "@CH\r\n") << "the console works again";
}

TEST_F(FileTransferTest, AnAcknowledgementAfterAResendCarriesOn) {
    // 300 bytes make three lines. The data line's acknowledgement is skipped once, its re-send is
    // acknowledged, and the transfer finishes without a message.
    loadJpeg(300);
    t.send();
    a.pump();
    answerAndAck();
    platform.advance(t.ackTimeoutMs());
    EXPECT_EQ(a.pump().substr(0, 8), head("FF", 6, 3, 1));
    answerAndAck();
    answerAndAck();
    EXPECT_EQ(page.progress, std::make_pair(3, 3));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FileTransferTest, ConsoleCommandAbandonsTheTransferAndGoesOut) {
    FakeTerminalView termView;
    Terminal terminal(a.state, a.engine.queue, a.port, termView);
    loadJpeg(600);
    t.send();
    a.pump();
    answerAndAck();
    termView.inputs[1] = u"@CH";
    // A console line typed while a transfer waits goes out after the pending answers arrive, and
    // it ends the transfer.
    terminal.SendLine(1);
    a.port.feed("*DT=FF\r\n*DR=00\r\n");
    EXPECT_EQ(a.pump(), "@CH\r\n");
    EXPECT_FALSE(t.sending());
    platform.advance(60000);
    EXPECT_EQ(a.pump(), "") << "no re-send of an abandoned transfer";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FileTransferTest, SendingNothingDoesNothing) {
    // The 20001-byte file is refused, but the send button stays enabled; send then writes nothing.
    page.chosen = file("big.txt", bytesOf(20001));
    t.openText();
    EXPECT_TRUE(page.sendEnabled) << "the button stays enabled";
    t.send();
    EXPECT_EQ(a.pump(), "");
    EXPECT_FALSE(t.sending());
}

TEST_F(FileTransferTest, ReceivedFilesShowInHex) {
    // The explicit length 11 keeps the zero byte inside the first frame. It is the header of a
    // two-line text transfer, followed by its data line "hi" with length 5 = 3 + 2.
    a.port.feed(std::string("*DR=03\x07\x02\x00\r\n", 11) + "*DR=05\x07\x02\x01" + "hi\r\n");
    a.pump();
    EXPECT_EQ(t.ReceivedData(), "hi");
    EXPECT_EQ(page.rx.screen, u"6869");
    EXPECT_EQ(page.rx.size, u"2");
    EXPECT_EQ(page.rx.picture, "");
    // The saved file holds the raw bytes, while the screen shows their hex rendering.
    EXPECT_EQ(readBytes(dir.file(kReceivedTextFile)), "hi")
        << "the received bytes, not the rendering";
    t.clearReceive();
    EXPECT_EQ(page.rx.size, u"0");
    EXPECT_EQ(page.rx.screen, u"");
}

}  // namespace
}  // namespace zq2::test
