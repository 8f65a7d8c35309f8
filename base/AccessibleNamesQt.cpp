/*
 * Gives controls names for screen readers. nameControl and labelControl set the accessible name,
 * and labelControl also makes the label the control's buddy. firstPhrase shortens a hint into a
 * name. installAccessibleNames registers a factory that gives every QComboBox a NamedComboBox
 * interface, which reads the name and the current text separately.
 */
#include "base/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zq2 {

QString firstPhrase(const QString& hint) {
    static const QString stops = QStringLiteral("。｡：:、\n");
    int end = static_cast<int>(hint.size());
    for (QChar stop : stops) {
        const int at = static_cast<int>(hint.indexOf(stop));
        // A stop at index 0 does not cut, and end keeps the earliest stop found after it, so
        // "Port: COM1" gives "Port".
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

namespace {

class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        auto* combo = static_cast<QComboBox*>(widget());
        if (t == QAccessible::Name) {
            return combo->accessibleName().isEmpty() ? combo->currentText()
                                                     : combo->accessibleName();
        }
        if (t == QAccessible::Value) return combo->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* namedComboFactory(const QString&, QObject* object) {
    // Every combo box: its interface is made (and kept) before the name is given.
    auto* combo = qobject_cast<QComboBox*>(object);
    // Returning null for any other object leaves that object to the other factories or to Qt's own
    // interfaces.
    return combo ? new NamedComboBox(combo) : nullptr;
}

}  // namespace

void installAccessibleNames() {
    QAccessible::installFactory(namedComboFactory);
}

void labelControl(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    nameControl(control, label->text().trimmed());
}

}  // namespace zq2
