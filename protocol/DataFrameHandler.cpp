/*
 * Handles one parsed data frame in two stages. The first stage goes by the request kind
 * outstanding in SharedState: settings readouts, file acks, RSSI, spectrum, route test and time
 * samples. The second goes by the frame's first byte: I/O board, bulletin, JPEG and text packets.
 * Returning false from the first stage skips the second, and PR and DC responses never reach it.
 * Missing sinks are replaced by shared default objects, so every sink call goes through a non-null
 * pointer. Levels that are not hex digits throw ProtocolError.
 */
#include "protocol/DataFrameHandler.h"

#include <algorithm>

#include "protocol/ReceivedFile.h"
#include "protocol/ResponseParser.h"
#include "protocol/ResponseTables.h"

namespace zq2 {

namespace {

// These objects stand in for any sink that setSinks is given as null.
SettingsReadoutSink gNoReadout;
SpectrumSink gNoSpectrum;
RouteTestSink gNoRouteTest;
TimeSampleSink gNoTimeSamples;
BulletinSink gNoBulletin;
FileReceiveSink gNoFiles;
IoBoardSink gNoIoBoard;

// Two ASCII hex digits, first most significant.
int hexByte(char16_t high, char16_t low) {
    // Example '5','A': 5·16 + 10 = 90.
    const int h = hexDigitValue(high);
    const int l = hexDigitValue(low);
    if (h < 0 || l < 0) throw ProtocolError("level is not two hex digits");
    return h * 16 + l;
}

Text bytesText(const std::uint8_t* begin, const std::uint8_t* end) {
    return Text(begin, end);
}

}  // namespace

DataFrameHandler::DataFrameHandler(SharedState& state, CommandQueue& queue, ScreenSink& screen,
                                   Platform& platform)
    : state_(state), queue_(queue), screen_(screen), platform_(platform) {
    // Sets every sink to its default from construction on.
    setSinks({});
}

void DataFrameHandler::setSinks(const Sinks& s) {
    sinks_.readout = s.readout ? s.readout : &gNoReadout;
    sinks_.spectrum = s.spectrum ? s.spectrum : &gNoSpectrum;
    sinks_.routeTest = s.routeTest ? s.routeTest : &gNoRouteTest;
    sinks_.timeSamples = s.timeSamples ? s.timeSamples : &gNoTimeSamples;
    sinks_.bulletin = s.bulletin ? s.bulletin : &gNoBulletin;
    sinks_.files = s.files ? s.files : &gNoFiles;
    sinks_.ioBoard = s.ioBoard ? s.ioBoard : &gNoIoBoard;
}

void DataFrameHandler::HandleDataFrame(const ParsedFrames& frames, int length) {
    // A negative length becomes 0, and one past the buffer is cut to the buffer size.
    length = std::clamp(length, 0, static_cast<int>(frames.DataFrameBuf.size()));
    if (!dispatchByRequest(frames, length)) return;
    // PR and DC bodies are not in DataFrameBuf: its old content would replay the
    // previous frame (a bulletin shown again, a file packet dropped).
    if (frames.ResponseIndex == IdxPR || frames.ResponseIndex == IdxDC) return;
    dispatchByFrameKind(frames, length);
}

bool DataFrameHandler::dispatchByRequest(const ParsedFrames& frames, int length) {
    switch (state_.RequestKind) {
        case RequestKind::Startup:
            // Frames that arrive during start-up are dropped completely.
            return false;
        case RequestKind::None:
            break;
        case RequestKind::SourceSettings:
            sinks_.readout->fillSourceColumn(frames, length);
            break;
        case RequestKind::DestinationSettings:
            sinks_.readout->fillDestinationColumn(frames, length);
            break;
        case RequestKind::FileAck:
            // This is the acknowledgement that sendNextTransferLine waits for before it sends the
            // next line.
            queue_.AckReceived = 1;
            if (lamps_) lamps_->ackLamp(true);
            break;
        case RequestKind::DestinationRssi:
            destinationRssi(frames);
            break;
        case RequestKind::DestinationSpectrum:
        case RequestKind::SourceSpectrum:
            spectrum(frames, length);
            break;
        case RequestKind::RouteTest:
            routeTest(frames);
            break;
        case RequestKind::DestinationTimeSample: {
            // Bytes past a short body are left from earlier frames: no levels to take.
            if (length < 4) throw ProtocolError("signal and noise levels missing");
            const auto& buf = frames.DataFrameBuf;
            const int signal = hexByte(buf[0], buf[1]);
            const int noise = hexByte(buf[2], buf[3]);
            sinks_.spectrum->resetSweepProgress();
            // Example body "5A3C": signal 90 and noise 60, so -60 dBm is recorded for the
            // noise-floor item and -90 otherwise. If addSample returns true, dispatch stops here.
            if (timeSample(sinks_.timeSamples->noiseFloorItem() ? -noise : -signal)) return false;
            break;
        }
        case RequestKind::SourceTimeSample: {
            const TimeSampleSink& t = *sinks_.timeSamples;
            int level = 0;
            // The level is read from the DS header only for the source station outside the
            // noise-floor item. In every other case 0 is recorded.
            if (t.sourceStation() && !t.noiseFloorItem()) {
                level = -hexByte(frames.DsHeader[0], frames.DsHeader[1]);
            }
            if (timeSample(level)) return false;
            break;
        }
    }
    return true;
}

// Reads four bytes with no length check. It resets RequestKind, so the readout happens once per
// request.
void DataFrameHandler::destinationRssi(const ParsedFrames& frames) {
    const auto& buf = frames.DataFrameBuf;
    const int signal = hexByte(buf[0], buf[1]);
    const int noise = hexByte(buf[2], buf[3]);
    screen_.ScreenWrite(u">Signal level: -" + decimal(signal) + u"dBm\r\n");
    screen_.ScreenWrite(u">Noise level:  -" + decimal(noise) + u"dBm\r\n");
    state_.RequestKind = RequestKind::None;
}

void DataFrameHandler::spectrum(const ParsedFrames& frames, int length) {
    sinks_.spectrum->resetSweepProgress();
    if (state_.ScreenContext.load(std::memory_order_relaxed) != ContextFrequencyDomain) return;
    // Two digits per channel from MinCh, as far as the frame reaches: bytes beyond its length are
    // left over from earlier frames, so the channels they would give keep their levels.
    const int first = state_.MinCh;
    // Example: MinCh 5, MaxCh 10, length 8 gives 4 pairs. Channels 5–8 get levels, and 9–10 are
    // not sent.
    const std::size_t pairs = static_cast<std::size_t>(std::max(length, 0)) / 2;
    std::vector<int> levels;
    for (int c = first; c <= state_.MaxCh; ++c) {
        const std::size_t i = static_cast<std::size_t>(c - first);
        if (i >= pairs) break;
        const int h = hexDigitValue(frames.DataFrameBuf[2 * i]);
        const int l = hexDigitValue(frames.DataFrameBuf[2 * i + 1]);
        if (h < 0 || l < 0) {
            // What came before the bad pair stays; the parser's recovery handles the rest.
            sinks_.spectrum->spectrumReceived(first, levels, false);
            throw ProtocolError("level is not two hex digits");
        }
        levels.push_back(-(h * 16 + l));
    }
    sinks_.spectrum->spectrumReceived(first, levels, true);
}

void DataFrameHandler::routeTest(const ParsedFrames& frames) {
    const auto& buf = frames.DataFrameBuf;
    // Compares the first 255 buffer bytes with the test string that was sent. A match enables the
    // change buttons through routeOk, and a mismatch does nothing.
    if (bytesText(buf.data(), buf.data() + 255) == sinks_.routeTest->sentTestString()) {
        sinks_.routeTest->routeOk();
    }
}

bool DataFrameHandler::timeSample(int level) {
    // Returns false, so dispatch continues, unless the time-domain screen is measuring. In that
    // case it returns what addSample returns.
    if (state_.ScreenContext.load(std::memory_order_relaxed) != ContextTimeDomain) return false;
    if (!sinks_.timeSamples->measuring()) return false;
    return sinks_.timeSamples->addSample(level);
}

void DataFrameHandler::dispatchByFrameKind(const ParsedFrames& frames, int length) {
    // Any first byte that is not one of these kinds is ignored.
    switch (frames.DataFrameBuf[0]) {
        case static_cast<std::uint8_t>(FrameKind::IoBoard):
            ioBoard(frames);
            break;
        case static_cast<std::uint8_t>(FrameKind::Bulletin):
            bulletin(frames, length);
            break;
        case static_cast<std::uint8_t>(FrameKind::JpegPacket):
            filePacket(FrameKind::JpegPacket, frames, length);
            break;
        case static_cast<std::uint8_t>(FrameKind::TextPacket):
            filePacket(FrameKind::TextPacket, frames, length);
            break;
        default:
            break;
    }
}

void DataFrameHandler::ioBoard(const ParsedFrames& frames) {
    const auto& buf = frames.DataFrameBuf;
    const int board = buf[1];
    const int mode = sinks_.ioBoard->sendMode();
    // Send mode 1 shows board 1, mode 2 shows board 2, and mode 3 shows both. Any other mode shows
    // nothing.
    const bool shown =
        (board == 1 && (mode == 1 || mode == 3)) || (board == 2 && (mode == 2 || mode == 3));
    if (!shown) return;
    // Inputs are active low.
    sinks_.ioBoard->showBoard(board, static_cast<std::uint8_t>(~buf[2]), buf[3], buf[4]);
}

void DataFrameHandler::bulletin(const ParsedFrames& frames, int length) {
    const auto& buf = frames.DataFrameBuf;
    // Byte 1 gives the colour and byte 2 is passed on as it is. The text runs from byte 3 up to
    // length, and is empty for length 3 or less.
    const Text text = length > 3 ? bytesText(buf.data() + 3, buf.data() + length) : Text();
    sinks_.bulletin->bulletinReceived(bulletinColour(buf[1]), buf[2], text);
}

void DataFrameHandler::filePacket(FrameKind kind, const ParsedFrames& frames, int length) {
    // The indicator fires for every packet. Reassembly returns a file only once it is complete.
    sinks_.files->filePacketIndicator();
    std::optional<std::string> file = reassembly_.packet(frames.DataFrameBuf.data(), length);
    if (!file) return;
    receivedData_ = std::move(*file);
    const std::string name = kind == FrameKind::JpegPacket ? kReceivedJpegFile : kReceivedTextFile;
    const std::string path = folder_ + name;
    if (const std::string error = writeReceivedFile(folder_, name, receivedData_); !error.empty()) {
        // The file stays in memory and on the receive screen; only saving it failed.
        platform_.beep();
        // If the write fails, the beep and message come first. fileReceived is then called with an
        // empty path, so the sink still gets the data.
        platform_.messageBox(u"Could not write the received file " + fromUtf8(path) + u".", Text(),
                             MessageButtons::Ok, MessageIcon::Warning);
        sinks_.files->fileReceived(kind, receivedData_, std::string());
        return;
    }
    sinks_.files->fileReceived(kind, receivedData_, path);
}

}  // namespace zq2
