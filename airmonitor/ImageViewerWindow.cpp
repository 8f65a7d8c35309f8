/*
 * The image viewer's window, implementing ImageViewerView with a tool bar of exit, open and copy
 * actions above a PictureAreaWidget, plus a Ctrl+C copy item for the window and the picture's
 * context menu. The buttons, the item and a click on the picture all go to the bound ImageViewer,
 * which calls back into the view methods here, so bind() must come before any of them is used. A
 * picture loads as a metafile when its bytes or suffix name EMF or WMF, otherwise through the
 * toolkit's image readers. Closing the window tells the viewer through closed().
 */
#include "airmonitor/ImageViewerWindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "airmonitor/MetafileDrawingQt.h"
#include "airmonitor/PictureAreaWidget.h"
#include "base/QtText.h"

namespace zq2 {

namespace {

// A file above 256 MiB is refused before it is opened, since the whole file is read into memory at
// once.
constexpr qint64 kLargestPicture = 256LL * 1024 * 1024;

// "Name (*.a, *.b)|*.a;*.b" as the toolkit's dialogs take it: "Name (*.a *.b)".
QString dialogFilter(const Text& filter) {
    const QString text = qs(filter);
    // For example "Imagefiles (*.emf, *.wmf, *.bmp, *.jpg)|*.emf;*.wmf;*.bmp;*.jpg" becomes
    // "Imagefiles (*.emf *.wmf *.bmp *.jpg)". The name is cut at its first '(', and the patterns
    // after '|' have each ';' turned into a space.
    const QString name = text.section(QLatin1Char('|'), 0, 0).section(QLatin1Char('('), 0, 0);
    const QString patterns = text.section(QLatin1Char('|'), 1).replace(QLatin1Char(';'), ' ');
    return name.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

}  // namespace

ImageViewerWindow::ImageViewerWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(qs(kImageViewerCaption));
    // This is half the opening size of 892 by 525, rounded down.
    setMinimumSize(446, 262);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    QStyle* s = style();
    auto* exit =
        new QAction(s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Exit"), this);
    auto* open =
        new QAction(s->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Open folder"), this);
    auto* copy = new QAction(
        QIcon::fromTheme(QStringLiteral("edit-copy"), s->standardIcon(QStyle::SP_FileIcon)),
        QStringLiteral("Copy to clipboard  Ctrl+C"), this);
    exitButton_ = addButton(bar, exit);
    openButton_ = addButton(bar, open);
    copyButton_ = addButton(bar, copy);
    area_ = new PictureAreaWidget(this);
    layout->addWidget(area_, 1);

    copyItem_ = new QAction(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ"), this);
    copyItem_->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    // Adding the item to the window makes Ctrl+C work anywhere in it. Adding it to the area as
    // well puts it in the area's context menu through ActionsContextMenu.
    copyItem_->setShortcutContext(Qt::WindowShortcut);
    addAction(copyItem_);
    area_->addAction(copyItem_);
    area_->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(exit, &QAction::triggered, this, [this] { viewer_->exit(); });
    connect(open, &QAction::triggered, this, [this] { viewer_->openPicture(); });
    connect(copy, &QAction::triggered, this, [this] { viewer_->copy(); });
    connect(copyItem_, &QAction::triggered, this, [this] { viewer_->copy(); });
    area_->onClicked = [this] { viewer_->openPicture(); };
}

ImageViewerWindow::~ImageViewerWindow() = default;

QToolButton* ImageViewerWindow::addButton(QToolBar* bar, QAction* action) {
    bar->addAction(action);
    // widgetForAction gives the button the bar made for the action. Its tooltip keeps the full
    // text, shortcut included.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    action->setToolTip(action->text());
    // Read by its hint, without the shortcut.
    button->setAccessibleName(action->text().section(QStringLiteral("  "), 0, 0));
    return button;
}

void ImageViewerWindow::showAtSize(int width, int height) {
    resize(width, height);
    if (QWidget* main = parentWidget())
        move(main->geometry().center() - QPoint(width / 2, height / 2));
    show();
    raise();
    // raise and activateWindow bring the window to the front even when it is already open.
    activateWindow();
}

void ImageViewerWindow::setCaption(const Text& caption) {
    setWindowTitle(qs(caption));
}

std::optional<std::string> ImageViewerWindow::askPicturePath(const Text& filter,
                                                             const std::string& folder) {
    QFileDialog dialog(this, QString(), QString::fromStdString(folder), dialogFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only one existing file can be chosen. A cancel or an empty selection gives nullopt.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

bool ImageViewerWindow::loadPicture(const std::string& path, std::string& error) {
    const QString name = QString::fromStdString(path);
    QFile file(name);
    // The size is checked before opening, so an oversize file is never read.
    if (file.size() > kLargestPicture) {
        error = "the file is too large for a picture: " + path;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = (file.errorString() + QStringLiteral(": ") + name).toStdString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    const QString suffix = QFileInfo(name).suffix().toLower();
    // The bytes win over the name, and the suffix is used only when sniffing recognises nothing. A
    // file named .wmf whose bytes sniff as EMF is read as EMF.
    std::optional<MetafileDrawing::Kind> kind = MetafileDrawing::sniff(bytes);
    if (!kind && suffix == QLatin1String("emf")) kind = MetafileDrawing::Kind::Emf;
    if (!kind && suffix == QLatin1String("wmf")) kind = MetafileDrawing::Kind::Wmf;
    if (kind) {
        QString why;
        std::optional<MetafileDrawing> picture = MetafileDrawing::read(bytes, *kind, why);
        // A metafile that fails to read is not retried as a bitmap; the reader's reason goes back
        // with the path.
        if (!picture) {
            error = (why + QStringLiteral(": ") + name).toStdString();
            return false;
        }
        area_->showMetafile(std::make_unique<MetafileDrawing>(std::move(*picture)));
        return true;
    }
    // Other files are read from the same bytes, so the reader picks the format from their content.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = (reader.errorString() + QStringLiteral(": ") + name).toStdString();
        return false;
    }
    area_->showBitmap(image);
    return true;
}

void ImageViewerWindow::releasePicture() {
    area_->clear();
}

void ImageViewerWindow::copyPicture() {
    // With nothing shown, the clipboard is left as it was.
    if (area_->isEmpty()) return;
    auto* data = new QMimeData;
    data->setImageData(area_->bitmap());
    // The desktop's clipboard has no metafile type: the file itself goes under the names
    // that programs reading metafiles look for, beside the bitmap every program takes.
    if (const MetafileDrawing* m = area_->metafile()) {
        const bool emf = m->kind() == MetafileDrawing::Kind::Emf;
        data->setData(emf ? QStringLiteral("image/x-emf") : QStringLiteral("image/x-wmf"),
                      m->bytes());
        data->setData(emf ? QStringLiteral("image/emf") : QStringLiteral("image/wmf"), m->bytes());
    }
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(data);
}

void ImageViewerWindow::closeEvent(QCloseEvent* event) {
    // closeEvent runs both for close() from the exit button and for the window's own close
    // control, so the viewer resets the picture and caption on either path.
    QWidget::closeEvent(event);
    if (viewer_) viewer_->closed();
}

}  // namespace zq2
