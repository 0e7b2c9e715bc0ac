/*
 * Runs the editor's main window: menus, tool bar and docks turn clicks into changes of the current
 * document, into dialogs, previews and deliveries. The constructor only builds the controls; the
 * first show docks the other windows, then applies language and settings and reopens the last
 * project. Commands fetch the current screen or play list when they run, and the other windows are
 * global pointers tested for null before use. Closing either stops a running compile or saves the
 * project.
 */
#include "mainwindow/tform1.h"

#include "cluster/ui/tform19.h"
#include "cluster/ui/tform8.h"
#include "compiler/application_sources.h"
#include "link/dialogs/tform10.h"
#include "link/dialogs/tform12.h"
#include "link/dialogs/tform13.h"
#include "link/dialogs/tform14.h"
#include "link/dialogs/tform16.h"
#include "link/dialogs/tform18.h"
#include "link/dialogs/tform9.h"
#include "link/protocol/controller_frame.h"
#include "link/protocol/scan_parameter_files.h"
#include "mainwindow/compile_run.h"
#include "mainwindow/tform11.h"
#include "mainwindow/tform17.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tform5.h"
#include "mainwindow/tform6.h"
#include "mainwindow/tool_icons.h"
#include "model/config_file.h"
#include "model/controller_table.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/loading_guard.h"
#include "platform/bounded_file.h"
#include "platform/font_configuration_preload.h"
#include "platform/ini_file.h"
#include "platform/interface_language.h"
#include "platform/language_list.h"
#include "platform/left_control_key.h"
#include "platform/log_sink.h"
#include "platform/picture.h"
#include "platform/program_folder.h"
#include "platform/translation.h"
#include "project/project_load_observer.h"
#include "project/unnamed_project_path.h"
#include "regions/panel/tform3.h"
#include "regions/render/file_state_notice.h"
#include "regions/render/image_text_renderer.h"
#include "regions/render/media_item_file.h"
#include "widgets/file_dialog.h"
#include "widgets/input_box.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>

TForm1* Form1 = nullptr;

namespace {

constexpr int dock_default_size = 500;

// The Language menu item's property that holds its language's locale name.
constexpr char locale_property[] = "locale";

// The most sizes taken from the application's icon file.
constexpr int icon_sizes = 16;

// Lists the packed programs of a road in its dialog; the dialog, or null when it is missing.
QDialog* listInRoadDialog(DeliveryRoad road, const QList<PackedProgram>& programs) {
    // The list is handed over even when it is empty, so the dialog is told of a stopped road too.
    switch (road) {
    case DeliveryRoad::send:
        if (Form9)
            Form9->listPackedPrograms(programs);
        return Form9;
    case DeliveryRoad::usb:
        if (Form13)
            Form13->listPackedPrograms(programs);
        return Form13;
    case DeliveryRoad::cluster:
        if (Form8)
            Form8->listPackedPrograms(programs);
        return Form8;
    }
    return nullptr;
}

// The names the adds of a project read gave its regions, one list per program: the tree
// shows them, while the records take the names the file gives.  The pictures of the first
// program, shown once the read is over, begin decoding as soon as their regions are read.
class RegionNodeNames : public project_load_observer {
public:
    // One list is added per program, so the size of names is also the number of programs begun so
    // far.
    void programAdded(program_struct&) override { names.append(QStringList()); }
    bool regionAdded(window_struct& region) override {
        // The name is copied at the add, before the file's own name can take its place in the
        // record. A region that comes before any program is not noted.
        if (!names.isEmpty())
            names.last().append(fixed_text(region.name));
        return true;
    }
    void regionRead(window_struct& region) override {
        // A size of 1 means that the first program is still being read. Regions of later programs
        // are not prepared ahead.
        if (names.size() == 1 && region.kind == kind_image_text)
            prepare_image_text_region(region);
    }

    QList<QStringList> names;
};

QAction* addItem(QMenu* menu, const QString& caption, QObject* receiver,
                 void (TForm1::*handler)()) {
    QAction* item = menu->addAction(caption);
    // The receiver must be a TForm1, as the static cast does not check it. A null handler gives an
    // item without a command.
    if (handler)
        QObject::connect(item, &QAction::triggered, static_cast<TForm1*>(receiver), handler);
    return item;
}

} // namespace

// The order of the build steps counts. The tool bar needs the preview menu and the two icon size
// items from buildMenus, and buildDocks connects the log item that was made there. The canvas
// exists before the docks are built around it.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    resize(1239, 795);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);

    // N6Click later asks whether this key is held.
    LeftControlKey::install();
    buildMenus();
    buildToolBar();
    // The status bar is the first control to measure a text: the font configuration, loading
    // since the program started, must be there.
    font_configuration_preload::wait();
    stat1_panel0 = plain_label(this);
    stat1_panel0->setFixedWidth(165);
    stat1_panel1 = plain_label(this);
    stat1_panel1->setMinimumWidth(120);
    statusBar()->addWidget(stat1_panel0);
    statusBar()->addWidget(stat1_panel1, 1);

    scrlbx_display = new QScrollArea(this);
    scrlbx_display->setObjectName(QStringLiteral("scrlbx_display"));
    scrlbx_display->setWidgetResizable(true);
    pnl_canvas = new QWidget;
    pnl_canvas->setAutoFillBackground(true);
    QPalette palette = pnl_canvas->palette();
    palette.setColor(QPalette::Window, QColor(180, 180, 180));
    pnl_canvas->setPalette(palette);
    // Mouse presses and size changes of the canvas arrive in eventFilter through this.
    pnl_canvas->installEventFilter(this);
    scrlbx_display->setWidget(pnl_canvas);
    setCentralWidget(scrlbx_display);
    buildDocks();

    // Creation: application icon, title, temporary folder.
    QIcon icon;
    for (const QImage& size :
         picture::decodeImages(program_folder::file(QStringLiteral("Icon.ico")), icon_sizes))
        icon.addPixmap(QPixmap::fromImage(size));
    // When the icon file gives no picture, the application keeps the icon it had.
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    const QString title = read_title();
    // Message boxes take their caption from this name, so it is set before the first box can
    // appear.
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    // Preview and delivery compiles are both given this folder; it is made below if it is missing.
    FTempDir = program_folder::file(QStringLiteral("tmp/"));
    FPlayer = std::make_unique<ProcessPlayerLauncher>();
    QDir().mkpath(FTempDir);
}

void TForm1::setPlayerLauncher(std::unique_ptr<PlayerLauncher> launcher) {
    // A null launcher brings back the real one, so the play and stop commands can use FPlayer
    // without a test. The launcher held before is destroyed here.
    FPlayer = launcher ? std::move(launcher) : std::make_unique<ProcessPlayerLauncher>();
}

TForm1::~TForm1() {
    // The global pointer is cleared only while it still names this window's file. Otherwise it
    // would point at a destroyed object, or a file set by someone else would be lost.
    if (translation::languageFile() == FLangFile.get())
        translation::setLanguageFile(nullptr);
}

