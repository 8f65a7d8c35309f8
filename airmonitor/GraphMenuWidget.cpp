/*
 * Builds the graph pop-up menu, keeping each action in items_ under its Item. The constructor only
 * creates and ticks the items; bind connects them to the air monitor and the graph files. bind
 * must run before any item is triggered, since the handlers call through air_ and the captured
 * files pointer. addShortcutsTo lets the keys work from a graph area without opening the menu.
 */
#include "airmonitor/GraphMenuWidget.h"

#include "airmonitor/AirMonitor.h"
#include "airmonitor/GraphFiles.h"

namespace zq2 {

GraphMenuWidget::GraphMenuWidget(QWidget* parent) : QMenu(parent) {
    add(this, Options, "ｵﾌﾟｼｮﾝ", QKeySequence(QStringLiteral("Ctrl+O")));
    add(this, SaveImage, "ｸﾞﾗﾌを画像ﾌｧｲﾙとして保存", QKeySequence(QStringLiteral("Ctrl+G")));
    add(this, ImageViewer, "ｲﾒｰｼﾞﾋﾞｭｰｱ", QKeySequence(QStringLiteral("Ctrl+I")));
    add(this, CopyToClipboard, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ", QKeySequence(QStringLiteral("Ctrl+C")));
    add(this, SaveData, "ｸﾞﾗﾌﾃﾞｰﾀ保存", QKeySequence(QStringLiteral("Ctrl+S")));
    add(this, LoadData, "ｸﾞﾗﾌﾃﾞｰﾀ読込", QKeySequence(QStringLiteral("Ctrl+L")));
    add(this, Print, "ｸﾞﾗﾌ印刷", QKeySequence(QStringLiteral("Ctrl+P")));
    addSeparatorItem(this);
    add(this, ZoomOut, "ｽﾞｰﾑｱｳﾄ", QKeySequence(Qt::Key_F10));
    add(this, ZoomIn, "ｽﾞｰﾑｲﾝ", QKeySequence(Qt::Key_F11));
    add(this, UndoZoom, "ｽﾞｰﾑ取消", QKeySequence(Qt::Key_F12));
    addSeparatorItem(this);
    QMenu* look = addMenu(QStringLiteral("ｸﾞﾗﾌ外観"));
    add(look, ThreeD, "3D", QKeySequence(Qt::Key_F3));
    add(look, Flat, "ﾉｰﾏﾙ", QKeySequence(Qt::Key_F4));
    QMenu* bar = addMenu(QStringLiteral("ﾊﾞｰｽﾀｲﾙ"));
    add(bar, LedBar, "LED", QKeySequence(Qt::Key_F5));
    add(bar, PointBar, "ﾎﾟｲﾝﾄ", QKeySequence(Qt::Key_F6));
    addSeparatorItem(this);
    add(this, CentreLine, "ｾﾝﾀｰﾗｲﾝ表示", QKeySequence(Qt::Key_F7));
    add(this, AnalysisLine, "ｱﾅﾗｲｽﾞﾗｲﾝ表示", QKeySequence(Qt::Key_F8));
    // Only the look, bar and line items carry ticks; the others are plain commands.
    for (Item i : {Flat, LedBar, PointBar, CentreLine, AnalysisLine, ThreeD}) {
        items_[i]->setCheckable(true);
    }
    // The look items keep their ticks (flat ticked, 3D not).
    items_[Flat]->setChecked(true);
    items_[ThreeD]->setChecked(false);
    // These defaults match GraphOptions: LED bar, centre line and analysis line on.
    items_[LedBar]->setChecked(true);
    items_[CentreLine]->setChecked(true);
    items_[AnalysisLine]->setChecked(true);
}

QAction* GraphMenuWidget::add(QMenu* menu, Item item, const char* caption,
                              const QKeySequence& key) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setShortcut(key);
    // The shortcut fires only while the widget holding the action, or one of its children, has
    // focus.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    items_[item] = a;
    return a;
}

void GraphMenuWidget::addSeparatorItem(QMenu* menu) {
    // A disabled text item serves as the separator line, so it is shown but can never be chosen.
    menu->addAction(QStringLiteral("---------------"))->setEnabled(false);
}

void GraphMenuWidget::addShortcutsTo(QWidget* area) {
    // Ctrl+O and Ctrl+I are also the main menu's, which work everywhere; two would cancel
    // each other.
    for (auto& [item, action] : items_)
        if (item != Options && item != ImageViewer) area->addAction(action);
}

void GraphMenuWidget::bind(AirMonitor* air, GraphFiles* files, std::function<void()> options) {
    air_ = air;
    connect(items_[Options], &QAction::triggered, this, std::move(options));
    connect(items_[SaveData], &QAction::triggered, this, [files] { files->save(); });
    connect(items_[LoadData], &QAction::triggered, this, [files] { files->load(); });
    connect(items_[ZoomOut], &QAction::triggered, this, [this] { air_->zoomOut(); });
    connect(items_[ZoomIn], &QAction::triggered, this, [this] { air_->zoomIn(); });
    connect(items_[UndoZoom], &QAction::triggered, this, [this] { air_->undoZoom(); });
    connect(items_[ThreeD], &QAction::triggered, this, [this] {
        // The 3D tick is cleared right after Qt toggles it, keeping the look ticks as set at
        // construction; only the air monitor switches to 3D.
        items_[ThreeD]->setChecked(false);
        air_->setThreeD(true);
    });
    connect(items_[Flat], &QAction::triggered, this, [this] {
        // Flat's tick is restored in case the click cleared it.
        items_[Flat]->setChecked(true);
        air_->setThreeD(false);
    });
    connect(items_[LedBar], &QAction::triggered, this, [this] {
        // The LED and point ticks are kept exclusive by hand, since no action group ties them
        // together.
        items_[LedBar]->setChecked(true);
        items_[PointBar]->setChecked(false);
        air_->setLedBar(true);
    });
    connect(items_[PointBar], &QAction::triggered, this, [this] {
        items_[PointBar]->setChecked(true);
        items_[LedBar]->setChecked(false);
        air_->setLedBar(false);
    });
    // Qt flips the tick and the air monitor flips its own flag, so the two agree only while they
    // start equal (both on by default).
    connect(items_[CentreLine], &QAction::triggered, this, [this] { air_->toggleCentreLine(); });
    connect(items_[AnalysisLine], &QAction::triggered, this,
            [this] { air_->toggleAnalysisLine(); });
}

}  // namespace zq2
