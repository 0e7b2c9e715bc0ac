/*
 * Builds the attribute panel as a tab widget with a hidden tab bar and passes calls from the rest
 * of the program on to its pages. For a selected region, showRegion picks the page by kind, has
 * its controls made on first need and loads it while FLoading is marked. DrawRegion renders a
 * region into the picture of its box, adding the subtitle editor's unsaved text. Effect lists,
 * colour names and captions go to region pages whose controls exist; one made later gets them
 * through bringUpToDate.
 */
#include "regions/panel/tform3.h"

#include "link/transport/screen_summary.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/document_rings.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/render/region_renderer.h"
#include "regions/render/subtitle_renderer.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("属性"));
    setFixedHeight(panel_height);

    // The sections receive the panel while it is still being constructed: pointers assigned
    // further down are not set yet, so a section's constructor must not use them.
    spnl_windows = new PositionPanel(*this, this);
    pgc1 = new QTabWidget(this);
    pgc1->tabBar()->hide();
    pnl_win_frame = new RegionBorderEditor(*this, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(spnl_windows);
    layout->addWidget(pgc1, 1);
    layout->addWidget(pnl_win_frame);

    // In page index order: the tree shows pages by index.
    ts_display = addPage<ScreenPage>(QStringLiteral("显示屏"));
    ts_prg = addPage<ProgramPage>(QStringLiteral("节目"));
    ts_img_txt = addPage<ImageTextPage>(QStringLiteral("图文"));
    ts_time = addPage<TimePage>(QStringLiteral("时间"));
    ts_single = addPage<SubtitlePage>(QStringLiteral("字幕"));
    ts_analog_2 = addPage<DialPage>(QStringLiteral("表盘"));
    ts_keep_time = addPage<TimerPage>(QStringLiteral("计时"));
    ts_sensor = addPage<SensorPage>(QStringLiteral("传感器"));
    ts_mult_fun = addPage<MultiFunctionPage>(QStringLiteral("多功能"));
    ts_festivel = addPage<FestivalPage>(QStringLiteral("节日"));
    ts_dtzk = addPage<DynamicFontPage>(QStringLiteral("动态字库"));
    ts_dy_draw = addPage<DynamicDrawPage>(QStringLiteral("动态绘图"));

    // Only the page shown asks for room: a wide page that is not shown never widens the
    // panel, and with it the main window.
    connect(pgc1, &QTabWidget::currentChanged, this, &TForm3::askRoomForShownPageOnly);
    // The first tab became current while it was added, before the connection above existed, so the
    // starting state is set by hand.
    askRoomForShownPageOnly();

    tmr_key = new QTimer(this);
    tmr_key->setInterval(200);
    // Starting a QTimer that is still running begins its 200 ms again, so a run of quick restarts
    // ends in one redraw.
    tmr_key->setSingleShot(true);
    connect(tmr_key, &QTimer::timeout, this, &TForm3::tmr_keyTimer);
}

template <typename Page> Page* TForm3::addPage(const QString& caption) {
    auto* page = new Page(*this, pgc1);
    pgc1->addTab(page, caption);
    return page;
}

void TForm3::askRoomForShownPageOnly() {
    for (int i = 0; i < pgc1->count(); ++i) {
        // The stack inside a QTabWidget asks for the size of its largest page, and a page with the
        // Ignored policy counts as zero. With index 3 current, page 3 is Preferred and the others
        // are Ignored.
        const QSizePolicy::Policy policy =
            i == pgc1->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pgc1->widget(i)->setSizePolicy(policy, policy);
    }
}

