/*
 * Tests the serial port listing and the port-name helpers. ListSerialPorts merges ports from a
 * PortInfoSource with a list of virtual ports into display text, a list of names and the highest
 * port number. isNumberedPortName accepts only names made of letters then digits. portDevicePath
 * and systemPortName turn a settings name into a device path and a short system name.
 */
#include <gtest/gtest.h>

#include "link/PortList.h"
#include "link/PortNames.h"

namespace zq2 {
namespace {

// Returns whatever list the test has placed in ports, in that order.
class FakePortSource : public PortInfoSource {
public:
    std::vector<PortInfo> ports;
    std::vector<PortInfo> availablePorts() const override { return ports; }
};

TEST(PortList, ListsNumberedSystemPortsThenVirtualPorts) {
    FakePortSource source;
    source.ports = {
        {"ttyS0", ""},
        {"ttyUSB0", "FT232R USB UART"},
        {"ttyUSB", "no number"},
        {"ttyACM12", "USB ACM (ttyACM12)"},  // description already names the port
        {"tty_x1", "not letters then digits"},
        {"SIM1", "system port of the same name"},
    };
    // Names that are not letters followed by digits are dropped. A description gains the name in
    // parentheses unless it already contains it, and an empty one shows the name alone. SIM1,
    // found both as a system port and as a virtual port, is listed once with the system
    // description. highestNumber is 12, taken from ttyACM12.
    PortList list = ListSerialPorts(source, {{"SIM1", "ZQ-2 virtual module"}, {"SIM2", ""}});
    EXPECT_EQ(list.text,
              u"【使用可能COMﾎﾟｰﾄ】\r\n"
              u"ttyS0\r\n"
              u"FT232R USB UART (ttyUSB0)\r\n"
              u"USB ACM (ttyACM12)\r\n"
              u"system port of the same name (SIM1)\r\n"
              u"SIM2\r\n");
    EXPECT_EQ(list.names,
              (std::vector<std::string>{"ttyS0", "ttyUSB0", "ttyACM12", "SIM1", "SIM2"}));
    EXPECT_EQ(list.highestNumber, 12);
}

TEST(PortList, NoPortsGivesOnlyTheHeading) {
    FakePortSource source;
    PortList list = ListSerialPorts(source);
    EXPECT_EQ(list.text, u"【使用可能COMﾎﾟｰﾄ】\r\n");
    EXPECT_TRUE(list.names.empty());
    // An empty list reports -1 as the highest number.
    EXPECT_EQ(list.highestNumber, -1);
}

TEST(PortList, DescriptionsKeepTheirCharacters) {
    EXPECT_EQ(portDisplayName({"ttyUSB3", "USB シリアル"}), u"USB シリアル (ttyUSB3)");
}

TEST(PortNames, NumberedNames) {
    struct Case {
        const char* name;
        bool usable;
        int number;
    };
    const Case cases[] = {
        {"ttyS0", true, 0},
        {"ttyUSB10", true, 10},
        {"COM3", true, 3},
        {"SIM1", true, 1},
        {"ttyS", false, 0},
        {"0ttyS", false, 0},
        {"tty_USB0", false, 0},
        {"ttyUSB0a", false, 0},
        {"", false, 0},
        {"pts/3", false, 0},
        {"ttyS123456789012345678", true, 1000000000},
    };
    // number starts at -1 and is checked only for usable names. Overlong digit runs stop at
    // 1000000000, as the last case shows.
    for (const Case& c : cases) {
        int number = -1;
        EXPECT_EQ(isNumberedPortName(c.name, &number), c.usable) << c.name;
        if (c.usable) {
            EXPECT_EQ(number, c.number) << c.name;
        }
    }
}

TEST(PortNames, DevicePathAndSystemName) {
    struct Case {
        const char* name;
        const char* path;
        const char* system;
    };
    const Case cases[] = {
        {"ttyUSB0", "/dev/ttyUSB0", "ttyUSB0"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0", "ttyUSB0"},
        {"COM1", "/dev/ttyS0", "ttyS0"},  // settings files from Windows
        {"com12", "/dev/ttyS11", "ttyS11"},
        {"COM0", "/dev/COM0", "COM0"},
        {"COMA1", "/dev/COMA1", "COMA1"},
        {"/dev/pts/3", "/dev/pts/3", "/dev/pts/3"},
        {"pts/3", "/dev/pts/3", "pts/3"},
        {"/dev/serial/by-id/usb-x", "/dev/serial/by-id/usb-x", "/dev/serial/by-id/usb-x"},
        {"/tmp/zq2sim-a", "/tmp/zq2sim-a", "/tmp/zq2sim-a"},
    };
    // COMn maps to ttyS(n-1) whatever the letter case, so COM1 gives ttyS0 and com12 gives ttyS11.
    // COM0 and COMA1 only gain the /dev/ prefix. systemPortName strips /dev/ only from a
    // single-part name, so /dev/pts/3 stays whole.
    for (const Case& c : cases) {
        EXPECT_EQ(portDevicePath(c.name), c.path) << c.name;
        EXPECT_EQ(systemPortName(c.name), c.system) << c.name;
    }
}

}  // namespace
}  // namespace zq2
