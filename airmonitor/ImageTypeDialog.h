#pragma once
// The image-type chooser of the picture save: EMF, WMF, BMP or JPG in one row and
// "Ok". Closing it in any way confirms the type shown, which stays for the next use.

#include <QDialog>

#include "airmonitor/GraphExport.h"

class QButtonGroup;
class QPushButton;

namespace zq2 {

class ImageTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImageTypeDialog(QWidget* parent = nullptr);
    // Shows the chooser modally, centred on its parent; the type chosen.
    PictureType choose();
    PictureType type() const;
    QButtonGroup* typeGroup() const { return types_; }
    QPushButton* okButton() const { return ok_; }

private:
    QButtonGroup* types_;
    QPushButton* ok_;
};

}  // namespace zq2