int TForm1::dockRestoreSize(int tag) {
    // Sizes from 2 to 499 are kept and all others become 500: a window 320 wide gets 320, while
    // one 640 wide gets 500, as does a tag of 0 or 1.
    return tag >= 2 && tag <= 499 ? tag : dock_default_size;
}

bool TForm1::isScreenParameterCode(const QString& code) {
    // The codes are compared as text, so a blank or a leading zero makes the input fail.
    return code == QStringLiteral("274") || code == QStringLiteral("739");
}

void TForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    N1 = bar->addMenu(QStringLiteral("文件&"));
    N7 = addItem(N1, QStringLiteral("新建节目文件&"), this, &TForm1::sbtn_newClick);
    N8 = addItem(N1, QStringLiteral("打开节目文件&"), this, &TForm1::sbtn_openClick);
    N9 = addItem(N1, QStringLiteral("节目文件另存&"), this, &TForm1::sbtn_saveClick);
    N1->addSeparator();
    N4 = addItem(N1, QStringLiteral("退出&"), this, &TForm1::N4Click);

    N2 = bar->addMenu(QStringLiteral("设置&"));
    N6 = addItem(N2, QStringLiteral("设置屏参&"), this, &TForm1::N6Click);
    N16 = addItem(N2, QStringLiteral("查找显示屏&"), this, &TForm1::N16Click);
    N2->addSeparator();
    N12 = addItem(N2, QStringLiteral("亮度调整&"), this, &TForm1::N12Click);
    N14 = addItem(N2, QStringLiteral("校正时间&"), this, &TForm1::N14Click);
    N2->addSeparator();
    N19 = N2->addMenu(QStringLiteral("播放控制&"));
    // The control code travels in the item's data and N21Click reads it from the item that was
    // clicked, so one handler serves the whole submenu. A new control needs only another line
    // here, provided is_play_control_code accepts its code.
    auto playItem = [this](const QString& caption, play_control_code code) {
        QAction* item = addItem(N19, caption, this, &TForm1::N21Click);
        item->setData(int(code));
        return item;
    };
    N21 = playItem(QStringLiteral("暂停播放&"), play_control_code::pause);
    N23 = playItem(QStringLiteral("继续播放&"), play_control_code::resume);
    N22 = playItem(QStringLiteral("下一节目&"), play_control_code::next_program);
    N24 = playItem(QStringLiteral("进入自测&"), play_control_code::enter_self_test);
    N25 = playItem(QStringLiteral("退出自测&"), play_control_code::leave_self_test);
    N19->addSeparator();
    // This sends the same code as N23: switching the screen on is the resume command under another
    // caption.
    N28 = playItem(QStringLiteral("开屏&"), play_control_code::resume);
    N29 = playItem(QStringLiteral("关屏&"), play_control_code::screen_off);
    N19->addSeparator();
    N26 = playItem(QStringLiteral("复位控制器&"), play_control_code::reset);
    N2->addSeparator();
    N45 = addItem(N2, QStringLiteral("定时开关&"), this, &TForm1::N45Click);

    N31 = bar->addMenu(QStringLiteral("编辑&"));
    N32 = addItem(N31, QStringLiteral("添加节目&"), this, &TForm1::sbtn_programClick);
    N31->addSeparator();
    N34 = addItem(N31, QStringLiteral("添加字幕区域&"), this, &TForm1::sbtn_singleClick);
    N35 = addItem(N31, QStringLiteral("添加图文区域&"), this, &TForm1::sbtn_imageClick);
    N36 = addItem(N31, QStringLiteral("添加时间区域&"), this, &TForm1::sbtn_clockClick);
    N37 = addItem(N31, QStringLiteral("添加表盘区域&"), this, &TForm1::sbtn_analogClick);
    N38 = addItem(N31, QStringLiteral("添加计时区域&"), this, &TForm1::sbtn_timerClick);
    N39 = addItem(N31, QStringLiteral("添加传感器区域&"), this, &TForm1::sbtn_sensorClick);
    N40 = addItem(N31, QStringLiteral("添加万能区域&"), this, &TForm1::sbtn_multifunctionClick);
    N46 = addItem(N31, QStringLiteral("添加动态字库区域&"), this, &TForm1::N46Click);
    N47 = addItem(N31, QStringLiteral("添加动态绘图区域&"), this, &TForm1::N47Click);
    N31->addSeparator();
    N42 = addItem(N31, QStringLiteral("删除&"), this, &TForm1::sbtn_delClick);
    // These three begin disabled, and setRegionCommandsEnabled decides later whether they are
    // offered.
    for (QAction* item : {N38, N39, N40})
        item->setEnabled(false);
    N32->setIcon(tool_icons::icon(tool_icons::program));
    N34->setIcon(tool_icons::icon(tool_icons::subtitle));
    N35->setIcon(tool_icons::icon(tool_icons::image_text));
    N36->setIcon(tool_icons::icon(tool_icons::time));
    N37->setIcon(tool_icons::icon(tool_icons::dial));
    N42->setIcon(tool_icons::icon(tool_icons::remove));

    N17 = bar->addMenu(QStringLiteral("视图&"));
    N43 = addItem(N17, QStringLiteral("大图标&"), this, &TForm1::N43Click);
    // The two size items form a pair without an action group: setIconSize ticks one and unticks
    // the other. Changing a tick anywhere else could leave both or neither set.
    N44 = addItem(N17, QStringLiteral("小图标&"), this, &TForm1::N44Click);
    N43->setCheckable(true);
    N44->setCheckable(true);
    N44->setChecked(true);
    N17->addSeparator();
    // The item gets its action in buildDocks, because the panel it opens does not exist yet.
    act_log = N17->addAction(QStringLiteral("提示信息"));

    // This menu stays empty until buildLanguageMenu fills it at the first show.
    N15 = bar->addMenu(QStringLiteral("语言&"));
    N3 = bar->addMenu(QStringLiteral("帮助&"));
    N11 = addItem(N3, QStringLiteral("关于&"), this, &TForm1::N11Click);

    pm_play = new QMenu(this);
    // The tag counts quarter turns: tag 3 stands for 3 * 90 = 270 degrees. N5Click saves it as the
    // preview mode, and the preview passes it on to the player's arguments.
    auto previewItem = [this](const QString& caption, int tag) {
        QAction* item = addItem(pm_play, caption, this, &TForm1::N5Click);
        item->setData(tag);
        item->setCheckable(true);
        return item;
    };
    N5 = previewItem(QStringLiteral("正常预览&"), 0);
    N901 = previewItem(QStringLiteral("旋转90度预览& "), 1);
    N1801 = previewItem(QStringLiteral("旋转180度预览& "), 2);
    N2701 = previewItem(QStringLiteral("旋转270度预览& "), 3);
    N5->setChecked(true);
}

QToolButton* TForm1::addToolButton(const QString& name, const QString& caption, int picture,
                                   void (TForm1::*handler)()) {
    // The tool bar is the parent from the start, so setIconSize finds the button among its
    // children.
    auto* button = new QToolButton(tlb_main);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(tool_icons::icon(picture));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumSize(65, 30);
    connect(button, &QToolButton::clicked, this, handler);
    tlb_main->addWidget(button);
    return button;
}

