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
    void setLit(bool on) { setChecked(on); }
    bool lit() const { return isChecked(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor onColour_;
};

}  // namespace zq2
