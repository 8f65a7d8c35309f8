/*
 * Builds a pop-up menu owned by the page; each action is also added to the page, so its key
 * triggers it while focus is anywhere inside the page.
 */
#include "base/ShortcutMenuQt.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace zq2 {

QMenu* makeShortcutMenu(QWidget* page, std::initializer_list<ShortcutMenuItem> items) {
    auto* menu = new QMenu(page);
    for (const ShortcutMenuItem& item : items) {
        QAction* a = menu->addAction(item.caption);
        a->setShortcut(item.key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        page->addAction(a);
        QObject::connect(a, &QAction::triggered, page, item.action);
    }
    return menu;
}

}  // namespace zq2
