#pragma once
// A round lamp with its caption: an indicator that only shows a state, or a switch the
// user toggles with a click or the space bar. Screen readers read it as a check box
// named by its caption, so its on/off state is announced when it changes.

#include <QAbstractButton>
#include <QColor>

namespace zq2 {

class LampWidget : public QAbstractButton {
    Q_OBJECT
public:
    LampWidget(const QString& caption, const QColor& onColour, bool clickable,
               QWidget* parent = nullptr);
    // Lights or puts out the lamp; a screen reader hears the change.
    void setLit(bool on);
    bool lit() const { return isChecked(); }
    // A lamp with its caption in a label of its own draws the lamp only.
    void setCaptionShown(bool shown);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor onColour_;
    bool captionShown_ = true;
};

}  // namespace zq2
