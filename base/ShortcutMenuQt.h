#pragma once
// A page's pop-up menu whose items also answer their function keys anywhere on the page.

#include <QString>
#include <functional>
#include <initializer_list>

class QMenu;
class QWidget;

namespace zq2 {

struct ShortcutMenuItem {
    QString caption;
    int key;  // a Qt::Key
    std::function<void()> action;
};

QMenu* makeShortcutMenu(QWidget* page, std::initializer_list<ShortcutMenuItem> items);

}  // namespace zq2
