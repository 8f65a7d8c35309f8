#include "link/PortSettingsIni.h"

#include <gtest/gtest.h>

#include "base/SettingsFile.h"

namespace zq2 {
namespace {

// Differs from every case below in every field, so a setting that is not stored shows.
const PortSettings kOther{
    "other", 110, 5, Parity::Space, StopBits::OnePointFive, FlowControl::Custom};

TEST(PortSettingsIni, EverySettingSurvivesARoundTrip) {
    const PortSettings cases[] = {
        {"SIM1", 19200, 8, Parity::None, StopBits::One, FlowControl::Hardware},
        {"ttyUSB0", 115200, 7, Parity::Odd, StopBits::Two, FlowControl::Software},
        {"/dev/pts/7", 256000, 6, Parity::Even, StopBits::OnePointFive, FlowControl::None},
        {"ttyS1", 250000, 5, Parity::Mark, StopBits::One, FlowControl::Custom},  // custom rate
        {"ttyACM0", 9600, 8, Parity::Space, StopBits::Two, FlowControl::Hardware},
    };
    for (const PortSettings& s : cases) {
        IniFile ini;
        ASSERT_TRUE(storePortSettings(ini, s));
        EXPECT_EQ(loadPortSettings(IniFile::parse(ini.bytes()), kOther), s) << s.port;
    }
}

TEST(PortSettingsIni, CustomBaudRateOnlyWithACustomRate) {
    IniFile ini;
    storePortSettings(ini, PortSettings{.baudRate = 250000});
    EXPECT_EQ(read(ini, setting::BaudRate), u"Custom");
    EXPECT_EQ(ini.value(u"ComPort1", u"CustomBaudRate"), u"250000");

    IniFile standard;
    storePortSettings(standard, PortSettings{.baudRate = 57600});
    EXPECT_EQ(read(standard, setting::BaudRate), u"57600");
    EXPECT_FALSE(standard.value(u"ComPort1", u"CustomBaudRate"));

    // A custom rate left over from an earlier save is not read with a standard rate.
    IniFile stale = IniFile::parse("[ComPort1]\nBaudRate=4800\nCustomBaudRate=31250\n");
    EXPECT_EQ(loadPortSettings(stale, kOther).baudRate, 4800);
}

TEST(PortSettingsIni, MissingOrUnreadableKeysKeepTheCurrentValues) {
    IniFile bad = IniFile::parse(
        "[ComPort1]\nPort=\nBaudRate=fast\nDataBits=9\nStopBits=3\nParity=Bogus\n"
        "FlowControl=RTS\n");
    EXPECT_EQ(loadPortSettings(bad, kOther), kOther);
    EXPECT_EQ(loadPortSettings(IniFile(), kOther), kOther);

    // "Custom" without a usable rate: 9600, or the current rate when that is custom.
    IniFile custom = IniFile::parse("[comport1]\nbaudrate=custom\nCustomBaudRate=-5\n");
    EXPECT_EQ(loadPortSettings(custom, kOther).baudRate, 9600);
    EXPECT_EQ(loadPortSettings(custom, PortSettings{.baudRate = 31250}).baudRate, 31250);
}

}  // namespace
}  // namespace zq2