void TForm1::buildToolBar() {
    tlb_main = addToolBar(QStringLiteral("tlb_main"));
    tlb_main->setObjectName(QStringLiteral("tlb_main"));
    tlb_main->setMovable(false);
    btn_new = addToolButton(QStringLiteral("btn_new"), QStringLiteral("新建"),
                            tool_icons::new_project, &TForm1::sbtn_newClick);
    btn_open = addToolButton(QStringLiteral("btn_open"), QStringLiteral("打开"), tool_icons::open,
                             &TForm1::sbtn_openClick);
    btn_save_as = addToolButton(QStringLiteral("btn_save_as"), QStringLiteral("另存"),
                                tool_icons::save, &TForm1::sbtn_saveClick);
    tlb_main->addSeparator();
    btn_program = addToolButton(QStringLiteral("btn_program"), QStringLiteral("节目"),
                                tool_icons::program, &TForm1::sbtn_programClick);
    btn_single = addToolButton(QStringLiteral("btn_single"), QStringLiteral("字幕"),
                               tool_icons::subtitle, &TForm1::sbtn_singleClick);
    btn_image = addToolButton(QStringLiteral("btn_image"), QStringLiteral("图文"),
                              tool_icons::image_text, &TForm1::sbtn_imageClick);
    btn_clock = addToolButton(QStringLiteral("btn_clock"), QStringLiteral("时间"), tool_icons::time,
                              &TForm1::sbtn_clockClick);
    btn_dial = addToolButton(QStringLiteral("btn_dial"), QStringLiteral("表盘"), tool_icons::dial,
                             &TForm1::sbtn_analogClick);
    btn_timer = addToolButton(QStringLiteral("btn_timer"), QStringLiteral("计时"),
                              tool_icons::timer, &TForm1::sbtn_timerClick);
    btn_festival = addToolButton(QStringLiteral("btn_festival"), QStringLiteral("节日"),
                                 tool_icons::festival, &TForm1::btn_festivalClick);
    // A tool bar shows or hides a button through its action.
    tlb_main->actions().constLast()->setVisible(false);
    btn_delete = addToolButton(QStringLiteral("btn_delete"), QStringLiteral("删除"),
                               tool_icons::remove, &TForm1::sbtn_delClick);
    tlb_main->addSeparator();
    btn_search = addToolButton(QStringLiteral("btn_search"), QStringLiteral("搜索"),
                               tool_icons::search, &TForm1::sbtn_searchClick);
    btn_light = addToolButton(QStringLiteral("btn_light"), QStringLiteral("调亮"),
                              tool_icons::brightness, &TForm1::sbtn_lightClick);
    btn_preview = addToolButton(QStringLiteral("btn_preview"), QStringLiteral("预览"),
                                tool_icons::preview, &TForm1::sbtn_playClick);
    // The menu must have been built by now. With the popup mode below, a click on the button
    // itself previews at once and only the arrow opens the menu.
    btn_preview->setMenu(pm_play);
    btn_preview->setPopupMode(QToolButton::MenuButtonPopup);
    btn_stop = addToolButton(QStringLiteral("btn_stop"), QStringLiteral("停止"), tool_icons::stop,
                             &TForm1::sbtn_stopClick);
    btn_send = addToolButton(QStringLiteral("btn_send"), QStringLiteral("发送"), tool_icons::send,
                             &TForm1::sbtn_sendClick);
    btn_usb = addToolButton(QStringLiteral("btn_usb"), QStringLiteral("USB"), tool_icons::usb,
                            &TForm1::sbtn_usbClick);
    btn_3gprs = addToolButton(QStringLiteral("btn_3gprs"), QStringLiteral("3GPRS"),
                              tool_icons::cluster, &TForm1::btn_3gprsClick);
    // Done last, as it walks over the buttons that exist at this moment; one added later would
    // keep its own icon size.
    setIconSize(false);
}

void TForm1::buildDocks() {
    auto makeDock = [this](const QString& name, const QString& title) {
        auto* dock = new QDockWidget(title, this);
        dock->setObjectName(name);
        // Without the closable feature a panel has no close button, so the screen list and the
        // attributes cannot be closed away.
        dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        return dock;
    };
    pnl_left = makeDock(QStringLiteral("pnl_left"), QStringLiteral("显示屏列表"));
    pnl_left->setMinimumWidth(min_left_panel_width);
    pnl_bottom = makeDock(QStringLiteral("pnl_bottom"), QStringLiteral("属性"));
    pnl_right = makeDock(QStringLiteral("pnl_right"), QStringLiteral("提示信息"));
    // This panel may be closed, since the log item in the view menu brings it back.
    pnl_right->setFeatures(pnl_right->features() | QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::RightDockWidgetArea, pnl_right);
    pnl_right->hide();
    // Showing alone is not enough when the panel is stacked behind another one in the same area,
    // so it is raised as well.
    connect(act_log, &QAction::triggered, this, [this] {
        pnl_right->show();
        pnl_right->raise();
    });
}

void TForm1::setIconSize(bool large) {
    const int size = large ? large_icon_size : small_icon_size;
    for (QToolButton* button : tlb_main->findChildren<QToolButton*>())
        button->setIconSize(QSize(size, size));
    tlb_main->setIconSize(QSize(size, size));
    // Setting a tick from code does not emit triggered, so N43Click and N44Click do not run again
    // and no setting is written.
    N43->setChecked(large);
    N44->setChecked(!large);
}

// Docks a window into its panel once: the panel takes its size back from `tag` and then
// refuses further docking, so a window dragged out cannot be docked back.
void TForm1::dockInto(QDockWidget* panel, QWidget* window, int tag, Qt::Orientation orientation) {
    // A docked window belongs to the panel from here on. Any panel other than the left one goes to
    // the bottom area.
    panel->setWidget(window);
    const Qt::DockWidgetArea area =
        panel == pnl_left ? Qt::LeftDockWidgetArea : Qt::BottomDockWidgetArea;
    // The panel has to be in the layout before resizeDocks can size it. The allowed areas are
    // taken away last, after the panel has found its place.
    addDockWidget(area, panel);
    resizeDocks({panel}, {dockRestoreSize(tag)}, orientation);
    panel->setAllowedAreas(Qt::NoDockWidgetArea);
    panel->show();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show event comes again whenever the window was hidden and is shown anew, while the start
    // must run only once.
    if (FShown)
        return;
    // Set before the call, because FormShow may open message boxes whose event loops could bring
    // in another show event. FormCloseQuery also reads this flag to know that the editor started.
    FShown = true;
    FormShow();
}

