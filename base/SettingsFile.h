#pragma once
// Every key of the settings file (IniPath) with its section, type and default, and
// typed reads and writes through them. Readers and writers are noted per group; a
// feature reads and writes its keys only through these constants.

#include <array>

#include "base/IniFile.h"
#include "base/Text.h"

namespace zq2 {

struct TextKey {
    TextView section;
    TextView key;
    TextView defaultValue;
};

struct IntegerKey {
    TextView section;
    TextView key;
    int defaultValue;
};

// The value, or the key's default when it is missing (integers: also when unreadable).
Text read(const IniFile& ini, const TextKey& key);
int read(const IniFile& ini, const IntegerKey& key);
// Integers are written in decimal. False when the value is refused (IniFile::writeString).
bool write(IniFile& ini, const TextKey& key, TextView value);
bool write(IniFile& ini, const IntegerKey& key, int value);

namespace setting {

// [Application]: read at start-up, never written.
inline constexpr TextKey FormCaption{u"Application", u"FormCaption", u"Error !!"};
inline constexpr TextKey AppTitle{u"Application", u"AppTitle", u"Error!!"};
// Icon file name, relative to the executable's folder.
inline constexpr TextKey AppIcon{u"Application", u"AppIcon", u"Error !!"};
// 1 shows the RTS control group.
inline constexpr IntegerKey RTScontrol{u"Application", u"RTScontrol", 0};
inline constexpr IntegerKey CPUpower{u"Application", u"CPUpower", 1};

// [Information]: destination is read at start-up; RemoteAddress and PortNumber are read
// by the TCP/IP address window and written by its "設定値保存".
inline constexpr TextKey destination{u"Information", u"destination", u"All"};
inline constexpr TextKey RemoteAddress{u"Information", u"RemoteAddress", u""};
inline constexpr TextKey PortNumber{u"Information", u"PortNumber", u"30704"};

// Colours (0x00BBGGRR, decimal): read at start-up, written by the options window's
// "設定の保存".
inline constexpr IntegerKey Font{u"ContWin color", u"Font", 0xFFFFFF};
inline constexpr IntegerKey Back{u"ContWin color", u"Back", 0x800000};
inline constexpr IntegerKey c1Main{u"Graph color", u"c1Main", 0xF0CAA6};
inline constexpr IntegerKey c1Over{u"Graph color", u"c1Over", 0xFF0000};
inline constexpr IntegerKey c1Peak{u"Graph color", u"c1Peak", 0x808080};
inline constexpr IntegerKey c1Start{u"Graph color", u"c1Start", 0xC4CCD2};
inline constexpr IntegerKey c1End{u"Graph color", u"c1End", 0xFFFFFF};
inline constexpr IntegerKey c1ThreLine{u"Graph color", u"c1ThreLine", 0xFF0000};
inline constexpr IntegerKey c1AnaLine1{u"Graph color", u"c1AnaLine1", 0x0000FF};
inline constexpr IntegerKey c1AnaLine2{u"Graph color", u"c1AnaLine2", 0x808000};
inline constexpr IntegerKey c1CenterLine{u"Graph color", u"c1CenterLine", 0x808080};
inline constexpr IntegerKey c2Main{u"Graph color", u"c2Main", 0xF0CAA6};
inline constexpr IntegerKey c2Over{u"Graph color", u"c2Over", 0xFF0000};
inline constexpr IntegerKey c2Start{u"Graph color", u"c2Start", 0xC4CCD2};
inline constexpr IntegerKey c2End{u"Graph color", u"c2End", 0xFFFFFF};
inline constexpr IntegerKey c2ThreLine{u"Graph color", u"c2ThreLine", 0xFF0000};
inline constexpr IntegerKey c2AnaLine{u"Graph color", u"c2AnaLine", 0x0000FF};
inline constexpr IntegerKey c2CenterLine{u"Graph color", u"c2CenterLine", 0x808080};
inline constexpr IntegerKey c2Point{u"Graph color", u"c2Point", 0xFF0000};
inline constexpr IntegerKey c2AreaLine{u"Graph color", u"c2AreaLine", 0};
// Every colour key, in the order "設定の保存" writes them.
inline constexpr std::array<IntegerKey, 20> ColourKeys{
    Back,       Font,       c1Main,     c1Over,       c1Peak,  c1Start,   c1End,
    c1ThreLine, c1AnaLine1, c1AnaLine2, c1CenterLine, c2Main,  c2Over,    c2Start,
    c2End,      c2ThreLine, c2AnaLine,  c2CenterLine, c2Point, c2AreaLine};

// [Graph setting]: read when the options window is created, written by "設定の保存".
// 0 = EMF, 1 = WMF, 2 = BMP.
inline constexpr IntegerKey ClipBoardImageType{u"Graph setting", u"ClipBoardImageType", 0};

// [HelpResource]: read when the version box is created, never written.
inline constexpr TextKey URL{u"HelpResource", u"URL", u"ini file error"};
// Picture file name, relative to the executable's folder.
inline constexpr TextKey HelpImage1{u"HelpResource", u"HelpImage1", u"Error !!"};
inline constexpr TextKey HelpLabel1{u"HelpResource", u"HelpLabel1", u"Error !!"};
inline constexpr TextKey HelpLabel2{u"HelpResource", u"HelpLabel2", u"Error !!"};
inline constexpr TextKey HelpLabel3{u"HelpResource", u"HelpLabel3", u"Error !!"};
inline constexpr TextKey HelpLabel4{u"HelpResource", u"HelpLabel4", u"Error !!"};
inline constexpr TextKey HelpLabel5{u"HelpResource", u"HelpLabel5", u"Error !!"};
inline constexpr TextKey HelpLabel6{u"HelpResource", u"HelpLabel6", u"Error !!"};
inline constexpr TextKey HelpLabel8{u"HelpResource", u"HelpLabel8", u"Error !!"};

// [ComPort1]: the serial port's own section, read at start-up and written by the COM
// port dialog's "Save parameter" (app/PortSettingsIni.h). A missing key keeps the
// port's current value; these defaults are the port's start values.
inline constexpr TextKey Port{u"ComPort1", u"Port", u"COM1"};
inline constexpr TextKey BaudRate{u"ComPort1", u"BaudRate", u"19200"};
// Read and written only when BaudRate is "Custom".
inline constexpr IntegerKey CustomBaudRate{u"ComPort1", u"CustomBaudRate", 9600};
inline constexpr TextKey StopBits{u"ComPort1", u"StopBits", u"1"};
inline constexpr TextKey DataBits{u"ComPort1", u"DataBits", u"8"};
inline constexpr TextKey Parity{u"ComPort1", u"Parity", u"None"};
inline constexpr TextKey FlowControl{u"ComPort1", u"FlowControl", u"Hardware"};

}  // namespace setting

// What start-up reads from [Application] and [Information] after the port settings.
struct StartupSettings {
    Text FormCaption;
    Text AppTitle;
    Text AppIcon;
    int RTScontrol = 0;
    int CPUpower = 1;
    Text destination;
};
StartupSettings readStartupSettings(const IniFile& ini);

}  // namespace zq2
