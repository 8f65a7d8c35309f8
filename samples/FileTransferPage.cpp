/*
 * Builds the file transfer tab as a Qt widget that shows what a bound FileTransfer reports and
 * passes user input back to it. The constructor lays out the transmit block, a status row of
 * progress bar and lamps, and the receive block. The transmit block holds the open buttons, three
 * sample pictures drawn in code and the send button, and each side's widgets come from buildSide
 * as a SideControls record. Every button, combo, double-click and shortcut handler checks
 * transfer_ first, so input before bind does nothing. The FileTransferView overrides at the end
 * only set widget state.
 */
#include "samples/FileTransferPage.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "base/AccessibleNames.h"
#include "base/LampWidget.h"
#include "base/QtText.h"
#include "base/ShortcutMenuQt.h"

namespace zq2 {

namespace {

constexpr int kPictureWidth = 112, kPictureHeight = 84;

const char* const kSampleHints[] = {"送信ｻﾝﾌﾟﾙ画像：　ｻｲｽﾞ = 2.649KByte",
                                    "送信ｻﾝﾌﾟﾙ画像：　ｻｲｽﾞ = 5.756KByte",
                                    "送信ｻﾝﾌﾟﾙ画像：　ｻｲｽﾞ= 8.3KByte"};

// A small picture drawn in code, more detailed (and larger as JPEG) for higher n.
std::string drawSample(int n) {
    // Picture size grows with n: n = 0 gives 120 x 90, n = 2 gives 200 x 150.
    const int w = 120 + 40 * n, h = 90 + 30 * n;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor::fromHsv(200 + 40 * n, 160, 250));
    sky.setColorAt(1, QColor::fromHsv(30 + 50 * n, 120, 120));
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    // 6 + 10 n circles (6, 16, 26); hue, radius (6 to 27) and position come only from i and n, so
    // each call with the same n draws the same picture.
    for (int i = 0; i < 6 + 10 * n; ++i) {
        p.setBrush(QColor::fromHsv((i * 47 + n * 90) % 360, 200, 230));
        p.setPen(Qt::NoPen);
        const int r = 6 + (i * 13) % 22;
        // x wraps across the width via (i * 71) % w; y is h/2 plus an offset in [0, h/2) minus
        // h/4, so centres fall between h/4 and 3h/4.
        p.drawEllipse(QPoint((i * 71) % w, h / 2 + ((i * 37) % (h / 2)) - h / 4), r, r);
    }
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(18 + 4 * n);
    f.setBold(true);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("ZQ-2  %1").arg(n + 1));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG quality rises with n as well: 60, 72, 84.
    image.save(&buffer, "JPG", 60 + 12 * n);
    return bytes.toStdString();
}

QPlainTextEdit* makeScreen(const QString& hint, const QString& name) {
    auto* screen = new QPlainTextEdit;
    screen->setReadOnly(true);
    screen->setToolTip(hint);
    screen->setAccessibleName(name);
    QFont mono(QStringLiteral("IPAGothic"));
    mono.setPixelSize(12);
    screen->setFont(mono);
    screen->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    screen->setWordWrapMode(QTextOption::WrapAnywhere);
    return screen;
}

}  // namespace

// Built on the first call only, as a function-local static shared by the thumbnails and
// sampleChosen; n outside 0..2 is clamped, so -1 gives picture 0 and 5 gives picture 2.
const std::string& FileTransferPage::samplePicture(int n) {
    static const std::array<std::string, 3> pictures = {drawSample(0), drawSample(1),
                                                        drawSample(2)};
    return pictures[static_cast<std::size_t>(std::clamp(n, 0, 2))];
}

