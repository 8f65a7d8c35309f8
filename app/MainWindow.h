#pragma once
// TMainForm: the top panel, the three main pages with their sub-pages, the status
// bar and the main menu. It implements MainView and forwards user events to the core.

#include <QMainWindow>
#include <functional>
#include <map>

#include "app/MainView.h"
#include "protocol/OperatingModes.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QMenu;
class QPoint;
class QRect;
class QHBoxLayout;
class QVBoxLayout;

namespace zq2 {

class LampWidget;

class TerminalWidget;
class CommandPage;
class RoutePanelWidget;
class RouteSettingWidget;
class ComposerWidget;
class IdButtonsWidget;

class MainWindow : public QMainWindow, public MainView, public ModeConsoleView {
    Q_OBJECT
public:
    // What the window's controls do; set once by the program.
    struct Actions {
        std::function<void()> portButton;
        std::function<void()> portSettings;
        std::function<void(int)> modelChosen;
        std::function<void(MainPage)> pageChanging;
        std::function<void(MainPage)> pageChanged;
        std::function<void()> windowClosing;
        std::function<void()> quit;
        std::function<void(int)> modeButton;  // 0 command, 1 text, 2 binary
        std::function<void()> hexConversion;  // "Hex変換"
        std::function<void()> versionBox;     // "ﾍﾙﾌﾟ" → "ﾊﾞｰｼﾞｮﾝ"
        std::function<void()> options;        // "ｾｯﾃｨﾝｸﾞ" → "ｵﾌﾟｼｮﾝ"
    };

    explicit MainWindow(QWidget* parent = nullptr);
    void setActions(Actions actions) { actions_ = std::move(actions); }
    TerminalWidget* terminal() const { return terminal_; }
    QTabWidget* mainPages() const { return pages_; }
    QComboBox* modelList() const { return modelList_; }
    QPushButton* portOpenButton() const { return portButton_; }
    QTabWidget* controlSubPages() const { return controlTabs_; }
    QTabWidget* samplesSubPages() const { return samplesTabs_; }
    QTabWidget* airSubPages() const { return airTabs_; }
    RoutePanelWidget* routePanel() const { return routePanel_; }
    CommandPage* commandPage() const { return commandPage_; }
    RouteSettingWidget* routeSetting() const { return routeSetting_; }
    ComposerWidget* composer() const { return composer_; }
    IdButtonsWidget* idButtons() const { return idButtons_; }

    // The pages features fill: each replaces the empty page under its caption.
    enum class PageSlot {
        ArrivalRate,       // control sub-tab " ﾊﾟｹｯﾄ到達率ﾃｽﾄ "
        SettingsReadout,   // control sub-tab " 設定値取得 "
        VariousFunctions,  // control sub-tab "各種機能"
        Bulletin,          // samples " 電光掲示板 "
        FileTransfer,      // samples " Jpeg画像/ﾌｧｲﾙ送信 "
        DesignKit,         // samples " ｱﾌﾟﾘｹｰｼｮﾝﾃﾞｻﾞｲﾝｷｯﾄ "
        FrequencyDomain,   // air monitor "    周波数領域測定    "
        TimeDomain,        // air monitor "    時間領域測定    "
    };
    void installPage(PageSlot slot, QWidget* page);
    QWidget* page(PageSlot slot) const;
    // A feature's control that the shell enables, shows or releases by role.
    void registerControl(Control control, QWidget* widget) { controls_[control] = widget; }
    // The air monitor's title controls: a row of the top panel, shown on the air monitor only.
    void installTitleControls(QWidget* row);
    // A widget at the right of the top panel's second row, before "Hex変換".
    void installTopPanelWidget(QWidget* widget);
    // The window's pop-up menu on the air monitor (ContextMenu::Graphs).
    void setGraphMenu(QMenu* menu) { graphMenu_ = menu; }