// The steps depend on each other. The controller table is checked before anything is docked, the
// windows are in place before the language gives them their words, and the settings come after the
// language. That way a project reopened by the settings finds the tree and the canvas ready, and
// its messages appear in the chosen language.
void TForm1::FormShow() {
    ensure_media_root();
    // A table that is there but cannot be read would leave the editor without controllers
    // (or take a pipe for a missing file): the user is told which file and why.
    const QString unreadableTable = led_ctl_refusal();
    if (!unreadableTable.isEmpty() || !led_ctl_exists()) {
        // FormCloseQuery reads this flag and then neither saves a project nor changes the
        // remembered one.
        FControllerTableMissing = true;
        message_box::inform(
            this, !unreadableTable.isEmpty()
                      ? unreadableTable
                      : QStringLiteral("找不到 %1  ,请重新安装!").arg(QStringLiteral("led.ctl")));
        // The close is queued because the window is still inside its show event; it runs once
        // control is back in the event loop.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    img1 = QImage(1, 1, QImage::Format_RGB888);
    img1.fill(Qt::black);
    img2 = QImage(1, 1, QImage::Format_RGB888);
    // Without a window manager to honour the maximised state the window still takes the
    // screen's working area, not its design size, which may not fit the screen.
    if (QScreen* shownOn = screen())
        setGeometry(shownOn->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);

    if (Form2) {
        // The width is read before docking, since the dock layout gives the window a new size. The
        // height of Form3 is taken in the same way.
        pnl_left_Tag = Form2->width();
        dockInto(pnl_left, Form2, pnl_left_Tag, Qt::Horizontal);
        Form2->show();
    }
    if (Form3) {
        pnl_bottom_Tag = Form3->height();
        dockInto(pnl_bottom, Form3, pnl_bottom_Tag, Qt::Vertical);
    }
    statusBar()->show();
    if (Form5)
        pnl_right->setWidget(Form5);
    pnl_right->hide();
    if (Form3)
        Form3->show();

    play_list_struct* list = current_play_list();
    if (Form3 && list)
        Form3->showGeometry({0, 0, list->card.width, list->card.height});
    if (Form4 && list) {
        // Giving a widget a new parent hides it, so it needs the show call below. It takes the
        // size of the controller's screen first, and FormResize runs once it stands in the canvas.
        Form4->setParent(pnl_canvas);
        Form4->resize(list->card.width, list->card.height);
        Form4->show();
        Form4->FormResize();
    }
    FLangFile.reset();
    translation::setLanguageFile(nullptr);
    buildLanguageMenu();
    // The scan files are listed without their order when it cannot be read: said here, once,
    // where the user sees it, rather than in the log alone.
    if (const bounded_file::outcome order =
            scan_parameter_files::order_file(program_folder::file(QStringLiteral("zx")));
        !order.ok() && !order.missing())
        tell_untold_file_state(order.path, order.message());
    // This works on the items of the language menu, so the menu has to be filled first.
    applySavedLanguage();
    handOutSettings();
    if (Form17) {
        // Qt::Tool includes the bit that makes a widget a window of its own. With it cleared,
        // Form17 becomes a child inside the main window.
        Form17->setParent(this, Form17->windowFlags() & ~Qt::Tool);
        Form17->hide();
    }
}

void TForm1::buildLanguageMenu() {
    // Items of an earlier build go first, so that a second call does not list the languages twice.
    N15->clear();
    // A list or language file that is there but cannot be read is passed over as if missing:
    // the user is told which and why, once.
    QList<bounded_file::outcome> refused;
    const QList<language_entry> languages = language_list::read(&refused);
    for (const bounded_file::outcome& file : std::as_const(refused))
        tell_untold_file_state(file.path, file.message());
    for (const language_entry& language : languages) {
        QAction* item = N15->addAction(language.name);
        // LanguageItemClick takes the file's path from the data. The locale name travels in a
        // property beside it, as an action has just one data value.
        item->setData(language.path);
        item->setStatusTip(language.path);
        item->setProperty(locale_property, language.locale);
        connect(item, &QAction::triggered, this, &TForm1::LanguageItemClick);
    }
}

QList<QAction*> TForm1::languageItems() const {
    return N15->actions();
}

void TForm1::applySavedLanguage() {
    const QList<QAction*> items = languageItems();
    QList<language_entry> languages;
    // The list is made from the menu items in their own order, so the index found in it is also
    // the item's index.
    for (QAction* item : items)
        languages.append({item->text(), item->data().toString(), QString()});
    const int index = language_list::indexOf(languages, read_language());
    // Triggering the item takes the same road as a click, with the same checks and messages. With
    // no saved match the index is negative and the built-in captions stay.
    if (index >= 0)
        items[index]->trigger();
}

void TForm1::handOutSettings() {
    // The settings are read once, before a project is opened, so all windows are served from the
    // same reading.
    const app_settings settings = read_settings();
    if (Form19)
        Form19->setServerSettings(settings.server_ip, settings.server_port, settings.server_name,
                                  settings.server_password);
    // Only the remembered mode and its tick are restored. Unlike a choice in the menu, this starts
    // no preview.
    pm_play_Tag = settings.preview_mode;
    setIconSize(settings.large_icons);
    if (Form9)
        Form9->setDeliveryOptions(settings.auto_clear, settings.auto_close);
    for (QAction* item : pm_play->actions())
        item->setChecked(item->data().toInt() == pm_play_Tag);
    // Whatever stands at the path is given to the reader, which refuses what is no project
    // file (a folder, a pipe, a device, a file far too large) and says why.
    if (const QFileInfo last(settings.last_prj); !settings.last_prj.isEmpty() && last.exists()) {
        OpenProjectFile(settings.last_prj);
    } else if (Form13) {
        Form13->tickParameterFiles();
    }
}

// Qt captions a dock's title-bar buttons (their accessible names, in Qt's own translation)
// only when the dock's style or features change: on a change of language the docks are
// told their style changed, so that the buttons take the new language's words.
void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        for (QDockWidget* dock : {pnl_left, pnl_bottom, pnl_right}) {
            QEvent restyled(QEvent::StyleChange);
            // The docks may still be null, because a language change can reach the window before
            // buildDocks has run. The event can live on the stack, since sendEvent delivers it
            // before returning.
            if (dock)
                QCoreApplication::sendEvent(dock, &restyled);
        }
    }
    // The base class gets the change too, whatever the docks did with it.
    QMainWindow::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closed while a road compiles: the compile stops, and the window closes once it is over.
    if (CompileRun* run = CompileRun::current()) {
        // The end of the compile closes the window again through a timer, and that later close
        // event takes the saving path below.
        run->requestClose();
        event->ignore();
        return;
    }
    // Saving comes before the event is accepted, while the document and the windows are still
    // there.
    FormCloseQuery();
    event->accept();
}

