/*
 * Declares the file transfer page, a QWidget implementing FileTransferView for a FileTransfer
 * bound after construction. Input from buttons, combos, double-clicks and the shortcut menu is
 * forwarded to that FileTransfer. Each side's widgets are kept in a SideControls record, index 0
 * for transmit and 1 for receive, and accessors expose individual controls.
 */
#pragma once
// The " Jpeg画像/ﾌｧｲﾙ送信 " sub-tab: the transmit side (open buttons, sample pictures,
// picture, Hex/Text screen, size, send, progress, ACK lamp) above the receive side
// (picture, screen, size); double-clicking a screen or picture clears its side.

#include <QWidget>
#include <array>
#include <functional>

#include "samples/FileTransfer.h"
#include "samples/SampleIndicators.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace zq2 {

class LampWidget;

class FileTransferPage : public QWidget, public FileTransferView {
    Q_OBJECT
public:
    explicit FileTransferPage(QWidget* parent = nullptr);
    void bind(FileTransfer* transfer);

    // One side's widgets, filled by buildSide; the pointers are null until then.
    struct SideControls {
        QLabel* picture = nullptr;
        QPlainTextEdit* screen = nullptr;
        QComboBox* mode = nullptr;
        QLineEdit* size = nullptr;
        QPushButton* clear = nullptr;
    };
    // Index 0 holds the transmit side and 1 the receive side; controls uses the same mapping for
    // writable access.
    const SideControls& side(FileSide s) const { return sides_[s == FileSide::Transmit ? 0 : 1]; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* jpegButton() const { return jpeg_; }
    QPushButton* textButton() const { return text_; }
    QPushButton* sampleButton(int n) const { return samples_[static_cast<std::size_t>(n)]; }
    QProgressBar* progressBar() const { return progress_; }
    LampWidget* ackLamp() const { return ack_; }
    void showIndicator(Indicator which, bool lit);

    // Replaces the file dialog (tests, screenshots).
    std::function<std::optional<std::string>(FileKind)> chooseFile;
    // The JPEG bytes of sample picture n (0..2), drawn once.
    static const std::string& samplePicture(int n);

    // FileTransferView
    std::optional<std::string> askOpenFile(FileKind kind) override;
    bool showPicture(FileSide side, const std::string& jpeg) override;
    void showScreen(FileSide side, const Text& text) override;
    void showScreenMode(FileSide side, bool hex) override;
    void showSize(FileSide side, const Text& bytes) override;
    void setSendEnabled(bool enabled) override;
    void setTransmitSideEnabled(bool enabled) override;
    void showAck(bool on) override;
    void showProgress(int acknowledged, int total) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* buildSide(FileSide s);
    SideControls& controls(FileSide s) { return sides_[s == FileSide::Transmit ? 0 : 1]; }

    // Not owned; null until bind, and every input handler checks it before forwarding.
    FileTransfer* transfer_ = nullptr;
    std::array<SideControls, 2> sides_;
    // Parent of the whole transmit block apart from the status row, enabled and disabled as one.
    QWidget* transmitSide_ = nullptr;
    QPushButton* jpeg_;
    QPushButton* text_;
    QPushButton* send_;
    // Sample buttons 0 to 2, in the order of samplePicture's n.
    std::array<QPushButton*, 3> samples_{};
    QProgressBar* progress_;
    LampWidget* ack_;
    LampWidget* txLamp_;
    LampWidget* rxLamp_;
    // Shortcut menu opened by contextMenuEvent.
    QMenu* menu_;
};

}  // namespace zq2
