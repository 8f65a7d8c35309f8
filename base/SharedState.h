#pragma once
// The variables every feature shares, with their start values. Plain data: the
// protocol engine and the features run and are tested without any toolkit.
// Only the UI thread touches them, except the atomic bytes the port thread reads
// (OperatingMode, ScreenContext for the echo decision) or writes (TxDone, IdleDone).

#include <atomic>
#include <cstdint>
#include <string>

#include "base/Text.h"

namespace zq2 {

// Which answer the tool is waiting for; the received-data handler branches on it.
enum class RequestKind : std::uint8_t {
    None = 0,
    SourceSettings = 1,
    DestinationSettings = 2,
    FileAck = 3,
    DestinationRssi = 4,
    DestinationSpectrum = 5,
    RouteTest = 6,
    DestinationTimeSample = 7,
    SourceTimeSample = 8,
    SourceSpectrum = 9,
    Startup = 10,
};

// The tool's view of the module's operating mode.
enum : std::uint8_t { ModeCommand = 0, ModeText = 1, ModeBinary = 2 };

// Which page consumes received data.
enum : std::uint8_t {
    ContextTerminal = 0,
    ContextBulletin = 1,
    ContextFileTransfer = 2,
    ContextDesignKit = 3,
    ContextFrequencyDomain = 4,
    ContextTimeDomain = 5,
};

// How the terminal renders traffic.
enum : std::uint8_t { ScreenModeText = 0, ScreenModeHex = 1 };

// Control-and-test sub-pages as reported by their change event.
enum : std::uint8_t {
    SubPageArrivalRate = 0,
    SubPageSettingsReadout = 1,
    SubPageVariousFunctions = 2,
    SubPageCommandIssue = 3,
};

struct SharedState {
    std::atomic<std::uint8_t> OperatingMode{ModeCommand};
    std::atomic<std::uint8_t> ScreenContext{ContextTerminal};
    // 1 when the port's transmit buffer emptied since the last line was written.
    std::atomic<std::uint8_t> TxDone{1};
    // Result of the idle pass: 1 = the loop may sleep until the next message.
    std::atomic<std::uint8_t> IdleDone{0};
    // The terminal's screen mode (0 Text, 1 Hex), read when bytes arrive.
    std::atomic<std::uint8_t> ScreenMode{0};

    zq2::RequestKind RequestKind = zq2::RequestKind::Startup;
    std::uint8_t ControlSubPage = SubPageArrivalRate;
    Text LinkKind;              // "Normal" or "TCP/IP"
    Text Destination = u"All";  // from the settings file
    Text ModelName;
    int ModelIndex = 0;
    int MinCh = 0;
    int MaxCh = 127;
    int UnitKind = 0;
    int GWidth = 100;
    int Rate = 0;
    int UserCommandPending = 0;
    int SavedChannel = 0;
    int SavedEquipmentId = 0;
    std::uint8_t CaptureStep = 3;
    std::uint8_t CaptureStage = 3;
    std::uint8_t EiShown = 0;
    std::uint8_t DsrWatch = 0;
    int OpenModelIndex = 0;
    int PrevPageIndex = 0;
    std::string IniPath;       // file-system path (UTF-8)
    std::string LastFilePath;  // folder of the executable with trailing '/'
    Text FormCaption = u"Error !!";

    // Start values that depend on where the program lives.
    void initPaths(const std::string& executablePath);
};

}  // namespace zq2
