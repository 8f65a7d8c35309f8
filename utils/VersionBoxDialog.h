#pragma once
// TVerBoxForm, the version box: the [HelpResource] texts and picture, the version line
// and the link, over VersionBox. Modeless, on top; Escape closes it from any control.

#include <QDialog>
#include <QLabel>

#include "utils/VersionBox.h"

namespace zq2 {

// Hands an address to the desktop's default handler.
class DesktopOpener : public AddressOpener {
public:
    void openAddress(const Text& address) override;
};

// The web link: magenta under the pointer, blue otherwise; a click opens the address.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);
signals:
    void clicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void colour(const char* rgb);
};

class VersionBoxDialog : public QDialog {
    Q_OBJECT
public:
    // folder: the program's folder, where the picture is.
    VersionBoxDialog(VersionBox& box, const QString& folder, QWidget* parent);
    LinkLabel* link() const { return link_; }

private:
    LinkLabel* link_;
};

}  // namespace zq2