    // What the page change's air-monitor resets do; set by the air monitor's wiring.
    struct AirControls {
        std::function<void()> resetMeasuringStation;
        std::function<void(const Text&)> setTimeDomainChannel;
        std::function<void(AirSubPage, int)> setThreshold;
    };
    void setAirControls(AirControls controls) { air_ = std::move(controls); }

    // MainView
    void setStatusText(int panel, const Text& text) override;
    void setControlEnabled(Control control, bool enabled) override;
    void setControlVisible(Control control, bool visible) override;
    void releaseButton(Control control) override;
    void setLamp(Lamp lamp, bool on) override;
    void setPortButtonCaption(const Text& caption) override;
    void setModelListIndex(int index) override;
    int modelListIndex() const override;
    void setModelList(const std::vector<Text>& names) override;
    void setCaption(const Text& caption) override;
    void showCaution() override;
    void setActivePage(MainPage page) override;
    MainPage activePage() const override;
    SamplesSubPage samplesSubPage() const override;
    AirSubPage airSubPage() const override;
    void setWindowWidth(int width) override;
    void setContextMenu(ContextMenu menu) override;
    void resetMeasuringStation() override;
    void setTimeDomainChannel(const Text& channel) override;
    void setThreshold(AirSubPage page, int dbm) override;
    void clearBulletinDisplays() override {
        if (onClearBulletinDisplays) onClearBulletinDisplays();
    }
    // Both bulletin-board displays cleared (the samples wiring sets it).
    std::function<void()> onClearBulletinDisplays;
    void rememberWindowPosition() override {}

    // ModeConsoleView
    void setCommandConsoleAvailable(bool available) override;

    std::function<void()> onShowCaution;

    // Sizes kept inside the screen's available area (less the frame), the designed sizes
    // where they fit; the window moves inside the area if it stands out.
    void fitToScreen(const QRect& available);
    // The pop-up menu of the page in view, at a screen position.
    void showContextMenu(const QPoint& globalPos);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopPanel();
    QWidget* buildControlPage();
    void buildMenus();
    void buildStatusBar();
    void buildTerminalMenu();
    LampWidget* makeLamp(const QString& name, const QString& hint);
    void tabSet(Control control, bool visibleNotEnabled, bool on);
    static void markUnbuilt(QWidget* control);
    static void markUnbuilt(QAction* item);
    // Text elided in the middle to the control's width, the last " / " part kept whole;
    // the full text as tooltip when cut, else the hint.
    static void setElidedText(QWidget* control, const QString& text, int room,
                              const QString& hint = QString());

    Actions actions_;
    TerminalWidget* terminal_ = nullptr;
    QComboBox* modelList_ = nullptr;
    QPushButton* portButton_ = nullptr;
    QPushButton* settingsButton_ = nullptr;
    std::map<Lamp, LampWidget*> lamps_;
    std::map<Control, QWidget*> controls_;
    std::map<Control, QAction*> menuItems_;
    QAction* graphActions_[4] = {};
    QTabWidget* pages_ = nullptr;
    QTabWidget* controlTabs_ = nullptr;
    QTabWidget* samplesTabs_ = nullptr;
    QTabWidget* airTabs_ = nullptr;
    RoutePanelWidget* routePanel_ = nullptr;
    CommandPage* commandPage_ = nullptr;
    RouteSettingWidget* routeSetting_ = nullptr;
    ComposerWidget* composer_ = nullptr;
    IdButtonsWidget* idButtons_ = nullptr;
    bool commandConsole_ = true;  // command mode: the sub-page control may show
    QWidget* extension_ = nullptr;
    QLabel* panels_[5] = {};
    QMenu* terminalMenu_ = nullptr;
    QMenu* graphMenu_ = nullptr;
    AirControls air_;
    QVBoxLayout* topRows_ = nullptr;
    QHBoxLayout* topRow2_ = nullptr;
    ContextMenu menu_ = ContextMenu::Terminal;
    int lastPage_ = 0;
    bool quitting_ = false;
    bool fitted_ = false;
};

}  // namespace zq2