// Gives null for a kind that has no page, which callers must check before they load.
RegionPage* TForm3::pageOfKind(int kind) const {
    switch (kind) {
    case kind_image_text:
        return ts_img_txt;
    case kind_time:
        return ts_time;
    case kind_subtitle:
        return ts_single;
    case kind_dial:
        return ts_analog_2;
    case kind_timer:
        return ts_keep_time;
    case kind_sensor:
        return ts_sensor;
    case kind_dynamic_font:
        return ts_dtzk;
    case kind_multi_function:
        return ts_mult_fun;
    case kind_festival:
        return ts_festivel;
    case kind_dynamic_draw:
        return ts_dy_draw;
    default:
        return nullptr;
    }
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

bool TForm3::event(QEvent* event) {
    // Leaving the window also counts as leaving the subtitle editor. The event still goes on to
    // QWidget, which hands it to the child widgets.
    if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QWidget::event(event);
}

// Each time the panel shows, the effect lists are built again from the effect table.
void TForm3::FormShow() {
    for (RegionPage* page : builtRegionPages())
        page->fillEffectList();
    ApplyColourMode();
}

QList<RegionPage*> TForm3::builtRegionPages() const {
    QList<RegionPage*> built;
    // A tab that is not a RegionPage gives null from the cast and is left out, as is a region page
    // without controls.
    for (int i = 0; i < pgc1->count(); ++i)
        if (auto* page = qobject_cast<RegionPage*>(pgc1->widget(i)); page && page->controlsBuilt())
            built.append(page);
    return built;
}

// A page made after the panel was shown, its language set or its colour mode changed takes
// what the pages made at the start were given then.
void TForm3::bringUpToDate(RegionPage& page) {
    page.fillEffectList();
    page.applyColourMode();
    applyLanguageTo({&page});
}

// The controls have to exist before the loader writes into them. No loading mark is set here;
// showRegion holds one around its call.
void TForm3::loadPage(RegionPage* page) {
    page->ensureBuilt();
    page->load();
}

void TForm3::DrawRegion(QObject*, window_struct* region) {
    play_list_struct* list = current_play_list();
    // Without a box there is nowhere to put the picture, and without a play list there is no
    // colour mode to draw in.
    if (!region || !region->box || !list)
        return;
    SubtitleEditorContent unsaved;
    unsaved.document = unsavedSubtitle(&unsaved.path);
    RegionRenderContext context;
    context.now = clock_source::now();
    context.colour_mode = list->card.colour_mode;
    // The context only points to `unsaved`, which therefore has to live until render_region has
    // returned.
    context.unsaved_subtitle = unsaved.document ? &unsaved : nullptr;
    QImage picture = render_region(*region, context, FDigitGroups);
    // A QImage with a zero side is null too, hence the minimum of 1: a region 0 wide and 16 high
    // gets a black picture of 1 x 16.
    if (picture.isNull()) {
        // A region without size: an empty box.
        picture = QImage(qMax(1, region->width), qMax(1, region->height), QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        picture.fill(Qt::black);
    }
    region->box->setPicture(picture);
    // The image/text page shows the current item's page count as the drawing found it.
    if (region->kind == kind_image_text && region == current_region() &&
        ts_img_txt->controlsBuilt())
        ts_img_txt->showDrawnPageCount(*region);
}

// The panel's captions from the language file named by the main window (opened here for
// this one call); captions the file lacks take their English texts.
void TForm3::ApplyLanguage() {
    QList<PanelSection*> sections{spnl_windows, pnl_win_frame};
    for (int i = 0; i < pgc1->count(); ++i) {
        // Tabs that are not region pages take captions at once. Region pages wait until their
        // controls are made, since there is no label to write to before that.
        auto* page = qobject_cast<RegionPage*>(pgc1->widget(i));
        if (!page || page->controlsBuilt())
            sections.append(static_cast<PanelSection*>(pgc1->widget(i)));
    }
    applyLanguageTo(sections);
}

void TForm3::applyLanguageTo(const QList<PanelSection*>& sections) {
    // With no main window, no file name or no such file, the captions stay as they are.
    const QString fileName = Form1 ? Form1->languageFileName() : QString();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    const IniFile language(fileName);
    const PanelCaptions captions(language);
    for (PanelSection* section : sections)
        section->applyLanguage(captions);
}

void TForm3::ApplyColourMode() {
    ts_prg->applyColourMode();
    pnl_win_frame->applyColourMode();
    for (RegionPage* page : builtRegionPages())
        page->applyColourMode();
}

void TForm3::EnableControls(QWidget* control, bool enabled) {
    panel_controls::enable_controls(control, enabled);
}

const QTextDocument* TForm3::unsavedSubtitle(QString* path) const {
    return ts_single->unsavedSubtitle(path);
}

void TForm3::setFileChooser(std::function<QString(const QString&)> chooser) {
    panel_controls::set_file_chooser(std::move(chooser));
}

void TForm3::tmr_keyTimer() {
    // The slot can also be called directly before the time is up; stopping the timer drops the
    // pending shot, so the same change is not drawn twice.
    tmr_key->stop();
    if (window_struct* region = current_region())
        DrawRegion(this, region);
}

// --- What other windows call ----------------------------------------------------------------

void TForm3::showBoxGeometry(const box_rect& r) {
    const LoadingGuard loading(FLoading);
    spnl_windows->showGeometry(r);
    tmr_key->stop();
}

void TForm3::setRegionBorderVisible(bool visible) {
    pnl_win_frame->setVisible(visible);
}

void TForm3::showScreenPage() {
    pgc1->setCurrentWidget(ts_display);
}

void TForm3::showScreenDetail(ScreenPage::Row row, const QString& text) {
    ts_display->showDetail(row, text);
}

void TForm3::showScreenSettings(const control_card_struct& card) {
    const screen_summary summary = summarise_screen(card);
    ts_display->showDetail(ScreenPage::row_model, summary.model);
    ts_display->showDetail(ScreenPage::row_size, summary.size);
    ts_display->showDetail(ScreenPage::row_link, summary.link);
    ts_display->repaintGrid();
}

// The program page's play-mode radios ignore what the switch sets off.
void TForm3::showProgramPage() {
    const LoadingGuard switching(pgc1_Tag, 1);
    pgc1->setCurrentWidget(ts_prg);
}

void TForm3::showProgram(program_struct& program) {
    // The colour lists get the names of the current colour mode before the program is loaded into
    // the page.
    ApplyColourMode();
    ts_prg->load(program);
}

void TForm3::showRegion(const window_struct& region) {
    // The guard lives to the end of the method, so the page switch and the load both run under the
    // mark, and TemplatePage::editedRegion gives null to handlers they set off.
    const LoadingGuard loading(FLoading);
    spnl_windows->showGeometry({region.left, region.top, region.width, region.height});
    ShowRegionBorder(this);
    RegionPage* page = pageOfKind(region.kind);
    // For a kind without a page the tab shown before stays, while the position and border sections
    // already show the new region.
    if (!page)
        return;
    pgc1->setCurrentWidget(page);
    // The loader is not given the region: TimePage, for one, reads current_region(), so `region`
    // must already be the current one when showRegion is called.
    loadPage(page);
}
