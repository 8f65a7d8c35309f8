#include "base/AccessibleNames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zq2 {

QString firstPhrase(const QString& hint) {
    static const QString stops = QStringLiteral("。｡：:、\n");
    int end = static_cast<int>(hint.size());
    for (QChar stop : stops) {
        const int at = static_cast<int>(hint.indexOf(stop));
        if (at > 0 && at < end) end = at;
    }
    return hint.left(end).trimmed();
}

void nameControl(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->lineEdit()) combo->lineEdit()->setAccessibleName(name);
        combo->view()->setAccessibleName(name);
    }
}

void labelControl(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    nameControl(control, label->text().trimmed());
}

}  // namespace zq2
