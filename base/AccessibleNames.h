#pragma once
// Names a screen reader reads for controls without a caption of their own.

#include <QString>

class QWidget;
class QLabel;

namespace zq2 {

// The first phrase of a hint: up to its first full stop or colon ("ｽｸﾘｰﾝのﾗｲﾝ数を表示します。"
// → "ｽｸﾘｰﾝのﾗｲﾝ数を表示します").
QString firstPhrase(const QString& hint);
// Names the control; an editable combo box's line edit and pop-up list get the same name.
void nameControl(QWidget* control, const QString& name);
// Combo boxes are read by their name, their text as the value (by default a combo box is
// read by its text alone); one without a name is still read by its text. Called once when the
// application starts.
void installAccessibleNames();
// The visible label beside a control names it (and Alt + its mnemonic would reach it).
void labelControl(QLabel* label, QWidget* control);

}  // namespace zq2
