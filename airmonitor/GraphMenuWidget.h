#pragma once
// The graphs' shared pop-up menu: file, export and option items, zoom, 3D/flat,
// progress-bar style and the two line options, each with its shortcut.

#include <QMenu>
#include <functional>
#include <map>

namespace zq2 {

class AirMonitor;
class GraphFiles;

class GraphMenuWidget : public QMenu {
    Q_OBJECT
public:
    enum Item {
        Options,
        SaveImage,
        ImageViewer,
        CopyToClipboard,
        SaveData,
        LoadData,
        Print,
        ZoomOut,
        ZoomIn,
        UndoZoom,
        ThreeD,
        Flat,
        LedBar,
        PointBar,
        CentreLine,
        AnalysisLine,
    };

    explicit GraphMenuWidget(QWidget* parent = nullptr);
    void bind(AirMonitor* air, GraphFiles* files, std::function<void()> options);
    QAction* item(Item item) const { return items_.at(item); }
    // Makes the shortcuts work while the focus is inside `area` (the air monitor's pages).
    void addShortcutsTo(QWidget* area);

private:
    QAction* add(QMenu* menu, Item item, const char* caption, const QKeySequence& key);
    void addSeparatorItem(QMenu* menu);

    std::map<Item, QAction*> items_;
    AirMonitor* air_ = nullptr;
};

}  // namespace zq2