// Widgets are created without a parent and reparented by the layouts; transfer_ is still null
// here, which is why every handler below tests it.
FileTransferPage::FileTransferPage(QWidget* parent) : QWidget(parent) {
    jpeg_ = new QPushButton(QStringLiteral("Jpeg"));
    jpeg_->setToolTip(QStringLiteral("JPEG画像ﾌｧｲﾙを開きます｡ﾌｧｲﾙｻｲｽﾞは最大20kbyteとして下さい｡"));
    text_ = new QPushButton(QStringLiteral("Txt File"));
    text_->setToolTip(QStringLiteral("テキストﾌｧｲﾙを開きます。ﾌｧｲﾙｻｲｽﾞは最大20kbyteとして下さい｡"));
    send_ = new QPushButton(QStringLiteral(" 送信 / F9"));
    send_->setToolTip(QStringLiteral("ﾃﾞｰﾀ送信ﾎﾞﾀﾝです。"));
    send_->setEnabled(false);
    progress_ = new QProgressBar;
    // Range 0..1 with value 0 makes the %v / %m format read 0 / 1, the same as showProgress shows
    // for a total of 0.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%v / %m"));
    progress_->setAccessibleName(QStringLiteral("送信ﾊﾟｹｯﾄ"));
    ack_ = new LampWidget(QStringLiteral("ACK"), Qt::red, false);
    ack_->setToolTip(QStringLiteral("ACK信号を受信した時に点灯します。"));
    txLamp_ = new LampWidget(QStringLiteral(" Tx "), Qt::red, false);
    txLamp_->setToolTip(QStringLiteral("ﾃﾞｰﾀを送信中に点滅します。"));
    rxLamp_ = new LampWidget(QStringLiteral(" Rx "), Qt::green, false);
    rxLamp_->setToolTip(QStringLiteral("ﾃﾞｰﾀを受信中に点滅します。"));

    auto* sampleRow = new QHBoxLayout;
    auto* sampleLabel = new QLabel(QStringLiteral("選択"));
    sampleRow->addWidget(sampleLabel);
    for (int n = 0; n < 3; ++n) {
        auto* b = new QPushButton;
        QPixmap thumb;
        const std::string& jpeg = samplePicture(n);
        thumb.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()),
                           static_cast<uint>(jpeg.size()));
        b->setIcon(QIcon(thumb));
        b->setIconSize(QSize(32, 24));
        b->setToolTip(QString::fromUtf8(kSampleHints[n]));
        b->setAccessibleName(sampleLabel->text() + QLatin1Char(' ') + QString::number(n + 1));
        // n is captured by value so each button hands over its own picture; clicks are ignored
        // until a FileTransfer is bound.
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (transfer_) transfer_->sampleChosen(samplePicture(n));
        });
        samples_[static_cast<std::size_t>(n)] = b;
        sampleRow->addWidget(b);
    }

    // The open, sample and send buttons and the transmit side's controls all sit under this one
    // widget, so setTransmitSideEnabled greys them together while the status row and receive side
    // stay usable.
    transmitSide_ = new QWidget;
    auto* txLayout = new QVBoxLayout(transmitSide_);
    txLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(jpeg_);
    buttons->addWidget(text_);
    buttons->addStretch();
    buttons->addWidget(send_);
    // Inserted at index 2, after the Jpeg and Txt buttons and before the stretch, so the samples
    // sit between them and send stays at the right.
    buttons->insertLayout(2, sampleRow);
    txLayout->addLayout(buttons);
    // This call fills sides_[0], which the transmit clear-button connection below reads; the
    // receive side is filled by the later buildSide call.
    txLayout->addWidget(buildSide(FileSide::Transmit));

    auto* status = new QHBoxLayout;
    status->addWidget(progress_, 1);
    status->addWidget(ack_);
    status->addWidget(txLamp_);
    status->addWidget(rxLamp_);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(transmitSide_);
    layout->addLayout(status);
    layout->addWidget(buildSide(FileSide::Receive));
    layout->addStretch();

    // Each action reaches the logic only once it is bound.
    auto run = [this](std::function<void(FileTransfer&)> op) {
        // The returned slot owns its op and checks transfer_ when triggered, not when connected,
        // so a later bind still takes effect.
        return [this, op = std::move(op)] {
            if (transfer_) op(*transfer_);
        };
    };
    connect(jpeg_, &QPushButton::clicked, this, run([](FileTransfer& x) { x.openJpeg(); }));
    connect(text_, &QPushButton::clicked, this, run([](FileTransfer& x) { x.openText(); }));
    connect(send_, &QPushButton::clicked, this, run([](FileTransfer& x) { x.send(); }));
    connect(controls(FileSide::Transmit).clear, &QPushButton::clicked, this,
            run([](FileTransfer& x) { x.clearTransmit(); }));
    connect(controls(FileSide::Receive).clear, &QPushButton::clicked, this,
            run([](FileTransfer& x) { x.clearReceive(); }));

    menu_ = makeShortcutMenu(
        this, {{QStringLiteral("受信ﾊﾞｯﾌｧ消去"), Qt::Key_F7,
                run([](FileTransfer& x) { x.clearReceive(); })},
               {QStringLiteral("送信ﾊﾞｯﾌｧ消去"), Qt::Key_F8,
                run([](FileTransfer& x) { x.clearTransmit(); })},
               {QStringLiteral("送信"), Qt::Key_F9, [this] {
                    // A key press does not go through the send button, so F9 repeats its checks:
                    // nothing is sent while the button or the whole transmit side is disabled.
                    if (transfer_ && send_->isEnabled() && transmitSide_->isEnabled())
                        transfer_->send();
                }}});
}