void TForm1::FormCloseQuery() {
    // Without the controller table the editor never started: nothing to save or remember.
    if (!FControllerTableMissing && FShown) {
        play_list_struct* list = current_play_list();
        if (list) {
            // The path is empty for a project that was never saved and for one that was read with
            // parts left out. Such a project gets a fresh name here, so the file it was read from
            // stays as it is.
            if (list->card.project_path.isEmpty()) {
                const QString path = unnamed_project_path();
                if (path.isEmpty())
                    message_box::inform(
                        this, translation::text(
                                  QStringLiteral("Message"), QStringLiteral("ProjectNotNamed"),
                                  QStringLiteral("The program file could not be given a name; the "
                                                 "program was not saved!"),
                                  QStringLiteral("无法为节目文件命名, 节目未保存!")));
                // If no name could be made, the path stays empty and the save below is skipped, so
                // the remembered project is not changed.
                list->card.project_path = path;
            }
            // The last project names only a file that was written.
            if (!list->card.project_path.isEmpty() && SaveProjectXml(list->card.project_path))
                write_setting(config_key::last_prj, list->card.project_path);
        }
    }
    // The global pointer is cleared before the file object goes, so no text lookup can reach a
    // destroyed file.
    translation::setLanguageFile(nullptr);
    FLangFile.reset();
}

bool TForm1::SaveProjectXml(const QString& path) {
    // A subtitle being edited goes to its file before the project names it.
    if (Form3)
        Form3->redt_singleExit();
    QString error;
    // Without a connected writer the call is left out and the result is false with an empty error,
    // for which a text is supplied below.
    const bool saved = FProjectFiles.save && FProjectFiles.save(path, &error);
    if (!saved) {
        if (error.isEmpty())
            error = translation::text(QStringLiteral("Message"), QStringLiteral("NoProjectWriter"),
                                      QStringLiteral("there is no program file writer"),
                                      QStringLiteral("没有可用的节目文件写入程序"));
        message_box::inform(
            this, translation::text(QStringLiteral("Message"), QStringLiteral("ProjectNotSaved"),
                                    QStringLiteral("The program file could not be saved: %1"),
                                    QStringLiteral("保存节目文件失败: %1"))
                          .arg(path) +
                      QLatin1Char('\n') + error);
        return false;
    }
    // The path changes only after a successful write. A failed save under another name therefore
    // leaves the project tied to its earlier file.
    if (play_list_struct* list = current_play_list())
        list->card.project_path = path;
    return true;
}

void TForm1::OpenProjectFile(const QString& path) {
    // The guard marks FLoadingProject, which readingProject tests, for as long as this method
    // runs. Being a local object, it ends on the early return as well.
    const LoadingGuard reading(FLoadingProject);
    // The load hook expects an emptied document, since it adds programs and regions to what is
    // there.
    sbtn_newClick();
    RegionNodeNames nodeNames;
    const project_load_result outcome =
        FProjectFiles.load ? FProjectFiles.load(path, &nodeNames) : project_load_result{};
    switch (outcome.status) {
    case project_load_status::loaded:
        // A project read with refusals (parts or values the model cannot hold left out) is
        // not the file's: closing must not save it over the file, so it keeps no path.
        if (play_list_struct* list = current_play_list())
            list->card.project_path = outcome.dropped ? QString() : path;
        // The tree is built once, from the finished document, with the node names collected during
        // the read.
        if (Form2)
            Form2->RebuildFromDocument(nodeNames.names);
        break;
    case project_load_status::not_a_project:
        // The document is emptied here as well, yet the method goes on, so the screen node of the
        // empty document is selected. The refusals below leave at once.
        sbtn_newClick();
        break;
    case project_load_status::unreadable:
    case project_load_status::wrong_version:
    case project_load_status::bad_content:
        // The reader has told the user why.  Whatever it had added goes: a half-read
        // project must never be saved over its file.
        sbtn_newClick();
        return;
    }
    if (Form2) {
        // Each node is shown once: selecting it runs the tree's selection handler.
        QTreeWidgetItem* screen = Form2->screenNode();
        // The screen comes first and its first program second, so a project with programs ends
        // with the first one selected.
        Form2->selectAndShowNode(screen);
        if (screen && screen->childCount() > 0)
            Form2->selectAndShowNode(screen->child(0));
    }
    // Items whose files cannot be read are reported last, when the project already stands in the
    // windows. An emptied document has none to report.
    if (play_list_struct* list = current_play_list())
        media_item_file::tell_unreadable_items(*list);
}

bool TForm1::readingProject() const {
    return FLoadingProject == loading_mark;
}

bool TForm1::ShowInputBox(const QString& caption, const QString& prompt, quint8 flags,
                          QString& value) {
    return input_box::ask(caption, prompt, flags, value, FLangFileName);
}

void TForm1::ShowPasswordWrong() {
    QString text = QStringLiteral("密码错误!");
    // The stored name alone does not show that there is a file: it is empty until a language is
    // chosen, and LanguageItemClick stores it before its checks. With a file that lacks the key,
    // the English text is shown.
    if (!FLangFileName.isEmpty() && QFileInfo(FLangFileName).isFile())
        text = IniFile(FLangFileName)
                   .readString(QStringLiteral("Message"), QStringLiteral("PasswordWrong"),
                               QStringLiteral("Password Wrong!"));
    message_box::inform(this, text);
}

// --- File commands -------------------------------------------------------------------

void TForm1::sbtn_newClick() {
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    // Kept before clearing, because the count no longer tells afterwards. With no programs there
    // is nothing for the tree or the canvas to undo, and only the document is cleared.
    const bool hadPrograms = list->program_count > 0;
    if (hadPrograms && Form4)
        Form4->RebindRegionBoxes(true);
    // The canvas was told just before this, while the programs that its boxes belong to were still
    // there; the tree follows after it.
    clear_project(current_screen());
    if (hadPrograms && Form2)
        Form2->resetToScreenNode();
    // The canvas keeps no border of the programs gone.
    if (hadPrograms && Form4)
        Form4->redrawProgramBorder();
}

void TForm1::sbtn_openClick() {
    const QString path =
        file_dialog::openFileName(this, QString(), QString(), QStringLiteral("*.led"));
    // A cancelled dialog gives an empty path, and the open document is left alone.
    if (!path.isEmpty())
        OpenProjectFile(path);
}

void TForm1::sbtn_saveClick() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("*.led"));
    // A name typed without an ending gets this one: "shop" is saved as "shop.led".
    dialog.setDefaultSuffix(QStringLiteral("led"));
    // The dialog then accepts the name of an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    file_dialog::dateInInterfaceLocale(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveProjectXml(dialog.selectedFiles().constFirst());
}

void TForm1::N4Click() {
    // Leaving through the menu raises the same close event as the window's own button, so saving
    // and a running compile are handled alike.
    close();
}

// --- Document commands ---------------------------------------------------------------

void TForm1::sbtn_programClick() {
    screen_struct* screen = current_screen();
    if (!screen || !screen->play_list || !Form2)
        return;
    // With nothing selected, the screen node is tried; if there is still no selection, no program
    // is added.
    if (Form2->selectedLevel() < 0)
        Form2->selectScreenNode();
    if (Form2->selectedLevel() < 0)
        return;
    // The boxes are dealt with before add_program makes another program the current one.
    if (Form4)
        Form4->RebindRegionBoxes(true);
    if (!add_program(screen))
        return;
    // After a successful add the new program is the current one, so its name and index describe
    // the node to insert.
    Form2->insertProgramNode(fixed_text(screen->play_list->current_program->name),
                             screen->play_list->current_program_index);
}

