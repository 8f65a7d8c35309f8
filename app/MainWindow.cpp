/*
 * Builds the Qt main window and implements MainView on it. The parts are a top panel with the
 * model list, port buttons, lamps and mode buttons, a three-page tab area, menus and a fixed-width
 * status strip. Each part, as it is built, registers its widgets by role in controls_ or
 * menuItems_. setControlEnabled, setControlVisible and releaseButton then act on whichever widget
 * a role maps to, and tab roles go through tabSet. User actions leave through the actions_
 * callbacks, each checked before the call, and air-monitor resets go through air_. Feature pages
 * start as placeholders that installPage swaps in later.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/AccessibleNames.h"
#include "base/LampWidget.h"
#include "base/QtText.h"
#include "console/CommandPage.h"
#include "console/ComposerWidget.h"
#include "console/IdButtonsWidget.h"
#include "console/RoutePanelWidget.h"
#include "console/RouteSettingWidget.h"
#include "console/TerminalWidget.h"

namespace zq2 {

namespace {

// This one width is used for the terminal and the route setting, and resizeEvent narrows both to
// the window.
constexpr int kConsoleWidth = 500;
const QString kPortButtonHint = QStringLiteral("COMﾎﾟｰﾄ　ｵｰﾌﾟﾝ / ｸﾛｰｽﾞ　ﾎﾞﾀﾝ");

// A page whose feature is not there yet says so.
QWidget* emptyPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* note = new QLabel(QStringLiteral("この機能はまだ使えません。"), page);
    note->setEnabled(false);
    note->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(page))->addWidget(note);
    return page;
}

}  // namespace

// The maximum of 1024 by 736 and minimum of 408 by 650 also bound every setWindowWidth call.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("     ZQ-2"));
    setMinimumSize(408, 650);
    setMaximumSize(1024, 736);
    resize(512, 728);

    auto* central = new QWidget(this);
    // Floats over the page area (raised when shown); the control page leaves it room.
    routePanel_ = new RoutePanelWidget(central);
    routePanel_->setVisible(false);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(buildTopPanel());

    // The page area keeps its room while the pages are hidden (no port open), so the
    // top panel stays at the top.
    auto* pageArea = new QWidget(central);
    auto* pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(pageArea);
    pageLayout->addWidget(pages_);
    pages_->addTab(buildControlPage(), QStringLiteral(" ｺﾝﾄﾛｰﾙ&&ﾃｽﾄ   "));
    samplesTabs_ = new QTabWidget;
    for (const char* caption : {" 電光掲示板 ", " Jpeg画像/ﾌｧｲﾙ送信 ", " ｱﾌﾟﾘｹｰｼｮﾝﾃﾞｻﾞｲﾝｷｯﾄ "}) {
        samplesTabs_->addTab(emptyPage(samplesTabs_), QString::fromUtf8(caption));
    }
    pages_->addTab(samplesTabs_, QStringLiteral(" ｻﾝﾌﾟﾙ  "));
    airTabs_ = new QTabWidget;
    airTabs_->addTab(emptyPage(airTabs_), QStringLiteral("    周波数領域測定    "));
    airTabs_->addTab(emptyPage(airTabs_), QStringLiteral("    時間領域測定    "));
    pages_->addTab(airTabs_, QStringLiteral(" ｴｱｰﾓﾆﾀ  "));
    // Hidden at start; startUp also hides MainPages until it is shown again.
    pages_->setVisible(false);
    layout->addWidget(pageArea, 1);
    // pageChanging gets lastPage_, the index before the switch. lastPage_ is updated before
    // pageChanged, so pageChanged sees the new index. setActivePage also triggers this.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (actions_.pageChanging) actions_.pageChanging(static_cast<MainPage>(lastPage_));
        lastPage_ = index;
        if (actions_.pageChanged) actions_.pageChanged(static_cast<MainPage>(index));
    });

    setCentralWidget(central);

    buildMenus();
    buildStatusBar();
    // Registered last, so a RoutePanel lookup during construction finds nothing.
    controls_[Control::RoutePanel] = routePanel_;
}

LampWidget* MainWindow::makeLamp(const QString& name, const QString& hint) {
    // Every lamp is green and starts off. The tooltip falls back to the name when there is no
    // hint.
    auto* lamp = new LampWidget(name, QColor(0x30, 0xd0, 0x40), false);
    lamp->setCaptionShown(false);
    lamp->setToolTip(hint.isEmpty() ? name : hint);
    return lamp;
}

QWidget* MainWindow::buildTopPanel() {
    auto* panel = new QWidget;
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(3);

    auto* row1 = new QHBoxLayout;
    modelList_ = new QComboBox(panel);
    modelList_->setToolTip(QStringLiteral("使用しているﾓﾃﾞﾙを選んだ後にCOMﾎﾟｰﾄを開いて下さい｡"));
    modelList_->setMinimumWidth(190);
    nameControl(modelList_, QStringLiteral("ﾓﾃﾞﾙ名"));
    modelList_->setEnabled(false);
    connect(modelList_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // Row 0 is the prompt, so row n reaches modelChosen as n-1 and the prompt never does; for
        // example the third row (index 2) passes 1.
        if (actions_.modelChosen && index > 0) actions_.modelChosen(index - 1);
    });
    row1->addWidget(modelList_, 1);
    portButton_ = new QPushButton(QStringLiteral("COMﾎﾟｰﾄ"), panel);
    portButton_->setToolTip(kPortButtonHint);
    portButton_->setMaximumWidth(150);  // long port names are elided
    connect(portButton_, &QPushButton::clicked, this, [this] {
        if (actions_.portButton) actions_.portButton();
    });
    row1->addWidget(portButton_);
    settingsButton_ = new QPushButton(QStringLiteral("ｾｯﾄ / ﾘｽﾀｰﾄ"), panel);
    settingsButton_->setToolTip(QStringLiteral("COMﾎﾟｰﾄﾊﾟﾗﾒｰﾀを設定します｡"));
    connect(settingsButton_, &QPushButton::clicked, this, [this] {
        if (actions_.portSettings) actions_.portSettings();
    });
    row1->addWidget(settingsButton_);
    lamps_[Lamp::PortOpen] = makeLamp(QStringLiteral("COMﾎﾟｰﾄ ｵｰﾌﾟﾝ"),
                                      QStringLiteral("COMﾎﾟｰﾄがｵｰﾌﾟﾝしている時に点灯します。"));
    row1->addWidget(lamps_[Lamp::PortOpen]);
    rows->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    for (auto [lamp, caption] :
         {std::pair{Lamp::Dtr, "DTR"}, std::pair{Lamp::Cts, "CTS"}, std::pair{Lamp::Dsr, "DSR"}}) {
        // Only DTR gets a hint, so CTS and DSR show their caption as the tooltip.
        lamps_[lamp] = makeLamp(QString::fromUtf8(caption),
                                lamp == Lamp::Dtr ? qs(kDtrLampText.hint) : QString());
        row2->addWidget(lamps_[lamp]);
        row2->addWidget(new QLabel(QString::fromUtf8(caption), panel));
    }
    row2->addSpacing(8);
    const std::pair<Control, const char*> modes[] = {{Control::ModeCommandButton, "ｺﾏﾝﾄﾞ"},
                                                     {Control::ModeTextButton, "ﾃｷｽﾄ"},
                                                     {Control::ModeBinaryButton, "ﾊﾞｲﾅﾘ-"}};
    // i indexes both modes and kModeButtons, so the two tables must list the modes in the same
    // order; i is also what modeButton receives.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(modes[i].second), panel);
        b->setCheckable(true);
        b->setEnabled(false);
        b->setMinimumWidth(52);  // the narrow window's second row also holds the stopwatch
        b->setToolTip(qs(kModeButtons[i].hint));
        // Lit and disabled stays readable: a dimmed lit colour with dark text.
        b->setStyleSheet(
            QStringLiteral("QPushButton:checked{background:#f0c040;}"
                           "QPushButton:checked:disabled{background:#d8c590;"
                           "color:#505050;}"));
        connect(b, &QPushButton::clicked, this, [this, b, i] {
            // A click has already toggled the button, so flipping it back restores the old checked
            // state; setLamp sets the real one.
            b->setChecked(!b->isChecked());  // lit state follows the module, not the click
            if (actions_.modeButton) actions_.modeButton(i);
        });
        controls_[modes[i].first] = b;
        row2->addWidget(b);
    }
    row2->addStretch(1);
    auto* hexConversion = new QPushButton(QStringLiteral("Hex変換"), panel);
    hexConversion->setToolTip(QStringLiteral("16進-10進変換を行なう事ができます。"));
    connect(hexConversion, &QPushButton::clicked, this, [this] {
        if (actions_.hexConversion) actions_.hexConversion();
    });
    hexConversion->setMinimumWidth(64);
    row2->addWidget(hexConversion);
    row2->setSpacing(3);
    rows->addLayout(row2);
    // Kept so that installTitleControls and installTopPanelWidget can add widgets later.
    topRows_ = rows;
    topRow2_ = row2;

    controls_[Control::ModelList] = modelList_;
    controls_[Control::PortButton] = portButton_;
    controls_[Control::PortSettingsButton] = settingsButton_;
    // PortPanel maps only to the port button, so switching PortPanel switches that button alone;
    // ModePanel is expanded in setControlEnabled instead.
    controls_[Control::PortPanel] = portButton_;
    return panel;
}

QWidget* MainWindow::buildControlPage() {
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(0, 0, 0, 0);
    // The console, the route setting group below it, and room for the route panel.
    auto* console = new QVBoxLayout;
    console->setSpacing(2);
    terminal_ = new TerminalWidget(page);
    terminal_->setFixedWidth(kConsoleWidth);
    console->addWidget(terminal_, 1);
    idButtons_ = new IdButtonsWidget(page);
    idButtons_->setFixedWidth(500);
    console->addWidget(idButtons_);
    routeSetting_ = new RouteSettingWidget(page);
    routeSetting_->setFixedWidth(kConsoleWidth);
    console->addWidget(routeSetting_);
    composer_ = new ComposerWidget(terminal_, page);
    composer_->setFixedWidth(500);
    console->addWidget(composer_);
    // Space equal to the expanded route panel, so the floating panel does not cover the console.
    console->addSpacing(routePanel_->expandedHeight());
    h->addLayout(console);
    controlTabs_ = new QTabWidget(page);
    // The command page is tab 0, so the placeholder slots in placeOf start at index 1.
    commandPage_ = new CommandPage(terminal_, controlTabs_);
    controlTabs_->addTab(commandPage_, QStringLiteral("ｺﾏﾝﾄﾞ 発行"));
    for (const char* caption : {" ﾊﾟｹｯﾄ到達率ﾃｽﾄ ", " 設定値取得 ", "各種機能"}) {
        controlTabs_->addTab(emptyPage(controlTabs_), QString::fromUtf8(caption));
    }
    h->addWidget(controlTabs_, 1);
    // Without the sub-pages (text and binary mode) the console stays at the left.
    h->addStretch(0);
    controls_[Control::SendButton1] = terminal_->sendButton(1);
    controls_[Control::SendButton2] = terminal_->sendButton(2);
    return page;
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ"));
    QAction* viewer = file->addAction(QStringLiteral("ｲﾒｰｼﾞﾋﾞｭｰｱ"));
    viewer->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    connect(viewer, &QAction::triggered, this, [this] {
        if (actions_.imageViewer) actions_.imageViewer();
    });
    QAction* close = file->addAction(QStringLiteral("閉じる"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(close, &QAction::triggered, this, [this] {
        // Set before quit so that closeEvent skips windowClosing for a close started from this
        // menu.
        quitting_ = true;
        if (actions_.quit) actions_.quit();
    });
    QMenu* settings = menuBar()->addMenu(QStringLiteral("ｾｯﾃｨﾝｸﾞ"));
    QAction* com = settings->addAction(QStringLiteral("COMﾎﾟｰﾄ"));
    com->setShortcut(QKeySequence(Qt::Key_F2));
    connect(com, &QAction::triggered, this, [this] {
        if (actions_.portSettings) actions_.portSettings();
    });
    // Kept in menuItems_, not controls_, so setControlEnabled reaches it but setControlVisible
    // cannot hide it.
    menuItems_[Control::ComPortMenuItem] = com;
    QAction* options = settings->addAction(QStringLiteral("ｵﾌﾟｼｮﾝ"));
    options->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(options, &QAction::triggered, this, [this] {
        if (actions_.options) actions_.options();
    });
    QAction* version =
        menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ"))->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    connect(version, &QAction::triggered, this, [this] {
        if (actions_.versionBox) actions_.versionBox();
    });
    terminalMenu_ = new QMenu(this);
    connect(terminal_, &TerminalWidget::screenMenuRequested, this, &MainWindow::showContextMenu);
    for (QAction* a : terminal_->contextActions()) {
        terminalMenu_->addAction(a);
        // The same actions make up the terminal pop-up menu; setContextMenu decides whether their
        // shortcuts work window-wide.
        addAction(a);  // shortcuts work anywhere in the window
    }
}

void MainWindow::buildStatusBar() {
    // Five panels at fixed widths, placed side by side; what the window's width does not
    // show is cut off at the right, as on a narrow window.
    auto* strip = new QWidget(this);
    strip->setMinimumHeight(20);
    // Each panel starts at the sum of the widths before it (x = 0, 220, 330, 510, 610) and is
    // drawn 2 pixels narrower, which leaves a gap.
    const int widths[5] = {220, 110, 180, 100, 50};
    int x = 0;
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(strip);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setGeometry(x, 0, widths[i] - 2, 20);
        x += widths[i];
    }
    // Panel 4 keeps this fixed text; setStatusText writes only panels 0 to 3.
    panels_[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panels_[4]->setText(QStringLiteral("ZQ-2 "));
    statusBar()->addWidget(strip, 1);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The console keeps its designed width and narrows with a window narrower than that.
    const int console = std::min(kConsoleWidth, width() - 12);
    terminal_->setFixedWidth(console);
    routeSetting_->setFixedWidth(console);
    // The extension panel is the right half of the wide window.
    controlTabs_->setVisible(width() > 768 && commandConsole_);
}

// Outside command mode the sub-page control is hidden, even in the wide window.
void MainWindow::setCommandConsoleAvailable(bool available) {
    // Kept so that resizeEvent applies the same rule when the width changes later.
    commandConsole_ = available;
    controlTabs_->setVisible(width() > 768 && available);
    routeSetting_->setEnabled(available);
}

namespace {
// Which tab widget a slot lives in, and its tab index there.
struct SlotPlace {
    int tabs;  // 0 control sub-tabs, 1 samples, 2 air monitor
    int index;
};
SlotPlace placeOf(MainWindow::PageSlot slot) {
    switch (slot) {
        case MainWindow::PageSlot::ArrivalRate:
            return {0, 1};
        case MainWindow::PageSlot::SettingsReadout:
            return {0, 2};
        case MainWindow::PageSlot::VariousFunctions:
            return {0, 3};
        case MainWindow::PageSlot::Bulletin:
            return {1, 0};
        case MainWindow::PageSlot::FileTransfer:
            return {1, 1};
        case MainWindow::PageSlot::DesignKit:
            return {1, 2};
        case MainWindow::PageSlot::FrequencyDomain:
            return {2, 0};
        case MainWindow::PageSlot::TimeDomain:
            return {2, 1};
    }
    // Reached only for a value outside the enum; it falls back to the first control sub-page slot.
    return {0, 1};
}
}  // namespace

void MainWindow::installPage(PageSlot slot, QWidget* page) {
    const SlotPlace place = placeOf(slot);
    // Same choice of tab widget as in page(); keep the two in step with placeOf.
    QTabWidget* tabs = place.tabs == 0 ? controlTabs_ : place.tabs == 1 ? samplesTabs_ : airTabs_;
    const QSignalBlocker block(tabs);  // the page in view stays, no change event
    const int current = tabs->currentIndex();
    const QString caption = tabs->tabText(place.index);
    QWidget* old = tabs->widget(place.index);
    // Removing and inserting at the same index keeps the caption and the tab order. The current
    // index is put back afterwards because removal can move it.
    tabs->removeTab(place.index);
    tabs->insertTab(place.index, page, caption);
    tabs->setCurrentIndex(current);
    // The replaced page is deleted, so any pointer taken earlier from page() for this slot must
    // not be used after this.
    delete old;
}

QWidget* MainWindow::page(PageSlot slot) const {
    const SlotPlace place = placeOf(slot);
    QTabWidget* tabs = place.tabs == 0 ? controlTabs_ : place.tabs == 1 ? samplesTabs_ : airTabs_;
    return tabs->widget(place.index);
}

void MainWindow::setStatusText(int panel, const Text& text) {
    // Panel 0 is elided to its width less 8. Panels 1 to 3 are set as given, and any other number
    // is ignored.
    if (panel == 0) {
        setElidedText(panels_[0], qs(text), panels_[0]->width() - 8);
    } else if (panel > 0 && panel < 4) {
        panels_[panel]->setText(qs(text));
    }
}

void MainWindow::tabSet(Control control, bool visibleNotEnabled, bool on) {
    // Only FileSubPage lives in the samples tabs, as tab 1; the other page roles are main tabs 0
    // to 2.
    QTabWidget* tabs = control == Control::FileSubPage ? samplesTabs_ : pages_;
    int index = 0;
    switch (control) {
        case Control::ControlTestPage:
            index = 0;
            break;
        case Control::SamplesPage:
            index = 1;
            break;
        case Control::AirMonitorPage:
            index = 2;
            break;
        case Control::FileSubPage:
            index = 1;
            break;
        // A role that is not a tab is ignored.
        default:
            return;
    }
    if (visibleNotEnabled) {
        tabs->setTabVisible(index, on);
    } else {
        tabs->setTabEnabled(index, on);
    }
}

void MainWindow::setControlEnabled(Control control, bool enabled) {
    switch (control) {
        case Control::ControlTestPage:
        case Control::SamplesPage:
        case Control::AirMonitorPage:
        case Control::FileSubPage:
            tabSet(control, false, enabled);
            return;
        // ModePanel expands to the three mode buttons.
        case Control::ModePanel:
            for (Control c :
                 {Control::ModeCommandButton, Control::ModeTextButton, Control::ModeBinaryButton}) {
                controls_[c]->setEnabled(enabled);
            }
            return;
        default:
            break;
    }
    // Menu items are looked up first, then widgets. A role with a null widget or no entry at all
    // changes nothing.
    if (auto it = menuItems_.find(control); it != menuItems_.end()) {
        it->second->setEnabled(enabled);
    } else if (auto c = controls_.find(control); c != controls_.end() && c->second) {
        c->second->setEnabled(enabled);
    }
}

void MainWindow::setControlVisible(Control control, bool visible) {
    switch (control) {
        case Control::ControlTestPage:
        case Control::SamplesPage:
        case Control::AirMonitorPage:
        case Control::FileSubPage:
            tabSet(control, true, visible);
            return;
        // MainPages hides or shows the whole tab widget; the page area keeps its room.
        case Control::MainPages:
            pages_->setVisible(visible);
            return;
        default:
            break;
    }
    if (auto c = controls_.find(control); c != controls_.end() && c->second) {
        c->second->setVisible(visible);
    }
}

void MainWindow::releaseButton(Control control) {
    if (auto c = controls_.find(control); c != controls_.end()) {
        // Only push buttons are unchecked; qobject_cast gives null for any other widget.
        // setChecked does not emit clicked, so the button's action does not run.
        if (auto* b = qobject_cast<QPushButton*>(c->second)) b->setChecked(false);
    }
}

// The mode lamps are the mode buttons' checked state; the other lamps are LampWidgets in lamps_.
void MainWindow::setLamp(Lamp lamp, bool on) {
    const std::pair<Lamp, Control> modeLamps[] = {{Lamp::ModeCommand, Control::ModeCommandButton},
                                                  {Lamp::ModeText, Control::ModeTextButton},
                                                  {Lamp::ModeBinary, Control::ModeBinaryButton}};
    for (auto [l, c] : modeLamps) {
        if (l == lamp) {
            static_cast<QPushButton*>(controls_[c])->setChecked(on);
            return;
        }
    }
    lamps_.at(lamp)->setLit(on);
}

void MainWindow::setPortButtonCaption(const Text& caption) {
    // Elided to the button's maximum width less 16, with the fixed hint as tooltip.
    setElidedText(portButton_, qs(caption), portButton_->maximumWidth() - 16, kPortButtonHint);
}

void MainWindow::setModelListIndex(int index) {
    // The +1 skips the prompt row, so -1 selects the prompt.
    modelList_->setCurrentIndex(index + 1);
}
int MainWindow::modelListIndex() const {
    // Gives -1 for the prompt; with an empty list currentIndex() is -1, so this gives -2.
    return modelList_->currentIndex() - 1;
}

void MainWindow::setModelList(const std::vector<Text>& names) {
    modelList_->clear();
    // The prompt always comes first, which is the offset setModelListIndex and the activated
    // handler rely on.
    modelList_->addItem(QStringLiteral("ﾓﾃﾞﾙ名を選んで下さい。"));
    for (const Text& n : names)
        modelList_->addItem(qs(n));
}

void MainWindow::setCaption(const Text& caption) {
    setWindowTitle(qs(caption));
}

void MainWindow::showCaution() {
    // Does nothing while onShowCaution is unset.
    if (onShowCaution) onShowCaution();
}

void MainWindow::setActivePage(MainPage page) {
    // A different index emits currentChanged, so the page-change actions run.
    pages_->setCurrentIndex(static_cast<int>(page));
}

MainPage MainWindow::activePage() const {
    return static_cast<MainPage>(pages_->currentIndex());
}

SamplesSubPage MainWindow::samplesSubPage() const {
    return static_cast<SamplesSubPage>(samplesTabs_->currentIndex());
}

AirSubPage MainWindow::airSubPage() const {
    return static_cast<AirSubPage>(airTabs_->currentIndex());
}

void MainWindow::setWindowWidth(int width) {
    // Height is kept; Qt clamps the width to the 408 to 1024 range set in the constructor.
    resize(width, height());
}

void MainWindow::setContextMenu(ContextMenu menu) {
    menu_ = menu;
    // A page's pop-up menu keys work only while that menu is the window's: the graphs use
    // some of the terminal's keys (F7).
    for (QAction* a : terminalMenu_->actions())
        a->setShortcutContext(menu == ContextMenu::Terminal ? Qt::WindowShortcut
                                                            : Qt::WidgetShortcut);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    showContextMenu(event->globalPos());
}

void MainWindow::showContextMenu(const QPoint& globalPos) {
    // No menu while the pages are hidden. The bulletin and file transfer menus show nothing here,
    // and the graph menu only once graphMenu_ is set.
    if (!pages_->isVisible()) return;
    if (menu_ == ContextMenu::Terminal) {
        terminalMenu_->exec(globalPos);
    } else if (menu_ == ContextMenu::Graphs && graphMenu_) {
        graphMenu_->exec(globalPos);
    }
}

void MainWindow::installTitleControls(QWidget* row) {
    // Starts hidden; pageChanged shows it only on the air monitor.
    row->setVisible(false);
    topRows_->addWidget(row);
    controls_[Control::TitleEditControls] = row;
}

void MainWindow::installTopPanelWidget(QWidget* widget) {
    // The last item in row 2 is the Hex button, so the widget goes between the stretch and that
    // button.
    topRow2_->insertWidget(topRow2_->count() - 1, widget);
}

void MainWindow::resetMeasuringStation() {
    // These three forward to air_ and do nothing while a callback is unset.
    if (air_.resetMeasuringStation) air_.resetMeasuringStation();
}

void MainWindow::setTimeDomainChannel(const Text& channel) {
    if (air_.setTimeDomainChannel) air_.setTimeDomainChannel(channel);
}

void MainWindow::setThreshold(AirSubPage page, int dbm) {
    if (air_.setThreshold) air_.setThreshold(page, dbm);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // windowClosing runs only for a close that did not come from the menu's close item. The close
    // is always accepted.
    if (!quitting_ && actions_.windowClosing) actions_.windowClosing();
    event->accept();
}

}  // namespace zq2
