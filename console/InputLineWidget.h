#pragma once
// An input line: an editable combo box that owns its key handling. The combo box keeps
// the focus and hands keys to its inner line edit by a direct call, so the line's key
// rules live here, where real key presses arrive.

#include <QComboBox>

namespace zq2 {

class InputLineWidget : public QComboBox {
    Q_OBJECT
public:
    explicit InputLineWidget(QWidget* parent = nullptr);

signals:
    void enterPressed();           // Enter or keypad Enter; the key goes no further
    void characterTyped(QChar c);  // each printable character, before the line takes it
    void keyReleased();            // not for auto-repeat
    void focused();
    void doubleClicked();  // on the text, where the mouse really arrives

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zq2