// False means that no region was added, and callers then leave out their log line. The record
// comes first, then the box on the canvas and last the tree node, so a failed box has only the
// record to undo.
bool TForm1::AddRegion(int kind) {
    if (!Form2 || Form2->selectedLevel() < 0)
        return false;
    // Level 0 is the screen, 1 a program and 2 a region. A region needs a program to stand in, so
    // one is made first.
    if (Form2->selectedLevel() == 0) {
        sbtn_programClick();
        log_prompt(log_colour::blue, QStringLiteral("无节目,自动创建新节目"));
    }
    // The level is read again because inserting the program should have moved the selection. If no
    // program could be made it is still 0, and the method stops here.
    const int level = Form2->selectedLevel();
    if (level != 1 && level != 2)
        return false;
    screen_struct* screen = current_screen();
    if (!add_region(screen, kind))
        return false;
    // The add leaves the new region as the current one, which is also what delete_region takes out
    // if the box fails.
    window_struct* region = screen->play_list->current_program->current_window;
    const QString name = fixed_text(region->name);
    if (level == 1)
        log_prompt(log_colour::blue, name);
    if (!Form4 || !Form4->AttachRegionBox(screen)) {
        // A region without a box could never be seen or selected: take it out again.
        delete_region(screen);
        log_prompt(log_colour::yellow, QStringLiteral("创建窗口失败"));
        return false;
    }
    if (level == 1)
        log_prompt(log_colour::blue, name);
    Form2->insertRegionNode(name, kind);
    return true;
}

void TForm1::sbtn_singleClick() {
    if (AddRegion(kind_subtitle))
        log_prompt(log_colour::blue, QStringLiteral("单行文本窗"));
}
void TForm1::sbtn_imageClick() {
    AddRegion(kind_image_text);
}
void TForm1::sbtn_clockClick() {
    AddRegion(kind_time);
}
void TForm1::sbtn_analogClick() {
    AddRegion(kind_dial);
}
void TForm1::sbtn_timerClick() {
    AddRegion(kind_timer);
}
void TForm1::sbtn_sensorClick() {
    AddRegion(kind_sensor);
}
void TForm1::btn_festivalClick() {
    AddRegion(kind_festival);
}

void TForm1::N46Click() {
    if (AddRegion(kind_dynamic_font))
        log_prompt(log_colour::blue, QStringLiteral("动态字库区域"));
}

void TForm1::N47Click() {
    if (AddRegion(kind_dynamic_draw))
        log_prompt(log_colour::blue, QStringLiteral("动态绘图区域"));
}

void TForm1::sbtn_multifunctionClick() {
    QString code;
    // A cancelled box ends the command without a word; only a wrong code brings the message.
    if (!ShowInputBox(QStringLiteral("Password..."), QStringLiteral("PleaseEnterThePassword"), 1,
                      code))
        return;
    if (code == QStringLiteral("40527"))
        AddRegion(kind_multi_function);
    else
        ShowPasswordWrong();
}

void TForm1::sbtn_delClick() {
    if (!current_play_list() || !Form2)
        return;
    const int level = Form2->selectedLevel();
    // The screen node itself, level 0, cannot be deleted, nor is there anything to do without a
    // selection.
    if (level != 1 && level != 2)
        return;
    const QString question =
        level == 1 ? translation::text(QStringLiteral("Message"), QStringLiteral("DeleteProgram"),
                                       QStringLiteral("Continue to delete this program"),
                                       QStringLiteral("是否删除当前节目"))
                   : translation::text(QStringLiteral("Message"), QStringLiteral("DeleteRegion"),
                                       QStringLiteral("Continue to delete this region"),
                                       QStringLiteral("是否删除当前窗口"));
    const QString caption = translation::text(QStringLiteral("Message"), QStringLiteral("Prompt"),
                                              QStringLiteral("Prompt"), QStringLiteral("提示"));
    // Both parts go in through one arg call, so a node whose text contains a place marker is shown
    // unchanged in the question.
    if (!message_box::confirm(
            this, caption, QStringLiteral("%1 [ %2 ] ?").arg(question, Form2->selectedNodeText())))
        return;
    const bool deleted =
        level == 1 ? delete_program(current_screen()) : delete_region(current_screen());
    // The node goes only when the record is gone, which keeps the tree in step with the document
    // if the deletion is refused.
    if (deleted)
        Form2->removeSelectedNode();
}

// --- Setup, view, help ---------------------------------------------------------------

void TForm1::N6Click() {
    if (!Form10)
        return;
    Form10->selectFirstScanFile();
    // With the left control key held the dialog opens without asking for a code.
    if (LeftControlKey::isDown()) {
        Form10->exec();
        return;
    }
    QString code;
    if (!ShowInputBox(QStringLiteral("Password..."), QStringLiteral("PleaseEnterThePassword"), 1,
                      code))
        return;
    // The key is looked at again after the input, so holding it while the box closes counts like a
    // right code.
    if (isScreenParameterCode(code) || LeftControlKey::isDown())
        Form10->exec();
    else
        ShowPasswordWrong();
}

void TForm1::N16Click() {
    if (Form14)
        Form14->exec();
}
void TForm1::sbtn_searchClick() {
    N16Click();
}

void TForm1::N12Click() {
    if (Form12)
        Form12->exec();
}
void TForm1::sbtn_lightClick() {
    N12Click();
}

void TForm1::N14Click() {
    // Form10 does the work in its own handler, here called without running its dialog.
    if (Form10)
        Form10->sbtn_set_timeClick();
}

void TForm1::N45Click() {
    if (Form18)
        Form18->exec();
}

void TForm1::N11Click() {
    if (Form11)
        Form11->exec();
}

void TForm1::N21Click() {
    // A direct call has no sender and does nothing. A call through runMenuItem has one, since the
    // item's own signal is emitted there.
    if (auto* item = qobject_cast<QAction*>(sender()))
        SendPlayControl(quint8(item->data().toInt()));
}

void TForm1::SendPlayControl(quint8 command) {
    // The link is opened as the last test, so an unknown code or a missing Form9 never leaves a
    // port open.
    if (!is_play_control_code(command) || !Form9 || !Form9->OpenLink())
        return;
    // A failed frame still closes the link so that no port stays open behind the user's
    // back; a busy link belongs to the exchange that runs and is left to it.
    const int sent = Form9->SendFrame(controller_frames::play_control(play_control_code(command)));
    if (sent != link_result::busy)
        Form9->CloseLink();
}

void TForm1::N43Click() {
    setIconSize(true);
    // The setting is written here and not in setIconSize, which also runs while the tool bar is
    // built and when the saved settings are applied.
    write_setting(config_key::icons_size, 1);
}

void TForm1::N44Click() {
    setIconSize(false);
    write_setting(config_key::icons_size, 0);
}

// --- Preview and delivery --------------------------------------------------------------

