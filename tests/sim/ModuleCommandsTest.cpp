// The command interpreter of one module, answered at once on virtual time.

#include <regex>

#include "SimFixture.h"

namespace zq2::sim::test {
namespace {

// One table row: setup commands, the command under test, and the first answer line expected for
// it.
struct Case {
    std::vector<const char*> before;  // commands sent first, answers ignored
    const char* command;
    const char* answer;
};

// Googletest finds this overload by argument lookup and uses it in failure messages, so a failing
// row is shown by its command alone.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.command;
}

// Each parameter gets its own fixture, so each row starts from a fresh two-module world and
// settings from earlier rows do not carry over.
class CommandAnswers : public SimFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(CommandAnswers, AnswerAsTheModuleDoes) {
    // Setup answers are read and thrown away, so only the command under test is compared.
    for (const char* c : GetParam().before)
        ask(a, c);
    EXPECT_EQ(ask(a, GetParam().command), GetParam().answer) << GetParam().command;
}

// "*ER=02" marks a known command with a bad argument and "*ER=01" an unknown command. Channels run
// 07 to 2E inclusive, so 06 and 2F are refused. The route register takes eleven hops and refuses
// twelve. "@CT01" is read back as ON. A value set with "/W" survives "@SR" while a plain set does
// not, and "@IZ" returns to 07 even after "/W".
INSTANTIATE_TEST_SUITE_P(
    Table, CommandAnswers,
    ::testing::Values(
        // link parameters: read, set (either case, blank allowed), out of range
        Case{{}, "@CH", "*CH=07"}, Case{{}, "@ch", "*CH=07"}, Case{{}, "@CH 0a", "*CH=0A"},
        Case{{}, "@CH2E", "*CH=2E"}, Case{{}, "@CH06", "*ER=02"}, Case{{}, "@CH2F", "*ER=02"},
        Case{{}, "@CH1", "*ER=02"}, Case{{"@CH0B"}, "@CH", "*CH=0B"}, Case{{}, "@EI", "*EI=01"},
        Case{{}, "@EIFF", "*EI=FF"}, Case{{}, "@GI", "*GI=00"}, Case{{}, "@GI12", "*GI=12"},
        Case{{}, "@DI", "*DI=05"}, Case{{}, "@DIG1", "*ER=02"}, Case{{}, "@UI", "*UI=0000"},
        Case{{}, "@UI0000,5D3A", "*UI=0000"}, Case{{}, "@UI12ab", "*UI=12AB"},
        Case{{}, "@UI12", "*ER=02"}, Case{{}, "@UI1234;5D3A", "*ER=02"},
        Case{{"@UI12AB,0000"}, "@UI", "*UI=12AB"},
        // route register
        Case{{}, "@RT", "*RT=NA"}, Case{{}, "@RT0A,1B", "*RT=0A,1B"},
        Case{{"@RT0A,1B"}, "@RTNA", "*RT=NA"}, Case{{"@RT0A"}, "@RT", "*RT=0A"},
        Case{{}, "@RT0A,", "*ER=02"}, Case{{}, "@RT01,02,03,04,05,06,07,08,09,0A,0B,0C", "*ER=02"},
        Case{{}, "@RT01,02,03,04,05,06,07,08,09,0A,0B", "*RT=01,02,03,04,05,06,07,08,09,0A,0B"},
        // modes and switches
        Case{{}, "@MD", "*MD=CD"}, Case{{}, "@MD TX", "*MD=TX"}, Case{{}, "@MDBI", "*MD=BI"},
        Case{{}, "@MDXX", "*ER=02"}, Case{{}, "@RM", "*RM=CD"}, Case{{}, "@RMTX", "*RM=TX"},
        Case{{}, "@SI", "*SI=OF"}, Case{{}, "@sion", "*SI=ON"}, Case{{}, "@RI", "*RI=OF"},
        Case{{}, "@RION", "*RI=ON"}, Case{{}, "@RR", "*RR=OF"}, Case{{}, "@EC", "*EC=OF"},
        Case{{}, "@ECON", "*EC=ON"}, Case{{}, "@SIYES", "*ER=02"}, Case{{}, "@CT", "*CT=OF"},
        Case{{}, "@CT01", "*CT=01"}, Case{{"@CT01"}, "@CT", "*CT=ON"},
        Case{{"@CT01"}, "@CTOF", "*CT=OF"}, Case{{}, "@CT00", "*ER=02"},
        Case{{}, "@CT100", "*ER=02"},
        // power and serial settings
        Case{{}, "@PW", "*PW=00"}, Case{{}, "@PW20", "*PW=20"}, Case{{}, "@PW10", "*ER=02"},
        Case{{}, "@BR", "*BR=19"}, Case{{}, "@BR96", "*BR=96"}, Case{{}, "@BR11", "*ER=02"},
        Case{{}, "@PB", "*PB=NO"}, Case{{}, "@PBev", "*PB=EV"}, Case{{}, "@SB", "*SB=01"},
        Case{{}, "@SB02", "*SB=02"}, Case{{}, "@SB03", "*ER=02"}, Case{{}, "@TB", "*TB=0A"},
        Case{{}, "@TB05", "*TB=05"}, Case{{}, "@TC", "*TC=0A"},
        // identity, reset
        Case{{}, "@SN", "*SN=A00012C"}, Case{{}, "@VR", "*VR=ZQ-2 VIRTUAL MODULE 1.00"},
        Case{{}, "@SN01", "*ER=02"}, Case{{}, "@SR", "*SR=00"}, Case{{}, "@IZ", "*IZ=00"},
        Case{{}, "@SR01", "*ER=02"}, Case{{"@CH0B", "@SR"}, "@CH", "*CH=07"},
        Case{{"@CH0B/W", "@CH0C", "@SR"}, "@CH", "*CH=0B"},
        Case{{"@CH0B/W", "@IZ"}, "@CH", "*CH=07"},
        // carrier sense on a quiet channel
        Case{{}, "@CS", "*CS=EN"},
        // transmissions
        Case{{}, "@DT05ABCDE", "*DT=05"}, Case{{}, "@DT 05ABCDE", "*DT=05"},
        Case{{}, "@dt00", "*DT=00"}, Case{{}, "@DT05ABCDE/R0A,05", "*DT=05"},
        Case{{}, "@DT05ABCDE/A05", "*DT=05"}, Case{{}, "@DT05ABCDE%R", "*DT=05"},
        Case{{}, "@DT05@CH0A/C05", "*DT=05"}, Case{{}, "@DT", "*ER=02"},
        Case{{}, "@DT05ABCDE/X", "*ER=02"}, Case{{}, "@DT05ABCDE/C", "*ER=02"},
        Case{{}, "@DT05ABCDE/R0A,", "*ER=02"}, Case{{}, "@DT05ABCDEjunk", "*ER=02"},
        Case{{}, "@CP05ABCDE/05", "*CP=05"}, Case{{}, "@CP05ABCDE", "*ER=02"},
        Case{{}, "@CP/05", "*ER=02"}, Case{{}, "@CR/05", "*CR=00"}, Case{{}, "@CR/", "*ER=02"},
        Case{{}, "@CA05", "*CA=00"}, Case{{}, "@CA", "*ER=02"}, Case{{}, "@CK/Q05", "*CK=00"},
        Case{{}, "@CK05", "*ER=02"},
        // unknown
        Case{{}, "@XY", "*ER=01"}, Case{{}, "@RS", "*ER=01"}, Case{{}, "@", "*ER=01"}));

// A line that does not start with "@" gets no answer, and a lone CR ends a line. A line may also
// arrive in pieces: "@C" stays pending until "H\n" completes it.
TEST_F(SimFixture, LinesNotStartingWithAtAreIgnoredAndLoneCrEndsALine) {
    EXPECT_EQ(type(a, "hello\r\n"), "");
    EXPECT_EQ(type(a, "@CH\r@EI\r"), "*CH=07\r\n*EI=01\r\n");
    EXPECT_EQ(type(a, "@C"), "");
    EXPECT_EQ(type(a, "H\n"), "*CH=07\r\n");
}

// The regex demands exactly two uppercase hex digits after "*RA=". A magnitude from 110 to 120 is
// a level from -110 to -120.
TEST_F(SimFixture, LevelsAreTwoHexDigitsOfTheirMagnitude) {
    const std::regex level(R"(\*RA=[0-9A-F]{2})");
    const std::string ra = ask(a, "@RA");
    ASSERT_TRUE(std::regex_match(ra, level)) << ra;
    const int magnitude = std::stoi(ra.substr(4), nullptr, 16);
    EXPECT_GE(magnitude, 110);  // the floor, about -115 dBm
    EXPECT_LE(magnitude, 120);
}

// 4 + 80 + 2 = 86 bytes in total.
TEST_F(SimFixture, RcGivesExactlyEightyCharactersWithTheInterferersInThem) {
    const std::string rc = type(a, "@RC\r\n");
    ASSERT_EQ(rc.size(), 4u + 80 + 2);
    EXPECT_EQ(rc.substr(0, 4), "*RC=");
    EXPECT_EQ(rc.substr(84), "\r\n");
    ASSERT_TRUE(std::regex_match(rc.substr(4, 80), std::regex("[0-9A-F]{80}")));
    // The steady carrier stands out of the floor on its channel.
    const Interferer& steady = air->channels().interferers().at(0);
    // The band starts at channel 7, so channel c's pair is at 4 + 2 * (c - 7). The magnitude must
    // be within 1 of the carrier's level with its sign dropped.
    const std::size_t at = 4 + 2 * static_cast<std::size_t>(steady.channel - 7);
    EXPECT_NEAR(std::stoi(rc.substr(at, 2), nullptr, 16), -steady.levelDbm, 1);
}

// Fifteen settings are given distinct values so that each one can be found at its own offset in
// the "@PR" block.
TEST_F(SimFixture, PrBlockHoldsEachSettingAtItsOffset) {
    for (const char* c :
         {"@UI000A", "@CH1F", "@GI12", "@EI34", "@DI56", "@PW20", "@RION", "@RT0A,1B,05", "@BR96",
          "@PBEV", "@SB02", "@TC07", "@TB05", "@RMTX", "@ECON"})
        ask(a, c);
    const std::string pr = type(a, "@PR\r\n");
    // The count after "*PR=" is 67 in hex, which is 103, the length of the block taken next.
    ASSERT_EQ(pr.size(), 6u + 103 + 2);
    EXPECT_EQ(pr.substr(0, 6), "*PR=67");
    const std::string block = pr.substr(6, 103);
    struct Field {
        std::size_t offset;
        const char* text;
    };
    // The power setting "20" shows as "2" at offset 18 and "ON" as "1" at 19. The three route hops
    // fill the first six of 22 digits, with zeros after them.
    for (const Field& f :
         {Field{2, "000A"}, Field{8, "1F"}, Field{10, "12"}, Field{12, "34"}, Field{14, "56"},
          Field{18, "2"}, Field{19, "1"}, Field{22, "0A1B050000000000000000"}, Field{46, "96"},
          Field{48, "18"}, Field{50, "02"}, Field{54, "00"}, Field{56, "07"}, Field{58, "05"},
          Field{60, "00"}, Field{62, "01"}, Field{66, "A00012C"},
          Field{75, "ZQ-2 VIRTUAL MODULE 1.00"}, Field{101, "01"}})
        EXPECT_EQ(block.substr(f.offset, std::string_view(f.text).size()), f.text)
            << "offset " << f.offset;
    // The offsets between fields must read '0'.
    for (std::size_t offset : {0, 1, 6, 7, 16, 17, 20, 21, 44, 45, 52, 53, 64, 65, 73, 74, 99, 100})
        EXPECT_EQ(block[offset], '0') << "offset " << offset;
}

// GI is written with "/W" and DI is not: after the power cycle GI keeps 22 while DI is back to 05.
// While power is off, DSR and CTS are down and a command gets no answer.
TEST_F(SimFixture, StoredValuesSurviveAPowerCycleAndOthersDoNot) {
    ask(a, "@GI22/W");
    ask(a, "@DI33");
    a.setPower(false, now);
    EXPECT_FALSE(a.dsr());
    EXPECT_FALSE(a.cts());
    EXPECT_EQ(type(a, "@GI\r\n"), "");  // nobody home
    a.setPower(true, now);
    EXPECT_EQ(ask(a, "@GI"), "*GI=22");
    EXPECT_EQ(ask(a, "@DI"), "*DI=05");
}

// The count 06 takes the six bytes "AB\r\nCD" as data, so their CR LF does not end the command;
// only the final CR LF does. Module b prints the same bytes after "*DR=06".
TEST_F(SimFixture, CountedDataMayHoldLineEnds) {
    EXPECT_EQ(type(a, "@DT06AB\r\nCD\r\n"), "*DT=06\r\n");
    run(seconds(1));
    EXPECT_EQ(text(b), "*DR=06AB\r\nCD\r\n");
}

// "AB\r\n" is four of the five bytes the count asks for. Nothing appears at 99 ms, "*ER=02" comes
// at 100 ms, and commands are accepted again afterwards.
TEST_F(SimFixture, CountedDataThatStopsComingIsGivenUpAfterTheInputWait) {
    EXPECT_EQ(type(a, "@DT05AB\r\n"), "");  // four of five data bytes
    run(millis(99));
    EXPECT_EQ(text(a), "");
    run(millis(1));
    EXPECT_EQ(text(a), "*ER=02\r\n");
    EXPECT_EQ(ask(a, "@CH"), "*CH=07");
}

// A 1003-character line is refused with "*ER=02" and does not stop the next command.
TEST_F(SimFixture, OverlongLineIsRefused) {
    EXPECT_EQ(ask(a, "@CH" + std::string(1000, '0')), "*ER=02");
    EXPECT_EQ(ask(a, "@CH"), "*CH=07");
}

}  // namespace
}  // namespace zq2::sim::test
