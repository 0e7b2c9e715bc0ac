// The baseline of the start-up benchmark: a window that shows what the application's first
// window shows with no project (its menu titles, its tool bar's buttons with their pictures
// and captions, a tree of one node, the canvas with the screen's black rectangle and the
// attribute panel's first page) made of plain widgets, and that does nothing else.  It is
// shown and reported as the application's window is.

#include "app/first_shown_report.h"
#include "mainwindow/tool_icons.h"

#include <QApplication>
#include <QDockWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The size of the screen a new project has.
constexpr int screen_width = 512;
// Both dimensions are used twice: for the fixed size of the black rectangle in canvas() and for
// the starting width and height in positionPanel().
constexpr int screen_height = 32;

// The first call of menuBar() creates the bar. The menus stay empty because only their titles are
// drawn while they are closed.
void addMenus(QMainWindow& window) {
    for (const char16_t* title : {u"文件&", u"设置&", u"编辑&", u"视图&", u"语言&", u"帮助&"})
        window.menuBar()->addMenu(QString::fromUtf16(title));
}

void addToolBar(QMainWindow& window) {
    QToolBar* bar = window.addToolBar(QStringLiteral("tlb_main"));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    // Each entry gives one button, left to right. A true separatorBefore puts a line in front of
    // that button, so the bar falls into three groups, starting at the first, fourth and eleventh
    // entries.
    const struct {
        const char16_t* caption;
        int picture;
        bool separatorBefore;
    } buttons[] = {
        {u"新建", tool_icons::new_project, false}, {u"打开", tool_icons::open, false},
        {u"另存", tool_icons::save, false},        {u"节目", tool_icons::program, true},
        {u"字幕", tool_icons::subtitle, false},    {u"图文", tool_icons::image_text, false},
        {u"时间", tool_icons::time, false},        {u"表盘", tool_icons::dial, false},
        {u"计时", tool_icons::timer, false},       {u"删除", tool_icons::remove, false},
        {u"搜索", tool_icons::search, true},       {u"调亮", tool_icons::brightness, false},
        {u"预览", tool_icons::preview, false},     {u"停止", tool_icons::stop, false},
        {u"发送", tool_icons::send, false},        {u"USB", tool_icons::usb, false},
        {u"3GPRS", tool_icons::cluster, false},
    };
    for (const auto& b : buttons) {
        if (b.separatorBefore)
            bar->addSeparator();
        auto* button = new QToolButton(bar);
        button->setText(QString::fromUtf16(b.caption));
        button->setIcon(tool_icons::icon(b.picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setMinimumSize(65, 30);
        // The preview button alone gets a drop-down arrow beside its face. MenuButtonPopup draws
        // it as a separate part, and the attached menu has no entries.
        if (b.picture == tool_icons::preview) {
            button->setMenu(new QMenu(button));
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        bar->addWidget(button);
    }
}

QDockWidget* addDock(QMainWindow& window, const QString& title, QWidget* content,
                     Qt::DockWidgetArea area) {
    auto* dock = new QDockWidget(title, &window);
    // DockWidgetClosable is left out of the features, so the title bar has no close button.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // setWidget() makes the dock the parent of the content, which is why callers can pass widgets
    // created without one.
    dock->setWidget(content);
    window.addDockWidget(area, dock);
    return dock;
}

QWidget* screenTree() {
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setIconSize(QSize(20, 20));
    // Passing the tree to the constructor adds the node at the top level and gives the tree
    // ownership of it.
    auto* node = new QTreeWidgetItem(tree, {QStringLiteral("显示屏1")});
    node->setIcon(0, tool_icons::icon(tool_icons::screen));
    return tree;
}

QWidget* canvas() {
    auto* area = new QScrollArea;
    // Lets the grey panel grow with the scroll area, so the black rectangle stays centred in
    // whatever space the canvas has.
    area->setWidgetResizable(true);
    auto* panel = new QWidget;
    // A plain child widget does not paint its own background unless this is set; without it
    // neither the grey nor the black would appear.
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(180, 180, 180));
    panel->setPalette(grey);
    auto* screen = new QWidget(panel);
    screen->setFixedSize(screen_width, screen_height);
    screen->setAutoFillBackground(true);
    QPalette black = screen->palette();
    black.setColor(QPalette::Window, Qt::black);
    screen->setPalette(black);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(screen, 0, Qt::AlignCenter);
    // The panel is handed over after its layout is in place, as QScrollArea requires, and then
    // belongs to the area.
    area->setWidget(panel);
    return area;
}

QWidget* positionPanel() {
    auto* panel = new QWidget;
    panel->setFixedWidth(125);
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("名称 "), new QLineEdit(QStringLiteral("窗口1")));
    const struct {
        const char16_t* caption;
        int maximum;
        int value;
    } boxes[] = {{u"X", 4095, 0},
                 {u"Y", 4095, 0},
                 {u"宽度", 4096, screen_width},
                 {u"高度", 512, screen_height}};
    for (const auto& b : boxes) {
        auto* box = new QSpinBox;
        // The range has to come before the value: a spin box starts with 0 to 99, so a width of
        // 512 set first would be cut to 99.
        box->setRange(0, b.maximum);
        box->setValue(b.value);
        form->addRow(QString::fromUtf16(b.caption), box);
    }
    return panel;
}

QWidget* screenPage() {
    auto* page = new QWidget;
    auto* grid = new QTableWidget(4, 2, page);
    const char16_t* const rows[] = {u"控制器型号", u"显示屏规格", u"通信模式", u"播放文件"};
    for (int row = 0; row < 4; ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(QString::fromUtf16(rows[row])));
        // The second column gets empty items, so each row has a cell beside its caption.
        grid->setItem(row, 1, new QTableWidgetItem());
    }
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QHBoxLayout(page);
    // The grid takes all spare width through its stretch of 1; the button keeps its natural size
    // at the top right.
    layout->addWidget(grid, 1);
    layout->addWidget(new QPushButton(QStringLiteral("设置屏参")), 0, Qt::AlignTop);
    return page;
}

QWidget* attributePanel() {
    auto* panel = new QWidget;
    auto* pages = new QTabWidget;
    // With the tab bar hidden, the single page shows without its title.
    pages->tabBar()->hide();
    pages->addTab(screenPage(), QStringLiteral("显示屏"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(positionPanel());
    // The position panel is fixed at 125 pixels, so the pages absorb every change in width.
    layout->addWidget(pages, 1);
    return panel;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    // Set on the window before its children exist; they inherit the font as they are added.
    window.setFont(tahoma);
    addMenus(window);
    addToolBar(window);
    window.setCentralWidget(canvas());
    addDock(window, QStringLiteral("显示屏列表"), screenTree(), Qt::LeftDockWidgetArea);
    addDock(window, QStringLiteral("属性"), attributePanel(), Qt::BottomDockWidgetArea);
    // The first call of statusBar() creates the bar, and the empty label gives it one item.
    window.statusBar()->addWidget(new QLabel);
    // The window gets the screen's free area as its normal geometry before it is maximized. A null
    // screen leaves Qt's default geometry.
    if (QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    // Called while the window is still hidden, ahead of show(), so the first showing comes after
    // it.
    report_first_shown(&window);
    window.show();
    return app.exec();
}