CompileSources TForm1::compileSources() const {
    // The digit groups are fetched anew for each compile, so it works with those Form3 holds at
    // that moment. Without Form3 an empty set is used.
    return application_compile_sources(Form3 ? Form3->digitGroups() : DigitGroups{});
}

void TForm1::N5Click() {
    auto* chosen = qobject_cast<QAction*>(sender());
    if (!chosen)
        return;
    // The ticks are set for all items, because a click on the item that was already ticked has
    // just unticked it.
    for (QAction* item : pm_play->actions())
        item->setChecked(item == chosen);
    pm_play_Tag = chosen->data().toInt();
    write_setting(config_key::preview_mode, pm_play_Tag);
    // Choosing a mode also starts a preview in it, after the mode has been stored for the player's
    // arguments.
    sbtn_playClick();
}

// Compiling reads the documents from their files: a subtitle being edited is written first.
void TForm1::saveEditedSubtitle() {
    if (Form3)
        Form3->redt_singleExit();
}

void TForm1::sbtn_playClick() {
    saveEditedSubtitle();
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    std::optional<QString> programFile;
    {
        // The inner block ends the run before the player starts: its destructor hides the progress
        // window and lets the user's input through again.
        CompileRun run(*this);
        // Five programs give a total gauge of 5 + 1 = 6, starting at position 1.
        programFile = compile_preview_program(*list, FTempDir, run.drive(compileSources()),
                                              run.progress(1, 1));
    }
    // A compile that gave no program leaves the earlier player running.
    if (!programFile)
        return;
    // The earlier player is asked to quit only now that there is something new to show. The
    // launcher does not wait for it and can start the next one while it is still ending.
    sbtn_stopClick();
    FPlayer->start(program_folder::file(QStringLiteral("player")),
                   preview_player_arguments(*programFile, pm_play_Tag));
}

void TForm1::sbtn_stopClick() {
    if (FPlayer->running())
        FPlayer->stop();
}

std::optional<QList<PackedProgram>> TForm1::compileAndPackPrograms(DeliveryRoad road) {
    play_list_struct* list = current_play_list();
    if (!list)
        return std::nullopt;
    const bool send = road == DeliveryRoad::send;
    // The run covers packing as well as compiling. It ends when this method returns, before the
    // caller opens the road's dialog.
    CompileRun run(*this);
    // With four programs, sending runs the total gauge to 4 + 1 = 5 from position 1; the other
    // roads run it to 4 from position 2.
    return compile_and_pack_programs(*list, road, FTempDir, run.drive(compileSources()),
                                     run.progress(send ? 1 : 0, send ? 1 : 2));
}

// Lists the packed programs in the road's dialog and shows it; a road that stopped lists
// nothing and opens nothing.
void TForm1::showPackedPrograms(DeliveryRoad road) {
    const std::optional<QList<PackedProgram>> packed = compileAndPackPrograms(road);
    // A stopped road has no value and hands an empty list to the dialog, which is then not opened.
    // A finished road opens it whatever the length of its list.
    QDialog* dialog = listInRoadDialog(road, packed.value_or(QList<PackedProgram>()));
    if (dialog && packed)
        dialog->exec();
}

void TForm1::sbtn_sendClick() {
    saveEditedSubtitle();
    if (!Form9)
        return;
    // The button stays disabled through the compile and for as long as the dialog is open, since
    // the call below returns only after both.
    btn_send->setEnabled(false);
    showPackedPrograms(DeliveryRoad::send);
    btn_send->setEnabled(true);
}

void TForm1::sbtn_usbClick() {
    saveEditedSubtitle();
    showPackedPrograms(DeliveryRoad::usb);
}

void TForm1::btn_3gprsClick() {
    saveEditedSubtitle();
    showPackedPrograms(DeliveryRoad::cluster);
}

// --- Language ------------------------------------------------------------------------

void TForm1::LanguageItemClick() {
    auto* item = qobject_cast<QAction*>(sender());
    if (!item)
        return;
    FLangFileName = item->data().toString();
    // The file is checked at the click, because it may have changed since the menu was built.
    const bounded_file::outcome file = bounded_file::check(FLangFileName, IniFile::max_file_bytes);
    if (file.missing()) {
        message_box::inform(this, FLangFileName + QStringLiteral("不存在!"));
        return;
    }
    // There but not to be read (it became a pipe, a folder, too large since start-up): the
    // language stays as it was, and the user who chose it is told why.
    if (!file.ok()) {
        log_prompt(log_colour::red, file.message());
        message_box::inform(this, file.message());
        return;
    }
    const IniFile reading(FLangFileName);
    // The global pointer is cleared first, because the assignment below destroys the file it
    // names. Lookups in between find no language file and no dangling pointer.
    translation::setLanguageFile(nullptr);
    FLangFile = std::make_unique<IniFile>(FLangFileName);
    translation::setLanguageFile(FLangFile.get());
    interface_language::apply(
        interface_language::locale_of(true, item->property(locale_property).toString()));
    applyCaptions(reading);
    applyOtherWindowsLanguage();
    // The setting is written last, so a file refused above is not remembered. It is the item's
    // text that is stored, which applySavedLanguage looks for at the next start.
    write_setting(config_key::language, item->text());
}