// Creates one side's picture box, screen, mode combo, size field and clear button in a new widget
// and stores the pointers in that side's SideControls for the view methods.
QWidget* FileTransferPage::buildSide(FileSide s) {
    const bool transmit = s == FileSide::Transmit;
    SideControls& c = controls(s);
    auto* pictureBox =
        new QGroupBox(transmit ? QStringLiteral("送信JPEG画像") : QStringLiteral("受信JPEG画像 "));
    c.picture = new QLabel;
    c.picture->setFixedSize(kPictureWidth, kPictureHeight);
    c.picture->setAlignment(Qt::AlignCenter);
    c.picture->setStyleSheet(QStringLiteral("QLabel{background:#202020;}"));
    c.picture->setToolTip(transmit ? QStringLiteral("送信するJPEG画像を表示します。")
                                   : QStringLiteral("受信したJPEG画像を表示します。"));
    c.picture->setAccessibleName(pictureBox->title().trimmed());
    // Filtering the label's events lets eventFilter turn a double-click on it into clearing this
    // side.
    c.picture->installEventFilter(this);
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    pictureLayout->setContentsMargins(2, 2, 2, 2);
    pictureLayout->addWidget(c.picture);

    c.screen = makeScreen(transmit ? QStringLiteral("送信ｽｸﾘｰﾝ：　ﾃﾞｰﾀ内容を表示します。")
                                   : QStringLiteral("受信ｽｸﾘｰﾝ：　ﾃﾞｰﾀ内容を表示します。"),
                          transmit ? QStringLiteral("送信ｽｸﾘｰﾝ") : QStringLiteral("受信ｽｸﾘｰﾝ"));
    // The filter goes on the viewport because QPlainTextEdit receives its mouse events there.
    c.screen->viewport()->installEventFilter(this);
    auto* modeLabel = new QLabel(QStringLiteral(" ｽｸﾘｰﾝﾓｰﾄﾞ "));
    c.mode = new QComboBox;
    c.mode->addItems({QStringLiteral("Hex"), QStringLiteral("Text")});
    c.mode->setToolTip(QStringLiteral("ｽｸﾘｰﾝをText表示かHexｺｰﾄﾞ表示にします。"));
    labelControl(modeLabel, c.mode);
    auto* sizeLabel = new QLabel(QStringLiteral("ﾌｧｲﾙｻｲｽﾞ"));
    c.size = new QLineEdit(QStringLiteral("0"));
    c.size->setReadOnly(true);
    c.size->setMaximumWidth(70);
    c.size->setToolTip(transmit ? QStringLiteral("送信するﾌｧｲﾙｻｲｽﾞをﾊﾞｲﾄ単位で表示します。")
                                : QStringLiteral("受信したﾌｧｲﾙｻｲｽﾞをﾊﾞｲﾄ単位で表示します。"));
    c.size->setAccessibleName(sizeLabel->text());
    sizeLabel->setBuddy(c.size);
    c.clear = new QPushButton(transmit ? QStringLiteral("ﾊﾞｯﾌｧ消去 / F8")
                                       : QStringLiteral("ﾊﾞｯﾌｧ消去 / F7"));
    // activated fires only on a user choice, not on setCurrentIndex, so showScreenMode does not
    // call back into setScreenMode; index 0 (Hex) is passed as true.
    connect(c.mode, qOverload<int>(&QComboBox::activated), this, [this, s](int index) {
        if (transfer_) transfer_->setScreenMode(s, index == 0);
    });

    // Picture and screen side by side, the screen's controls in one row below: both sides
    // fit the narrow window above the route panel.
    c.screen->setFixedHeight(kPictureHeight + 24);
    auto* controlsRow = new QHBoxLayout;
    controlsRow->addWidget(modeLabel);
    controlsRow->addWidget(c.mode);
    controlsRow->addWidget(sizeLabel);
    controlsRow->addWidget(c.size);
    if (!transmit)
        controlsRow->addWidget(new QLabel(QStringLiteral("注意：　ﾌｧｲﾙｻｲｽﾞ最大20kByte")));
    controlsRow->addStretch();
    controlsRow->addWidget(c.clear);

    auto* top = new QHBoxLayout;
    top->addWidget(pictureBox);
    top->addWidget(c.screen, 1);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(top);
    column->addLayout(controlsRow);
    return box;
}

