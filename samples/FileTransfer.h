#pragma once
// The file and JPEG transfer: a JPEG, text file or sample picture is loaded (at most
// 20,000 bytes), cut into packet lines and sent one line per acknowledgement by the
// command queue's line-list pump; a line whose acknowledgement does not come is sent
// again, and after the last try the transfer stops with a message. The receive side
// shows the files the received-data handler reassembled.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Platform.h"
#include "base/SharedState.h"
#include "protocol/CommandQueue.h"
#include "protocol/DataFrameSinks.h"
#include "protocol/ProtocolViews.h"
#include "samples/FilePackets.h"
#include "samples/SampleIndicators.h"

namespace zq2 {

inline constexpr char16_t kFileTooLargeMessage[] =
    u"ﾌｧｲﾙｻｲｽﾞが大き過ぎるため開けません。20KB以下として下さい。";
inline constexpr char16_t kNotJpegMessage[] = u"失敗しました!!  JPEGﾌｧｲﾙではありません";
inline constexpr char16_t kCannotReadMessage[] = u"ﾌｧｲﾙを開けません: ";
inline constexpr char16_t kNoAckMessage[] = u"ACK信号が受信できないため送信を中止しました。";
inline constexpr char kTransmitRenderingFile[] = "temp.txt";
inline constexpr char kSamplePictureFile[] = "img0.jpg";

// Waiting for one acknowledgement: a base plus the air time of each hop of the route.
inline constexpr int kAckBaseMs = 3000, kAckPerHopMs = 1000;
// A line is sent again this often before the transfer stops.
inline constexpr int kAckRetries = 3;

enum class FileSide { Transmit, Receive };
enum class FileKind { Jpeg, Text };

class FileTransferView {
public:
    virtual ~FileTransferView() = default;
    // The file dialog for that kind; nullopt when cancelled.
    virtual std::optional<std::string> askOpenFile(FileKind kind) = 0;
    // Shows a JPEG (empty bytes: clears); false when it is not a picture that can be shown.
    virtual bool showPicture(FileSide side, const std::string& jpeg) = 0;
    virtual void showScreen(FileSide side, const Text& text) = 0;
    virtual void showScreenMode(FileSide side, bool hex) = 0;
    virtual void showSize(FileSide side, const Text& bytes) = 0;
    virtual void setSendEnabled(bool enabled) = 0;
    virtual void setTransmitSideEnabled(bool enabled) = 0;
    virtual void showAck(bool on) = 0;
    // Packets acknowledged of the transfer's total (total 0: no transfer yet).
    virtual void showProgress(int acknowledged, int total) = 0;
};

class FileTransfer : public FileReceiveSink, public TransferLamps {
public:
    struct Route {
        std::function<Text()> text;
        std::function<int()> repeaters;
    };

    FileTransfer(SharedState& state, Platform& platform, CommandQueue& queue,
                 SampleIndicators& indicators, FileTransferView& view, Route route);

    // Folder of the working files ("" = the working directory; else ends in '/').
    void setWorkingFolder(std::string folder) { folder_ = std::move(folder); }

    // The sub-tab became current: ScreenContext, and the transmit side by the model.
    void entered();

    void openJpeg();
    void openText();
    // A sample picture was clicked: its JPEG bytes.
    void sampleChosen(const std::string& jpeg);
    // Bytes loaded without a dialog (the same checks as a chosen file).
    void loadFile(const std::string& path, FileKind kind);
    void setScreenMode(FileSide side, bool hex);
    void clearTransmit();
    void clearReceive();
    void send();

    const std::string& SendData() const { return sendData_; }
    bool SendIsJpeg() const { return sendIsJpeg_; }
    const std::string& ReceivedData() const { return receivedData_; }
    bool screenHex(FileSide side) const { return hex_[index(side)]; }
    // A transfer this page started is under way (not finished, given up or abandoned).
    bool sending() const;
    int ackTimeoutMs() const;

    // FileReceiveSink
    void filePacketIndicator() override;
    void fileReceived(FrameKind kind, const std::string& bytes,
                      const std::string& savedPath) override;

    // TransferLamps: the pump wrote a line; any frame while waiting is its acknowledgement.
    void sendLampRed() override;
    void ackLamp(bool on) override;

private:
    static std::size_t index(FileSide side) { return side == FileSide::Transmit ? 0 : 1; }
    void refresh(FileSide side);
    void refuse(const Text& message);
    void ackTimedOut();

    SharedState& state_;
    Platform& platform_;
    CommandQueue& queue_;
    SampleIndicators& indicators_;
    FileTransferView& view_;
    Route route_;
    std::string folder_;
    std::string sendData_;
    bool sendIsJpeg_ = false;
    std::string receivedData_;
    bool hex_[2] = {true, true};
    TimerId ackTimer_;
    bool active_ = false;
    int lineAwaited_ = -1;  // index of the line whose acknowledgement is awaited
    int retries_ = 0;
};

}  // namespace zq2
