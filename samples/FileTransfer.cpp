#include "samples/FileTransfer.h"

#include <fstream>

#include "base/CHPlan.h"
#include "protocol/ReceivedFile.h"

namespace zq2 {

namespace {

// At most max bytes of the file; nullopt when it cannot be read. A larger file is never
// read whole.
std::optional<std::string> readAtMost(const std::string& path, std::size_t max) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(max, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(max));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

FileTransfer::FileTransfer(SharedState& state, Platform& platform, CommandQueue& queue,
                           SampleIndicators& indicators, FileTransferView& view, Route route)
    : state_(state),
      platform_(platform),
      queue_(queue),
      indicators_(indicators),
      view_(view),
      route_(std::move(route)) {
    ackTimer_ = platform_.createTimer([this] { ackTimedOut(); });
}

void FileTransfer::entered() {
    state_.ScreenContext = ContextFileTransfer;
    const bool receiveOnly = state_.UnitKind == static_cast<int>(ModelType::Rx);
    view_.setTransmitSideEnabled(!receiveOnly);
    if (receiveOnly) {
        platform_.beep();
        platform_.messageBox(u"受信専用ﾓﾃﾞﾙなので送信できません。");
    }
}

void FileTransfer::openJpeg() {
    if (auto path = view_.askOpenFile(FileKind::Jpeg)) loadFile(*path, FileKind::Jpeg);
}

void FileTransfer::openText() {
    if (auto path = view_.askOpenFile(FileKind::Text)) loadFile(*path, FileKind::Text);
}

void FileTransfer::loadFile(const std::string& path, FileKind kind) {
    sendIsJpeg_ = kind == FileKind::Jpeg;
    view_.setSendEnabled(true);
    sendData_.clear();
    view_.showScreen(FileSide::Transmit, Text());
    view_.showPicture(FileSide::Transmit, std::string());
    std::optional<std::string> bytes = readAtMost(path, kMaxSendFileBytes + 1);
    if (!bytes) {
        clearTransmit();
        refuse(sendIsJpeg_ ? Text(kNotJpegMessage) : kCannotReadMessage + fromUtf8(path));
        return;
    }
    if (bytes->size() > kMaxSendFileBytes) {
        view_.showSize(FileSide::Transmit, u"0");
        refuse(kFileTooLargeMessage);
        return;
    }
    if (sendIsJpeg_ && !view_.showPicture(FileSide::Transmit, *bytes)) {
        clearTransmit();
        refuse(kNotJpegMessage);
        return;
    }
    sendData_ = std::move(*bytes);
    if (!sendIsJpeg_) hex_[index(FileSide::Transmit)] = true;
    refresh(FileSide::Transmit);
}

void FileTransfer::sampleChosen(const std::string& jpeg) {
    sendIsJpeg_ = true;
    view_.setSendEnabled(true);
    // The chosen sample is kept as a working file too; the transfer does not depend on it.
    writeReceivedFile(folder_, kSamplePictureFile, jpeg);
    view_.showPicture(FileSide::Transmit, jpeg);
    sendData_ = jpeg;
    hex_[index(FileSide::Transmit)] = true;
    refresh(FileSide::Transmit);
}

void FileTransfer::refuse(const Text& message) {
    platform_.beep();
    platform_.messageBox(message, Text(), MessageButtons::Ok, MessageIcon::Warning);
}

void FileTransfer::setScreenMode(FileSide side, bool hex) {
    hex_[index(side)] = hex;
    refresh(side);
}

void FileTransfer::refresh(FileSide side) {
    const std::string& bytes = side == FileSide::Transmit ? sendData_ : receivedData_;
    const bool hex = hex_[index(side)];
    const Text shown = renderBytes(bytes, hex);
    // The transmit screen's rendering is kept as a working file. The received file is not
    // overwritten with its rendering: RXtemp.txt keeps the bytes that arrived.
    if (side == FileSide::Transmit) {
        writeReceivedFile(folder_, kTransmitRenderingFile, hex ? textToBytes(shown) : bytes);
    }
    view_.showScreenMode(side, hex);
    view_.showSize(side, decimal(static_cast<long long>(bytes.size())));
    view_.showScreen(side, shown);
}

void FileTransfer::clearTransmit() {
    sendData_.clear();
    view_.showScreen(FileSide::Transmit, Text());
    view_.showPicture(FileSide::Transmit, std::string());
    view_.showSize(FileSide::Transmit, u"0");
    view_.setSendEnabled(false);
}

void FileTransfer::clearReceive() {
    receivedData_.clear();
    view_.showScreen(FileSide::Receive, Text());
    view_.showPicture(FileSide::Receive, std::string());
    view_.showSize(FileSide::Receive, u"0");
}

void FileTransfer::send() {
    // An earlier transfer is abandoned.
    queue_.SendLineIndex = 0;
    queue_.LineSendActive = 0;
    active_ = false;
    platform_.stopTimer(ackTimer_);
    if (sendData_.empty()) return;
    const Text options = u"/A" + (route_.text ? route_.text() : Text());
    std::vector<Text> lines = packetLines(sendData_, sendIsJpeg_, options);
    const int total = static_cast<int>(lines.size());
    queue_.startLineList(std::move(lines));
    queue_.AckReceived = 1;  // the header goes out without waiting
    state_.RequestKind = RequestKind::FileAck;
    active_ = true;
    lineAwaited_ = -1;
    retries_ = 0;
    view_.showProgress(0, total);
}

bool FileTransfer::sending() const {
    return active_ && queue_.LineSendActive == 1;
}

int FileTransfer::ackTimeoutMs() const {
    const int repeaters = route_.repeaters ? route_.repeaters() : 0;
    return kAckBaseMs + kAckPerHopMs * (repeaters + 1);
}

void FileTransfer::sendLampRed() {
    indicators_.light(Indicator::FileTx);
    if (!sending()) return;
    lineAwaited_ = queue_.SendLineIndex;  // called just before the line is written and counted
    platform_.startTimer(ackTimer_, ackTimeoutMs(), true);
}

void FileTransfer::ackLamp(bool on) {
    view_.showAck(on);
    if (!on || !sending()) return;
    retries_ = 0;
    const int total = queue_.SendLineCount();
    view_.showProgress(queue_.SendLineIndex, total);
    if (queue_.SendLineIndex >= total) {
        // The last packet is acknowledged; the pump ends the list on its next pass.
        active_ = false;
        platform_.stopTimer(ackTimer_);
    }
}

void FileTransfer::ackTimedOut() {
    platform_.stopTimer(ackTimer_);
    if (!sending() || queue_.SendLineIndex != lineAwaited_ + 1) return;
    // Nothing came back for the last line written: the packet or its acknowledgement was lost,
    // or the module could not send it. The module has answered by now or never will.
    if (retries_ < kAckRetries) {
        ++retries_;
        queue_.SendLineIndex = lineAwaited_;
        queue_.AckReceived = 1;
        queue_.releaseFlags();
        platform_.wakeUp();
        return;
    }
    queue_.SendLineIndex = 0;
    queue_.LineSendActive = 0;
    queue_.releaseFlags();
    active_ = false;
    refuse(kNoAckMessage);
}

void FileTransfer::filePacketIndicator() {
    indicators_.light(Indicator::FileRx);
}

void FileTransfer::fileReceived(FrameKind kind, const std::string& bytes,
                                const std::string& /*savedPath*/) {
    receivedData_ = bytes;
    view_.showPicture(FileSide::Receive,
                      kind == FrameKind::JpegPacket ? receivedData_ : std::string());
    hex_[index(FileSide::Receive)] = true;
    refresh(FileSide::Receive);
}

}  // namespace zq2