// The tables are built at each call from the menus and buttons, so these must exist already. A
// text taken from the file replaces the whole caption.
void TForm1::applyCaptions(const IniFile& language) {
    struct caption {
        const char* key;
        // Null means that the key itself serves as the English text. The type is UTF-16 because
        // some captions hold a degree sign.
        const char16_t* english;
        std::function<void(const QString&)> set;
    };
    // These helpers give menus, items and buttons one kind of setter, so the loops below need not
    // know which they fill. Each setter keeps its own copy of the pointer.
    auto item = [](QAction* a) { return [a](const QString& t) { a->setText(t); }; };
    auto menu = [](QMenu* m) { return [m](const QString& t) { m->setTitle(t); }; };
    auto button = [](QToolButton* b) { return [b](const QString& t) { b->setText(t); }; };
    // The keys must match those in the language files letter for letter; a changed key silently
    // falls back to the English text.
    const caption menuCaptions[] = {
        {"File", nullptr, menu(N1)},
        {"New", nullptr, item(N7)},
        {"Open", nullptr, item(N8)},
        {"SaveAs", nullptr, item(N9)},
        {"Exit", nullptr, item(N4)},
        {"Setup", nullptr, menu(N2)},
        {"SetScreenParameters", u"Set Screen Parameters", item(N6)},
        {"SearchScreen", u"Search Screen", item(N16)},
        {"AdjustScreenBrightness", u"Adjust Screen Brightness", item(N12)},
        {"CorrectTime", u"Correct Time", item(N14)},
        {"ScreenControls", u"Screen Controls", menu(N19)},
        {"Suspend", u"Suspend&", item(N21)},
        {"Resume", u"Resume&", item(N23)},
        {"Next", u"Next Program&", item(N22)},
        {"EnterTest", u"Enter Test&", item(N24)},
        {"ExitTest", u"Exit Test&", item(N25)},
        {"TurnOn", u"Turn On&", item(N28)},
        {"TurnOff", u"Turn Off&", item(N29)},
        {"Reset", u"Reset&", item(N26)},
        {"TimerForSwitch", u"Timer for switch&", item(N45)},
        {"Edit", nullptr, menu(N31)},
        {"AddPorgram", u"Add porgram&", item(N32)},
        {"AddSubtitleRegion", u"Add subtitle region&", item(N34)},
        {"AddImage/TxtRegion", u"Add Image/Txt region&", item(N35)},
        {"AddTimeRegion", u"Add time region&", item(N36)},
        {"AddDialRegion", u"Add dial region&", item(N37)},
        {"AddTimerRegion", u"Add timer region&", item(N38)},
        {"AddSensorRegion", u"Add sensor region&", item(N39)},
        {"AddMultiFunctionRegion", u"Add multi-function region&", item(N40)},
        {"AddDyZKRegion", u"Add dynamic ZK region&", item(N46)},
        {"AddDyDrawRegion", u"Add dynamic draw region&", item(N47)},
        {"DelProgram/Region", u"Del program/region&", item(N42)},
        {"View", u"View&", menu(N17)},
        {"LargeIcons", u"Large Icons&", item(N43)},
        {"SmallIcons", u"Small Icons&", item(N44)},
        {"Language", nullptr, menu(N15)},
        {"Help", nullptr, menu(N3)},
        {"About", nullptr, item(N11)},
        {"R0Preview", u"Preview", item(N5)},
        {"R90Preview", u"Rotate 90° preview", item(N901)},
        {"R180Preview", u"Rotate 180° preview", item(N1801)},
        {"R270Preview", u"Rotate 270° preview", item(N2701)},
    };
    // The festival and 3GPRS buttons have no entry, so they keep the captions given when the tool
    // bar was built.
    const caption buttonCaptions[] = {
        {"New", nullptr, button(btn_new)},         {"Open", nullptr, button(btn_open)},
        {"SaveAs", nullptr, button(btn_save_as)},  {"Program", nullptr, button(btn_program)},
        {"Subtitle", nullptr, button(btn_single)}, {"Image/Txt", nullptr, button(btn_image)},
        {"Time", nullptr, button(btn_clock)},      {"Dial", nullptr, button(btn_dial)},
        {"Timer", nullptr, button(btn_timer)},     {"Delete", nullptr, button(btn_delete)},
        {"Serach", nullptr, button(btn_search)},   {"Brightness", nullptr, button(btn_light)},
        {"Preview", nullptr, button(btn_preview)}, {"Stop", nullptr, button(btn_stop)},
        {"Send", nullptr, button(btn_send)},       {"USB", nullptr, button(btn_usb)},
    };
    auto apply = [&language](const QString& section, const caption& c) {
        const QString key = QString::fromLatin1(c.key);
        // If the file lacks the entries, the key "File" gives "File", while "Suspend" gives
        // "Suspend&" from its own English text.
        const QString english = c.english ? QString::fromUtf16(c.english) : key;
        c.set(language.readString(section, key, english));
    };
    // The same key can stand in both sections with different words, such as "New" for the menu
    // item and for the button.
    for (const caption& c : menuCaptions)
        apply(QStringLiteral("menu"), c);
    for (const caption& c : buttonCaptions)
        apply(QStringLiteral("button"), c);
    // The number is appended to the translated word, so without an entry the node reads
    // "Screen-1".
    if (Form2)
        Form2->setScreenNodeText(language.readString(QStringLiteral("Text"),
                                                     QStringLiteral("Screen"),
                                                     QStringLiteral("Screen")) +
                                 QStringLiteral("-1"));
    if (Form11)
        Form11->setWindowTitle(language.readString(QStringLiteral("About"), QStringLiteral("About"),
                                                   QStringLiteral("About")));
}

// The windows are passed no file, so this has to run after translation has been given the new one.
void TForm1::applyOtherWindowsLanguage() {
    if (Form3)
        Form3->ApplyLanguage();
    if (Form9)
        Form9->ApplyLanguage();
    if (Form10)
        Form10->ApplyLanguage();
    if (Form12)
        Form12->ApplyLanguage();
    if (Form13)
        Form13->ApplyLanguage();
    if (Form14)
        Form14->ApplyLanguage();
    if (Form16)
        Form16->ApplyLanguage();
    if (Form2)
        Form2->ApplyLanguage();
    if (Form18)
        Form18->ApplyLanguage();
}

// --- For other windows ---------------------------------------------------------------

QList<QAction*> TForm1::editMenuItems() const {
    return N31->actions();
}

QList<QAction*> TForm1::setupMenuItems() const {
    return N2->actions();
}

// QAction's own trigger does nothing on a disabled item, which is why the signal is emitted
// directly. A checkable item also keeps its tick, as nothing toggles it here.
void TForm1::runMenuItem(QAction* item) {
    // Its handlers, with the item as their sender, even while the item itself is disabled.
    if (item)
        Q_EMIT item->triggered(item->isChecked());
}

// Each bit set offers one kind of region and each bit missing withdraws it, so the mask has to
// name all the kinds wanted. The subtitle and time bits together enable N34 and N36 with their
// buttons and disable the other five kinds.
void TForm1::setRegionCommandsEnabled(int kindBits) {
    struct command {
        int bit;
        QToolButton* button;
        QAction* item;
    };
    // A null button marks a kind that has only a menu item. The dynamic regions and the festival
    // button are not in this table and stay as they are.
    const command commands[] = {
        {kind_bit_subtitle, btn_single, N34},    {kind_bit_image_text, btn_image, N35},
        {kind_bit_time, btn_clock, N36},         {kind_bit_dial, btn_dial, N37},
        {kind_bit_multi_function, nullptr, N40}, {kind_bit_timer, btn_timer, N38},
        {kind_bit_sensor, nullptr, N39},
    };
    for (const command& c : commands) {
        const bool offered = (kindBits & c.bit) != 0;
        if (c.button)
            c.button->setEnabled(offered);
        c.item->setEnabled(offered);
    }
}

void TForm1::setClusterCommandEnabled(bool enabled) {
    btn_3gprs->setEnabled(enabled);
}

void TForm1::showLinkStatus(const QString& text) {
    stat1_panel1->setText(text);
}

// --- Window handlers -----------------------------------------------------------------

void TForm1::scrlbx_displayMouseDown() {
    // A press on the canvas moves the selection from a region to its program, in the tree's terms.
    if (Form2)
        Form2->selectProgramOfSelectedRegion();
}

// Form4 follows the canvas only once FormShow has made it a child; size changes before that are
// passed over. No event is swallowed here: the base class receives each one afterwards.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnl_canvas) {
        if (event->type() == QEvent::MouseButtonPress)
            scrlbx_displayMouseDown();
        else if (event->type() == QEvent::Resize && Form4 && Form4->parentWidget() == pnl_canvas)
            Form4->FormResize();
    }
    return QMainWindow::eventFilter(watched, event);
}