// Stores the pointer without taking ownership; passing nullptr makes every handler a no-op again.
void FileTransferPage::bind(FileTransfer* transfer) {
    transfer_ = transfer;
}

bool FileTransferPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && transfer_) {
        for (FileSide s : {FileSide::Transmit, FileSide::Receive}) {
            const SideControls& c = side(s);
            // A double-click on either the picture label or the screen viewport clears that side
            // and returns true so nothing else handles it.
            if (watched == c.picture || watched == c.screen->viewport()) {
                s == FileSide::Transmit ? transfer_->clearTransmit() : transfer_->clearReceive();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FileTransferPage::contextMenuEvent(QContextMenuEvent* event) {
    // QMenu::exec blocks until the menu closes, opening it at the cursor's screen position.
    menu_->exec(event->globalPos());
}

void FileTransferPage::showIndicator(Indicator which, bool lit) {
    if (which == Indicator::FileTx) txLamp_->setLit(lit);
    if (which == Indicator::FileRx) rxLamp_->setLit(lit);
}

std::optional<std::string> FileTransferPage::askOpenFile(FileKind kind) {
    if (chooseFile) return chooseFile(kind);
    const QString filter = kind == FileKind::Jpeg
                               ? QStringLiteral("Jpeg files (*.jpg *.JPG *.jpeg *.JPEG)")
                               : QStringLiteral("Text files(*.txt) (*.txt)");
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    // Cancelling the dialog yields an empty path, returned as nullopt.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

bool FileTransferPage::showPicture(FileSide s, const std::string& jpeg) {
    QLabel* picture = controls(s).picture;
    // Empty bytes blank the label and count as success.
    if (jpeg.empty()) {
        picture->clear();
        return true;
    }
    QPixmap pixmap;
    // Decoded as JPEG only; bytes that do not decode blank the label and return false.
    if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()),
                             static_cast<uint>(jpeg.size()), "JPG")) {
        picture->clear();
        return false;
    }
    // Scaled into the 112 x 84 label keeping the aspect ratio: 200 x 150 becomes 112 x 84, 120 x
    // 120 becomes 84 x 84.
    picture->setPixmap(
        pixmap.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void FileTransferPage::showScreen(FileSide s, const Text& text) {
    controls(s).screen->setPlainText(qs(text));
}

void FileTransferPage::showScreenMode(FileSide s, bool hex) {
    controls(s).mode->setCurrentIndex(hex ? 0 : 1);
}

void FileTransferPage::showSize(FileSide s, const Text& bytes) {
    controls(s).size->setText(qs(bytes));
}

void FileTransferPage::setSendEnabled(bool enabled) {
    send_->setEnabled(enabled);
}

void FileTransferPage::setTransmitSideEnabled(bool enabled) {
    transmitSide_->setEnabled(enabled);
}

void FileTransferPage::showAck(bool on) {
    ack_->setLit(on);
}

void FileTransferPage::showProgress(int acknowledged, int total) {
    // A total below 1 is raised to 1 so the range is never empty, and acknowledged is capped at
    // it: (5, 3) shows 3 / 3, (0, 0) shows 0 / 1.
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(std::min(acknowledged, std::max(total, 1)));
}

}  // namespace zq2
