// Packets on the air between the modules of one world, on virtual time.

#include "SimFixture.h"

namespace zq2::sim::test {
namespace {

using AirTest = SimFixture;

// Each chunk carries the module's printed bytes and the time they leave, in `at`.
std::vector<OutputChunk> chunks(VirtualModule& m) {
    return m.takeOutput();
}

// Out over 0A and 1B to 05 and back again is six hops, each lasting airTime(5) for the five bytes.
// The echo arrives exactly then and not one tick earlier.
TEST_F(AirTest, EchoOverTwoRepeatersArrivesAfterSixHopsOfAirTime) {
    const SimTime sent = now;
    EXPECT_EQ(type(a, "@CP05HELLO/0A,1B,05\r\n"), "*CP=05\r\n");
    run(airTime(5) * 6 - 1);
    EXPECT_TRUE(chunks(a).empty());
    run(1);
    const auto echo = chunks(a);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(echo[0].at, sent + 6 * airTime(5));
    EXPECT_EQ(echo[0].bytes, "*DR=05HELLO\r\n");
    EXPECT_EQ(text(b), "");  // the target returns the data; its host sees nothing
}

// /A makes the target answer: the data arrives at b after airTime(3), and the empty *DR=00 reaches
// a after another airTime(0).
TEST_F(AirTest, AcknowledgedTransferIsAnsweredWithAnEmptyFrame) {
    EXPECT_EQ(type(a, "@DT03XYZ/A05\r\n"), "*DT=03\r\n");
    run(airTime(3));
    EXPECT_EQ(text(b), "*DR=03XYZ\r\n");
    EXPECT_EQ(text(a), "");
    run(airTime(0));
    EXPECT_EQ(text(a), "*DR=00\r\n");
}

TEST_F(AirTest, MirrorPeerAcknowledgesAndReturnsEveryDataPacket) {
    // Built with an explicit length, so the CR, LF and zero bytes stay in the payload.
    const std::string payload("\x06\x02\x01\r\n\0", 6);  // a file packet may hold any byte
    EXPECT_EQ(type(a, "@DT06" + payload + "/A0A,1B\r\n"), "*DT=06\r\n");
    run(seconds(2));
    EXPECT_EQ(text(a), "*DR=00\r\n*DR=06" + payload + "\r\n");
}

TEST_F(AirTest, IoBoardAnswersAOneByteDtWithItsIoFrame) {
    ask(a, "@DI02");
    // After @DI02 a one-byte DT is taken as the output byte. The board's answer is five bytes:
    // 0x04, the board number 1, inputs and two more.
    EXPECT_EQ(type(a, "@DT01\r\r\n"), "*DT=01\r\n");  // the output byte may be CR
    run(airTime(1) + airTime(5));
    const std::string frame = text(a);
    ASSERT_EQ(frame.size(), 6u + 5 + 2) << frame;
    EXPECT_EQ(frame.substr(0, 6), "*DR=05");
    EXPECT_EQ(frame[6], '\x04');
    EXPECT_EQ(frame[7], '\x01');
    EXPECT_EQ(air->find(kBoard1Id)->ioOutputs(), 0x0D);
    EXPECT_EQ(frame[8] & 0x0F, 0x0D) << "RD0..RD3 follow the output lamps";

    type(a, "@DT01\xFE\r\n");
    run(seconds(1));
    // Index 8 is the inputs byte after "*DR=05", 0x04 and the board number. Output 0xFE gives low
    // nibble 0x0E.
    EXPECT_EQ(text(a).substr(6 + 2, 1)[0] & 0x0F, 0x0E) << "the next answer shows the new lamps";

    ask(a, "@DI03");
    type(a, "@DT01~\r\n");
    run(seconds(1));
    // After @DI03 the answer names board 2.
    EXPECT_EQ(text(a).substr(6, 2), std::string("\x04\x02"));
}

TEST_F(AirTest, DtrDropReturnsToCommandMode) {
    a.setDtr(true, now);
    EXPECT_EQ(ask(a, "@MD TX"), "*MD=TX");
    // In text mode every typed line, "@CH" included, is sent as data rather than run.
    EXPECT_EQ(type(a, "hello\r\n@CH\r\n"), "");
    run(seconds(1));
    EXPECT_EQ(text(b), "*DR=07hello\r\n\r\n*DR=05@CH\r\n\r\n");
    a.setDtr(false, now);
    EXPECT_EQ(a.mode(), ModuleMode::Command);
    EXPECT_EQ(ask(a, "@CH"), "*CH=07");
}

TEST_F(AirTest, TextModeLeavesOnMdCdAndShowsReceivedDataRaw) {
    ask(a, "@MDTX");
    type(b, "@DT02hi\r\n");
    run(seconds(1));
    // Text mode prints the payload without the *DR header.
    EXPECT_EQ(text(a), "hi");
    EXPECT_EQ(type(a, "@MD CD\r\n"), "*MD=CD\r\n");
    EXPECT_EQ(a.mode(), ModuleMode::Command);
}

TEST_F(AirTest, BinaryModeSendsAfterTheNoInputTime) {
    ask(a, "@MDBI");
    // Binary mode collects input until 100 ms pass without input, so the "\n" typed at 99 ms joins
    // the first three bytes in one 4-byte packet.
    type(a, std::string_view("\x00\x01\r", 3));
    run(millis(100) - 1);
    type(a, "\n");  // still within the no-input time: collected with the rest
    run(millis(100) + airTime(4));
    EXPECT_EQ(text(b), std::string("*DR=04\x00\x01\r\n\r\n", 12));
}

TEST_F(AirTest, LostPacketIsNeverEchoed) {
    // Loss rate 1.0 drops every packet, and 0 delivers all.
    air->setLossRate(1.0);
    EXPECT_EQ(type(a, "@CP05ABCDE/05\r\n"), "*CP=05\r\n");
    run(seconds(10));
    EXPECT_EQ(text(a), "");
    air->setLossRate(0);
    type(a, "@CP05ABCDE/05\r\n");
    run(seconds(1));
    EXPECT_EQ(text(a), "*DR=05ABCDE\r\n");
}

TEST_F(AirTest, TargetAnswersLevelSpectrumAndSettingsRequests) {
    EXPECT_EQ(ask(a, "@CR/0A,05"), "*CR=00");
    run(seconds(2));
    std::string out = text(a);
    ASSERT_EQ(out.size(), 6u + 4 + 2) << out;
    EXPECT_EQ(out.substr(0, 6), "*DR=04");
    const int signal = std::stoi(out.substr(6, 2), nullptr, 16);
    const int noise = std::stoi(out.substr(8, 2), nullptr, 16);
    // The test expects the first hex pair of the four-byte answer to be below the second.
    EXPECT_LT(signal, noise);  // the request is heard above the noise at the target

    EXPECT_EQ(ask(a, "@CA05"), "*CA=00");
    run(seconds(2));
    out = text(a);
    EXPECT_EQ(out.substr(0, 6), "*DR=50");
    // 0x50 = 80 bytes of spectrum data.
    EXPECT_EQ(out.size(), 6u + 80 + 2);

    EXPECT_EQ(ask(a, "@CK/Q05"), "*CK=00");
    run(seconds(2));
    // 0x67 = 103, the length of b's settings block.
    EXPECT_EQ(text(a), "*DR=67" + b.settingsBlock() + "\r\n");

    ask(a, "@SION");
    ask(a, "@CR/05");
    run(seconds(2));
    out = text(a);
    ASSERT_EQ(out.size(), 8u + 4 + 2) << out;
    // The header *DS= carries two more characters, making the answer 8 + 4 + 2 bytes long.
    EXPECT_EQ(out.substr(0, 4), "*DS=");  // with the level the answer was heard at
    EXPECT_EQ(out.substr(6, 2), "04");
}

TEST_F(AirTest, CarriedCommandsRunAtTheTargetOrAtEveryStationOfTheRoute) {
    // Sets b's destination away from kOwnId, so a change made by the carried @SR is visible.
    ask(b, "@DI22");
    type(a, "@DT03@SR/C05\r\n");
    run(seconds(1));
    EXPECT_EQ(b.settings().destinationId, kOwnId);
    EXPECT_EQ(text(b), "");  // no answer to the carried command

    EXPECT_EQ(type(a, "@DT07@CH0A/W/F0A,05\r\n"), "*DT=07\r\n");
    run(seconds(2));
    // /W/F with a route sets the channel, both current and stored, at every station on the route.
    // The mirror peer is off the route and keeps channel 7.
    for (std::uint8_t id : {kOwnId, kRepeaterId, kSecondId}) {
        EXPECT_EQ(air->find(id)->settings().channel, 0x0A) << int(id);
        EXPECT_EQ(air->find(id)->stored().channel, 0x0A) << int(id);
    }
    EXPECT_EQ(air->find(kMirrorId)->settings().channel, 7);
    // The route still works on the new channel.
    type(a, "@CP01X/0A,05\r\n");
    run(seconds(2));
    EXPECT_EQ(text(a), "*DR=01X\r\n");
}

TEST_F(AirTest, ChannelTakenByInterferenceCannotBeUsed) {
    const Interferer& steady = air->channels().interferers().at(0);
    // On the first interferer's channel, @CS reports DI and both DT and CP are refused with
    // *IR=01.
    ask(a, "@CH" + hexByte(static_cast<unsigned>(steady.channel)));
    EXPECT_EQ(ask(a, "@CS"), "*CS=DI");
    EXPECT_EQ(ask(a, "@DT01X"), "*IR=01");
    EXPECT_EQ(ask(a, "@CP01X/05"), "*IR=01");
}

TEST_F(AirTest, ReceiveOnlyModelCannotTransmit) {
    StationConfig config = moduleConfig(0x30, kOwnId, {10, 10});
    config.receiveOnly = true;
    // A receive-only station refuses DT and CT but still receives data sent to it.
    VirtualModule& rx = air->addStation(config);
    EXPECT_EQ(ask(rx, "@DT01X"), "*IR=01");
    EXPECT_EQ(ask(rx, "@CT01"), "*IR=01");
    type(a, "@DT01Y/R30\r\n");
    run(seconds(1));
    EXPECT_EQ(text(rx), "*DR=01Y\r\n");
}

TEST_F(AirTest, TestDataKeepsTheChannelBusyForItsTime) {
    EXPECT_EQ(ask(b, "@CT01"), "*CT=01");
    run(millis(50));
    EXPECT_EQ(ask(a, "@CS"), "*CS=DI");
    EXPECT_EQ(ask(a, "@DT01X"), "*IR=01");
    run(seconds(11));
    const std::string frames = text(a);
    const std::string one = "*DR=100123456789ABCDEF\r\n";
    EXPECT_EQ(frames.size() % one.size(), 0u);
    // Packet after packet, the last one starting before the ten seconds are up.
    EXPECT_EQ(frames.size() / one.size(), (seconds(10) + airTime(16) - 1) / airTime(16));
    EXPECT_EQ(frames.substr(0, one.size()), one);
    EXPECT_EQ(ask(b, "@CT"), "*CT=OF");
    EXPECT_EQ(ask(a, "@CS"), "*CS=EN");

    ask(b, "@CT05");
    run(seconds(1));
    // @CTOF stops the test data early, so nothing arrives in the later five seconds.
    EXPECT_EQ(ask(b, "@CTOF"), "*CT=OF");
    run(seconds(1));
    text(a);
    run(seconds(5));
    EXPECT_EQ(text(a), "");
}

TEST_F(AirTest, LowPowerShortensTheRange) {
    EXPECT_EQ(ask(a, "@CP01X/1B"), "*CP=01");  // the mirror peer, 260 m away
    run(seconds(1));
    EXPECT_EQ(text(a), "*DR=01X\r\n");
    // After @PW20 the direct packet to 1B no longer arrives.
    ask(a, "@PW20");
    EXPECT_EQ(ask(a, "@CP01X/1B"), "*CP=01");
    run(seconds(1));
    EXPECT_EQ(text(a), "");
    ask(a, "@CP01X/0A,1B");  // the repeater in between, at full power, bridges the gap
    run(seconds(2));
    EXPECT_EQ(text(a), "*DR=01X\r\n");
}

TEST_F(AirTest, RouteRegisterCarriesSlashR) {
    ask(a, "@RT0A,05");
    const SimTime sent = now;
    type(a, "@DT02HI/R\r\n");
    run(seconds(1));
    const auto got = chunks(b);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, "*DR=02HI\r\n");
    // /R takes the route 0A,05 from the register: two hops of airTime(2).
    EXPECT_EQ(got[0].at, sent + 2 * airTime(2));
}

TEST_F(AirTest, OtherGroupOrUserDoesNotHear) {
    // A different group ID, then a different user ID, each keeps b from hearing a.
    ask(b, "@GI01");
    type(a, "@DT01X\r\n");
    run(seconds(1));
    EXPECT_EQ(text(b), "");
    ask(b, "@GI00");
    ask(b, "@UI0001,0000");
    type(a, "@DT01X\r\n");
    run(seconds(1));
    EXPECT_EQ(text(b), "");
}

// A session touching every kind of randomness: levels, spectra, loss.
std::vector<OutputChunk> session(std::uint64_t seed) {
    // A fixed script, one request every 2 s at a loss rate of 0.3, so levels, spectra and loss all
    // draw on the seed.
    auto air = makeTwoModuleWorld(seed);
    air->setLossRate(0.3);
    VirtualModule& a = air->station(0);
    SimTime t = 0;
    for (const char* line : {"@RA\r\n", "@RC\r\n", "@CR/0A,05\r\n", "@CA1B\r\n",
                             "@CP05ABCDE/0A,05\r\n", "@DT03XYZ/A1B\r\n", "@CK/Q02\r\n"}) {
        a.receive(line, t);
        t += seconds(2);
    }
    air->advanceTo(t);
    return a.takeOutput();
}

TEST(AirDeterminism, SameSeedGivesTheSameBytesAtTheSameTimes) {
    const auto first = session(42);
    const auto second = session(42);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].at, second[i].at);
        EXPECT_EQ(first[i].bytes, second[i].bytes);
    }
    // A different seed must change at least the count or the bytes of the output.
    const auto other = session(43);
    bool differs = other.size() != first.size();
    for (std::size_t i = 0; !differs && i < first.size(); ++i)
        differs = other[i].bytes != first[i].bytes;
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace zq2::sim::test
