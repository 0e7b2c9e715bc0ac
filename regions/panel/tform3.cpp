#include "regions/panel/tform3.h"

#include "mainwindow/message_box.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/attribute_values.h"
#include "model/border_patterns.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/media_documents.h"
#include "model/tables.h"
#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/ini_file.h"
#include "platform/left_control_key.h"
#include "platform/log_sink.h"
#include "platform/translation.h"
#include "regions/editor/tform7.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/render/font_setup.h"
#include "regions/render/region_renderer.h"
#include "regions/render/subtitle_renderer.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/subtitle_text.h"
#include "regions/template/festival_presets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

TForm3* Form3 = nullptr;

namespace {

constexpr int loading_mark = 85;

std::function<QString(const QString&)>& fileChooser() {
    static std::function<QString(const QString&)> chooser;
    return chooser;
}

QString chooseFile(QWidget* parent, const QString& filter) {
    if (fileChooser())
        return fileChooser()(filter);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QSpinBox* makeGeometryBox(QWidget* parent, int maximum, int initial) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setValue(initial);
    return box;
}

QComboBox* makeSpeedList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (int k = 0; k < speed_item_count; ++k)
        list->addItem(speed_item_text(k));
    return list;
}

QComboBox* makeMovementList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems(
        {QStringLiteral("静止"), QStringLiteral("顺时针转动"), QStringLiteral("逆时针转动")});
    return list;
}

// Sets a list's item without raising its change event; a value no item stands for shows
// no item.
void showItem(QComboBox* list, int item) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(item >= 0 && item < list->count() ? item : -1);
}

void showValue(QSpinBox* box, int value) {
    const QSignalBlocker quiet(box);
    box->setValue(value);
}

void showChecked(QAbstractButton* button, bool checked) {
    const QSignalBlocker quiet(button);
    button->setChecked(checked);
}

// The current region's current media item, when the region has one.
file_item_struct* currentItem() {
    window_struct* region = current_region();
    if (!region || region->file_count < 1)
        return nullptr;
    return region->current_file;
}

int screenColourMode() {
    play_list_struct* list = current_play_list();
    return list ? int(list->card.colour_mode) : int(colour_full);
}

// The installed fonts, and ahead of them the Windows names that documents keep wherever the
// font that draws them is installed.
QStringList documentFontNames() {
    const QStringList installed = QFontDatabase::families();
    QStringList names;
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("Tahoma")})
        if (installed.contains(sign_font_family(name)))
            names.append(name);
    return names + installed;
}

bool isGifName(const QString& path) {
    return path.endsWith(QStringLiteral(".gif")) || path.endsWith(QStringLiteral(".GIF"));
}

// The program's and the regions' border editors work alike on their own records and
// controls.
void update_border_colour_choice(const TForm3::BorderEditor& editor, int mode, int colourMode) {
    const bool dual = mode == border_dual;
    editor.dualList->setEnabled(dual);
    editor.singleList->setEnabled(!dual);
    editor.colourList->setEnabled(!dual);
    if (colourMode == colour_single)
        editor.dualRadio->setEnabled(false);
}

void select_first_pattern_if_none(const TForm3::BorderEditor& editor, int mode) {
    QComboBox* list = mode == border_dual ? editor.dualList : editor.singleList;
    if (list->currentIndex() < 0)
        list->setCurrentIndex(0);
}

template <typename Record>
void choose_border_kind(Record& record, const TForm3::BorderEditor& editor, int mode,
                        int colourMode) {
    record.frame_mode = uint8_t(mode);
    update_border_colour_choice(editor, mode, colourMode);
    select_first_pattern_if_none(editor, mode);
}

// Fills the record's pattern rows from the mode's selected picture; false when the list
// has no selection.
template <typename Record>
bool build_border_pattern(Record& record, const TForm3::BorderEditor& editor, int mode,
                          int colourMode) {
    QComboBox* list = mode == border_dual ? editor.dualList : editor.singleList;
    const int item = list->currentIndex();
    if (item < 0)
        return false;
    record.frame_mode = uint8_t(mode);
    record.frame_style = uint8_t(item);
    record.frame_width =
        uint8_t(mode == border_dual
                    ? build_dual_border_pattern(record.frame_pattern, item)
                    : build_single_border_pattern(record.frame_pattern, item,
                                                  palette_colour(colourMode, record.frame_color)));
    return true;
}

// The effect's name as its list item shows it; a code no item stands for shows as a number.
QString effectNameOf(const QComboBox* list, int code) {
    const int item = effect_item_of_code(code);
    if (item < 0 || item >= list->count())
        return QString::number(code);
    return effect_name_of_item_text(list->itemText(item));
}

} // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("属性"));
    setFixedHeight(panel_height);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    buildFramePage();
    pgc1 = new QTabWidget(this);
    pgc1->tabBar()->hide();
    buildRegionBorderPanel();
    layout->addWidget(edt_win_name->parentWidget());
    layout->addWidget(pgc1, 1);
    layout->addWidget(pnl_win_frame);

    ts_display = addPage(QStringLiteral("ts_display"), QStringLiteral("显示屏"));
    strgd_screen = new QTableWidget(4, 2, ts_display);
    const QStringList rowNames = {QStringLiteral("控制器型号"), QStringLiteral("显示屏规格"),
                                  QStringLiteral("通信模式"), QStringLiteral("播放文件")};
    for (int row = 0; row < rowNames.size(); ++row) {
        strgd_screen->setItem(row, 0, new QTableWidgetItem(rowNames[row]));
        strgd_screen->setItem(row, 1, new QTableWidgetItem());
    }
    strgd_screen->horizontalHeader()->hide();
    strgd_screen->verticalHeader()->hide();
    strgd_screen->horizontalHeader()->setStretchLastSection(true);
    strgd_screen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btn_setting = new QPushButton(QStringLiteral("设置屏参"), ts_display);
    connect(btn_setting, &QPushButton::clicked, this, &TForm3::btn_settingClick);
    auto* displayLayout = new QHBoxLayout(ts_display);
    displayLayout->addWidget(strgd_screen, 1);
    displayLayout->addWidget(btn_setting, 0, Qt::AlignTop);

    ts_prg = addPage(QStringLiteral("ts_prg"), QStringLiteral("节目"));
    buildProgramPage();

    const QStringList regionPages = {
        QStringLiteral("ts_img_txt"),  QStringLiteral("图文"),      QStringLiteral("ts_time"),
        QStringLiteral("时间"),        QStringLiteral("ts_single"), QStringLiteral("字幕"),
        QStringLiteral("ts_analog_2"), QStringLiteral("表盘"),      QStringLiteral("ts_keep_time"),
        QStringLiteral("计时"),        QStringLiteral("ts_sensor"), QStringLiteral("传感器"),
        QStringLiteral("ts_mult_fun"), QStringLiteral("多功能"),    QStringLiteral("ts_festivel"),
        QStringLiteral("节日"),        QStringLiteral("ts_dtzk"),   QStringLiteral("动态字库"),
        QStringLiteral("ts_dy_draw"),  QStringLiteral("动态绘图")};
    for (int i = 0; i + 1 < regionPages.size(); i += 2)
        addPage(regionPages[i], regionPages[i + 1]);

    buildImageTextPage();
    buildSubtitlePage();
    buildFestivalMenu();
    QWidget* dtzkPage = pgc1->widget(10);
    cbb_dtzk_action = new QComboBox(dtzkPage);
    (new QVBoxLayout(dtzkPage))->addWidget(cbb_dtzk_action);

    tmr_key = new QTimer(this);
    tmr_key->setInterval(200);
    tmr_key->setSingleShot(true);
    connect(tmr_key, &QTimer::timeout, this, &TForm3::tmr_keyTimer);
}

QWidget* TForm3::addPage(const QString& name, const QString& caption) {
    auto* page = new QWidget(pgc1);
    page->setObjectName(name);
    pgc1->addTab(page, caption);
    return page;
}

void TForm3::buildFramePage() {
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("spnl_windows"));
    side->setFixedWidth(125);
    auto* form = new QFormLayout(side);
    edt_win_name = new QLineEdit(QStringLiteral("窗口1"), side);
    edt_win_name->setMaxLength(name_capacity - 1);
    connect(edt_win_name, &QLineEdit::textEdited, this, &TForm3::edt_win_nameChange);
    ud_win_x = makeGeometryBox(side, 4095, 0);
    ud_win_y = makeGeometryBox(side, 4095, 0);
    ud_win_w = makeGeometryBox(side, 4096, 50);
    ud_win_h = makeGeometryBox(side, 512, 50);
    lbl_win_name = new QLabel(QStringLiteral("名称 "), side);
    lbl_win_w = new QLabel(QStringLiteral("宽度"), side);
    lbl_win_h = new QLabel(QStringLiteral("高度"), side);
    form->addRow(lbl_win_name, edt_win_name);
    form->addRow(QStringLiteral("X"), ud_win_x);
    form->addRow(QStringLiteral("Y"), ud_win_y);
    form->addRow(lbl_win_w, ud_win_w);
    form->addRow(lbl_win_h, ud_win_h);
    connect(ud_win_x, &QSpinBox::valueChanged, this, &TForm3::edt_win_xChange);
    connect(ud_win_y, &QSpinBox::valueChanged, this, &TForm3::edt_win_yChange);
    connect(ud_win_w, &QSpinBox::valueChanged, this, &TForm3::edt_win_wChange);
    connect(ud_win_h, &QSpinBox::valueChanged, this, &TForm3::edt_win_hChange);
}

OwnerDrawnComboBox* TForm3::makeColourList(QWidget* parent) {
    auto* list =
        new OwnerDrawnComboBox([this](QPainter& p, const QRect& r, int index,
                                      bool focused) { drawColourItem(p, r, index, focused); },
                               18, parent);
    return list;
}

OwnerDrawnComboBox* TForm3::makePatternList(QWidget* parent, int mode) {
    auto* list = new OwnerDrawnComboBox(
        [this, mode](QPainter& p, const QRect& r, int index, bool focused) {
            drawPatternItem(p, r, mode, index, focused);
        },
        16, parent);
    list->setMaxVisibleItems(20);
    for (int i = 0; i < border_pattern_count(mode); ++i)
        list->addItem(QString::number(border_pattern_rows(mode, i)));
    return list;
}

void TForm3::buildRegionBorderPanel() {
    pnl_win_frame = new QWidget(this);
    pnl_win_frame->setObjectName(QStringLiteral("pnl_win_frame"));
    pnl_win_frame->setFixedWidth(165);
    pnl_win_frame->hide();
    auto* layout = new QVBoxLayout(pnl_win_frame);
    chk_win_frame = new QCheckBox(QStringLiteral("区域边框"), pnl_win_frame);
    grp_win_frame = new QGroupBox(pnl_win_frame);
    layout->addWidget(chk_win_frame);
    layout->addWidget(grp_win_frame);
    auto* form = new QFormLayout(grp_win_frame);
    rb_win_frame_single = new QRadioButton(QStringLiteral("单色"), grp_win_frame);
    rb_win_frame_single->setChecked(true);
    rb_win_frame_db = new QRadioButton(QStringLiteral("双色"), grp_win_frame);
    cbb_win_frame_single = makePatternList(grp_win_frame, border_single);
    cbb_win_frame_db = makePatternList(grp_win_frame, border_dual);
    cbb_win_frame_color = makeColourList(grp_win_frame);
    cbb_win_frame_action = makeMovementList(grp_win_frame);
    cbb_win_frame_speed = makeSpeedList(grp_win_frame);
    cbb_win_frame_speed->setCurrentIndex(7);
    lbl_win_frame_action = new QLabel(QStringLiteral("特效"), grp_win_frame);
    lbl_win_frame_speed = new QLabel(QStringLiteral("速度"), grp_win_frame);
    form->addRow(rb_win_frame_single, cbb_win_frame_single);
    form->addRow(QString(), cbb_win_frame_color);
    form->addRow(rb_win_frame_db, cbb_win_frame_db);
    form->addRow(lbl_win_frame_action, cbb_win_frame_action);
    form->addRow(lbl_win_frame_speed, cbb_win_frame_speed);

    connect(chk_win_frame, &QCheckBox::clicked, this, &TForm3::chk_win_frameClick);
    connect(rb_win_frame_single, &QRadioButton::clicked, this, &TForm3::rb_win_frame_singleClick);
    connect(rb_win_frame_db, &QRadioButton::clicked, this, &TForm3::rb_win_frame_dbClick);
    connect(cbb_win_frame_single, &QComboBox::activated, this, &TForm3::cbb_win_frame_singleChange);
    connect(cbb_win_frame_db, &QComboBox::activated, this, &TForm3::cbb_win_frame_dbChange);
    connect(cbb_win_frame_color, &QComboBox::activated, this, &TForm3::cbb_win_frame_colorChange);
    connect(cbb_win_frame_action, &QComboBox::activated, this, &TForm3::cbb_win_frame_actionChange);
    connect(cbb_win_frame_speed, &QComboBox::activated, this, &TForm3::cbb_win_frame_speedChange);
}

void TForm3::buildProgramPage() {
    auto* page = new QHBoxLayout(ts_prg);

    grp_play_mode = new QGroupBox(QStringLiteral("播放方式"), ts_prg);
    QGroupBox* playMode = grp_play_mode;
    auto* playLayout = new QFormLayout(playMode);
    rb_counts = new QRadioButton(QStringLiteral("按次数"), playMode);
    ud_counts = new QSpinBox(playMode);
    ud_counts->setRange(1, 255);
    rb_time = new QRadioButton(QStringLiteral("按时间(秒)"), playMode);
    ud_time = new QSpinBox(playMode);
    ud_time->setRange(1, 65535);
    rb_always = new QRadioButton(QStringLiteral("连续播放 (字幕首尾相连)"), playMode);
    playLayout->addRow(rb_counts, ud_counts);
    playLayout->addRow(rb_time, ud_time);
    playLayout->addRow(rb_always);
    page->addWidget(playMode);

    // The border box stays outside its group: the group is disabled while the box is clear.
    auto* border = new QWidget(ts_prg);
    auto* borderLayout = new QVBoxLayout(border);
    chk_prg_frame = new QCheckBox(QStringLiteral("节目边框"), border);
    grp_frame = new QGroupBox(border);
    borderLayout->addWidget(chk_prg_frame);
    borderLayout->addWidget(grp_frame);
    auto* frameLayout = new QFormLayout(grp_frame);
    rb_frame_single = new QRadioButton(QStringLiteral("单色"), grp_frame);
    rb_frame_db = new QRadioButton(QStringLiteral("双色"), grp_frame);
    cbb_frame_single = makePatternList(grp_frame, border_single);
    cbb_frame_db = makePatternList(grp_frame, border_dual);
    cbb_frame_color = makeColourList(grp_frame);
    cbb_action = makeMovementList(grp_frame);
    cbb_frame_speed = makeSpeedList(grp_frame);
    cbb_frame_speed->setCurrentIndex(7);
    frameLayout->addRow(rb_frame_single, cbb_frame_single);
    frameLayout->addRow(rb_frame_db, cbb_frame_db);
    frameLayout->addRow(QStringLiteral("颜色"), cbb_frame_color);
    lbl_action = new QLabel(QStringLiteral("特效"), grp_frame);
    lbl_frame_speed = new QLabel(QStringLiteral("速度"), grp_frame);
    frameLayout->addRow(lbl_action, cbb_action);
    frameLayout->addRow(lbl_frame_speed, cbb_frame_speed);
    page->addWidget(border);
    connect(chk_prg_frame, &QCheckBox::clicked, this, &TForm3::chk_prg_frameClick);
    connect(rb_frame_single, &QRadioButton::clicked, this, &TForm3::rb_frame_singleClick);
    connect(rb_frame_db, &QRadioButton::clicked, this, &TForm3::rb_frame_dbClick);
    connect(cbb_frame_single, &QComboBox::activated, this, &TForm3::cbb_frame_singleChange);
    connect(cbb_frame_db, &QComboBox::activated, this, &TForm3::cbb_frame_dbChange);
    connect(cbb_frame_color, &QComboBox::activated, this, &TForm3::cbb_frame_colorChange);
    connect(cbb_action, &QComboBox::activated, this, &TForm3::cbb_actionChange);
    connect(cbb_frame_speed, &QComboBox::activated, this, &TForm3::cbb_frame_speedChange);

    auto* period = new QWidget(ts_prg);
    auto* periodLayout = new QVBoxLayout(period);
    chk_play_date = new QCheckBox(QStringLiteral("播放时效"), period);
    grp_play_date = new QGroupBox(period);
    dtp_start_date = new QDateEdit(grp_play_date);
    dtp_end_date = new QDateEdit(grp_play_date);
    auto* dateLayout = new QFormLayout(grp_play_date);
    lbl_start_date = new QLabel(QStringLiteral("开始"), grp_play_date);
    lbl_end_date = new QLabel(QStringLiteral("结束"), grp_play_date);
    dateLayout->addRow(lbl_start_date, dtp_start_date);
    dateLayout->addRow(lbl_end_date, dtp_end_date);
    chk_play_time = new QCheckBox(QStringLiteral("播放时段"), period);
    grp_play_time = new QGroupBox(period);
    dtp_start_time = new QTimeEdit(grp_play_time);
    dtp_end_time = new QTimeEdit(grp_play_time);
    for (QTimeEdit* edit : {dtp_start_time, dtp_end_time})
        edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* timeLayout = new QFormLayout(grp_play_time);
    lbl_start_time = new QLabel(QStringLiteral("开始"), grp_play_time);
    lbl_end_time = new QLabel(QStringLiteral("结束"), grp_play_time);
    timeLayout->addRow(lbl_start_time, dtp_start_time);
    timeLayout->addRow(lbl_end_time, dtp_end_time);
    for (QWidget* w : std::initializer_list<QWidget*>{chk_play_date, grp_play_date, chk_play_time,
                                                      grp_play_time})
        periodLayout->addWidget(w);
    page->addWidget(period);

    auto* weekAndSpeech = new QWidget(ts_prg);
    auto* weekLayout = new QVBoxLayout(weekAndSpeech);
    chk_play_week = new QCheckBox(QStringLiteral("播放星期"), weekAndSpeech);
    grp_play_week = new QGroupBox(weekAndSpeech);
    auto* days = new QHBoxLayout(grp_play_week);
    const QStringList dayNames = {QStringLiteral("星期一"), QStringLiteral("星期二"),
                                  QStringLiteral("星期三"), QStringLiteral("星期四"),
                                  QStringLiteral("星期五"), QStringLiteral("星期六"),
                                  QStringLiteral("星期日"), QStringLiteral("全选")};
    for (int i = 0; i < 8; ++i) {
        chk_w[i] = new QCheckBox(dayNames[i], grp_play_week);
        // Monday to Saturday are week bits 1 to 6, Sunday bit 0.
        chk_w[i]->setProperty("Tag", i < 6 ? i + 1 : 0);
        days->addWidget(chk_w[i]);
    }
    chk_play_tts = new QCheckBox(QStringLiteral("文本朗读"), weekAndSpeech);
    grp_tts = new QGroupBox(weekAndSpeech);
    mmo_tts = new QPlainTextEdit(grp_tts);
    rb_tts_none = new QRadioButton(QStringLiteral("以节目为准"), grp_tts);
    rb_tts_counts = new QRadioButton(QStringLiteral("按次数"), grp_tts);
    ud_tts_counts = new QSpinBox(grp_tts);
    ud_tts_counts->setRange(1, 255);
    auto* ttsLayout = new QFormLayout(grp_tts);
    ttsLayout->addRow(mmo_tts);
    ttsLayout->addRow(rb_tts_none);
    ttsLayout->addRow(rb_tts_counts, ud_tts_counts);
    for (QWidget* w :
         std::initializer_list<QWidget*>{chk_play_week, grp_play_week, chk_play_tts, grp_tts})
        weekLayout->addWidget(w);
    page->addWidget(weekAndSpeech);

    connect(rb_counts, &QRadioButton::clicked, this, &TForm3::rb_countsClick);
    connect(rb_time, &QRadioButton::clicked, this, &TForm3::rb_timeClick);
    connect(rb_always, &QRadioButton::clicked, this, &TForm3::rb_alwaysClick);
    connect(ud_counts, &QSpinBox::valueChanged, this, &TForm3::edt_countsChange);
    connect(ud_time, &QSpinBox::valueChanged, this, &TForm3::edt_timeChange);
    connect(chk_play_date, &QCheckBox::clicked, this, &TForm3::chk_play_dateClick);
    connect(chk_play_time, &QCheckBox::clicked, this, &TForm3::chk_play_timeClick);
    connect(chk_play_week, &QCheckBox::clicked, this, &TForm3::chk_play_weekClick);
    for (int i = 0; i < 7; ++i)
        connect(chk_w[i], &QCheckBox::clicked, this, &TForm3::chk_w1Click);
    connect(chk_w[7], &QCheckBox::clicked, this, &TForm3::chk_w8Click);
    connect(dtp_start_date, &QDateEdit::dateChanged, this, &TForm3::dtp_start_dateChange);
    connect(dtp_end_date, &QDateEdit::dateChanged, this, &TForm3::dtp_end_dateChange);
    connect(dtp_start_time, &QTimeEdit::timeChanged, this, &TForm3::dtp_start_timeChange);
    connect(dtp_end_time, &QTimeEdit::timeChanged, this, &TForm3::dtp_end_timeChange);
    connect(chk_play_tts, &QCheckBox::clicked, this, &TForm3::chk_play_ttsClick);
    connect(mmo_tts, &QPlainTextEdit::textChanged, this, &TForm3::mmo_ttsChange);
    connect(rb_tts_none, &QRadioButton::clicked, this, &TForm3::rb_tts_noneClick);
    connect(rb_tts_counts, &QRadioButton::clicked, this, &TForm3::rb_tts_countsClick);
    connect(ud_tts_counts, &QSpinBox::valueChanged, this, &TForm3::ud_tts_countsClick);
}

void TForm3::buildImageTextPage() {
    QWidget* page = pgc1->widget(2);
    auto* layout = new QHBoxLayout(page);
    auto* buttons = new QVBoxLayout;
    sbtn_new_txt = new QPushButton(QStringLiteral("新建"), page);
    sbtn_open_txt = new QPushButton(QStringLiteral("打开"), page);
    sbtn_edit = new QPushButton(QStringLiteral("编辑"), page);
    sbtn_del = new QPushButton(QStringLiteral("删除"), page);
    for (QPushButton* b : {sbtn_new_txt, sbtn_open_txt, sbtn_edit, sbtn_del})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    strg1 = new QTableWidget(1, 7, page);
    strg1->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("文件"),
                                      QStringLiteral("特技"), QStringLiteral("速度"),
                                      QStringLiteral("停留(秒)"), QStringLiteral("总帧数"),
                                      QStringLiteral("当前帧")});
    const int widths[] = {38, 465, 105, 55, 52, 63, 72};
    for (int c = 0; c < 7; ++c)
        strg1->setColumnWidth(c, widths[c]);
    strg1->verticalHeader()->hide();
    strg1->verticalHeader()->setDefaultSectionSize(18);
    strg1->setSelectionBehavior(QAbstractItemView::SelectRows);
    strg1->setSelectionMode(QAbstractItemView::SingleSelection);
    strg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(strg1, 1);

    auto* settings = new QFormLayout;
    lbl_tj = new QLabel(QStringLiteral("特技"), page);
    cbb_tj = new QComboBox(page);
    lbl_speed = new QLabel(QStringLiteral("速度"), page);
    cbb_speed = makeSpeedList(page);
    cbb_speed->setCurrentIndex(-1);
    lbl_stay = new QLabel(QStringLiteral("停留 (秒)"), page);
    ud_stay = new QSpinBox(page);
    ud_stay->setRange(0, 100);
    lbl_frame = new QLabel(QStringLiteral("当前帧"), page);
    ud_frame = new QSpinBox(page);
    ud_frame->setRange(1, 1);
    edt_frames = new QLineEdit(page);
    edt_frames->setEnabled(false);
    settings->addRow(lbl_tj, cbb_tj);
    settings->addRow(lbl_speed, cbb_speed);
    settings->addRow(lbl_stay, ud_stay);
    auto* pages = new QHBoxLayout;
    pages->addWidget(ud_frame);
    pages->addWidget(edt_frames);
    settings->addRow(lbl_frame, pages);
    layout->addLayout(settings);

    pm_open = new QMenu(this);
    pm_open->addAction(QStringLiteral("新建文本&"))->setEnabled(false);
    connect(pm_open->addAction(QStringLiteral("打开文件&")), &QAction::triggered, this,
            &TForm3::sbtn_open_txtClick);
    strg1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(strg1, &QWidget::customContextMenuRequested, this, &TForm3::strg1MouseDown);
    strg1->viewport()->installEventFilter(this);

    connect(sbtn_new_txt, &QPushButton::clicked, this, &TForm3::sbtn_new_txtClick);
    connect(sbtn_open_txt, &QPushButton::clicked, this, &TForm3::sbtn_open_txtClick);
    connect(sbtn_edit, &QPushButton::clicked, this, &TForm3::sbtn_editClick);
    connect(sbtn_del, &QPushButton::clicked, this, &TForm3::sbtn_delClick);
    connect(strg1, &QTableWidget::cellClicked, this, [this](int row, int) { strg1Click(row); });
    connect(strg1, &QTableWidget::cellDoubleClicked, this, &TForm3::strg1DblClick);
    connect(cbb_tj, &QComboBox::activated, this, &TForm3::cbb_tjChange);
    connect(cbb_speed, &QComboBox::activated, this, &TForm3::cbb_speedChange);
    connect(ud_stay, &QSpinBox::valueChanged, this, &TForm3::edt_stayChange);
    connect(ud_frame, &QSpinBox::valueChanged, this, &TForm3::edt_frameChange);
}

void TForm3::buildSubtitlePage() {
    QWidget* page = pgc1->widget(4);
    auto* layout = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    sbtn_open_single = new QPushButton(QStringLiteral("打开"), page);
    cbb_font_name = new QComboBox(page);
    cbb_font_name->addItems(documentFontNames());
    cbb_font_name->setCurrentIndex(cbb_font_name->findText(QStringLiteral("宋体")));
    ud_font_size = new QSpinBox(page);
    ud_font_size->setRange(8, 256);
    ud_font_size->setValue(12);
    cbb_color = makeColourList(page);
    auto makeStyleButton = [page](const QString& text) {
        auto* button = new QToolButton(page);
        button->setText(text);
        button->setCheckable(true);
        return button;
    };
    btn_single_b = makeStyleButton(QStringLiteral("B"));
    btn_single_i = makeStyleButton(QStringLiteral("I"));
    btn_single_u = makeStyleButton(QStringLiteral("U"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{sbtn_open_single, cbb_font_name, ud_font_size, cbb_color,
                                         btn_single_b, btn_single_i, btn_single_u})
        tools->addWidget(w);
    tools->addStretch(1);
    layout->addLayout(tools);

    auto* body = new QHBoxLayout;
    redt_single = new QTextEdit(page);
    redt_single->setAcceptRichText(true);
    redt_single->setStyleSheet(QStringLiteral("QTextEdit { background: black; color: red; }"));
    QFont editorFont(QStringLiteral("宋体"));
    editorFont.setPointSize(12);
    redt_single->setFont(editorFont);
    redt_single->setTextColor(Qt::red);
    redt_single->installEventFilter(this);
    redt_single->viewport()->installEventFilter(this);
    body->addWidget(redt_single, 1);

    auto* settings = new QFormLayout;
    lbl1_single = new QLabel(QStringLiteral("特技"), page);
    cbb_tj_single = new QComboBox(page);
    lbl2_single = new QLabel(QStringLiteral("速度"), page);
    cbb_speed_single = makeSpeedList(page);
    cbb_speed_single->setCurrentIndex(-1);
    lbl_single_stay = new QLabel(QStringLiteral("停留(秒)"), page);
    ud_single_enter_stay = new QSpinBox(page);
    ud_single_enter_stay->setRange(0, 65535);
    lbl_single = new QLabel(QStringLiteral("对齐"), page);
    cbb_align = new QComboBox(page);
    cbb_align->addItems({QStringLiteral("靠上"), QStringLiteral("居中"), QStringLiteral("靠下")});
    lbl_rotate_single = new QLabel(QStringLiteral("旋转"), page);
    cbb_rotate = new QComboBox(page);
    cbb_rotate->addItems({QStringLiteral("不旋转"), QStringLiteral("旋转90度"),
                          QStringLiteral("旋转180度"), QStringLiteral("旋转270度")});
    ud_stay_single = new QSpinBox(page);
    ud_stay_single->setRange(0, 65535);
    ud_stay_single->hide();
    cbb_v_align = new QComboBox(page);
    cbb_v_align->addItems(
        {QStringLiteral("不分段"), QStringLiteral("分段,居中"), QStringLiteral("分段,间隔")});
    cbb_v_align->hide();
    settings->addRow(lbl1_single, cbb_tj_single);
    settings->addRow(lbl2_single, cbb_speed_single);
    settings->addRow(lbl_single_stay, ud_single_enter_stay);
    settings->addRow(lbl_single, cbb_align);
    settings->addRow(lbl_rotate_single, cbb_rotate);
    body->addLayout(settings);
    layout->addLayout(body, 1);

    connect(sbtn_open_single, &QPushButton::clicked, this, &TForm3::sbtn_open_singleClick);
    connect(cbb_tj_single, &QComboBox::activated, this, &TForm3::cbb_tj_singleChange);
    connect(cbb_speed_single, &QComboBox::activated, this, &TForm3::cbb_speed_singleChange);
    connect(ud_single_enter_stay, &QSpinBox::valueChanged, this,
            &TForm3::edt_single_enter_stayChange);
    connect(cbb_align, &QComboBox::activated, this, &TForm3::cbb_alignChange);
    connect(cbb_rotate, &QComboBox::activated, this, &TForm3::cbb_rotateChange);
    connect(btn_single_b, &QToolButton::clicked, this, &TForm3::btn_single_bClick);
    connect(btn_single_i, &QToolButton::clicked, this, &TForm3::btn_single_iClick);
    connect(btn_single_u, &QToolButton::clicked, this, &TForm3::btn_single_uClick);
    connect(cbb_color, &QComboBox::activated, this, &TForm3::cbb_colorChange);
    connect(ud_font_size, &QSpinBox::valueChanged, this, &TForm3::edt_font_sizeChange);
    connect(cbb_font_name, &QComboBox::activated, this, &TForm3::cbb_font_nameChange);
    connect(redt_single, &QTextEdit::textChanged, this, &TForm3::redt_singleChange);
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm3::FormShow() {
    auto fillEffects = [](QComboBox* list, const QString& continuous) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(effect_item_text(0, QStringLiteral("随机")));
        int item = 1;
        for (int g = 0; g < effect_table.group_count && g < 5; ++g)
            for (int i = 0; i < effect_table.group_size[g] && i < 10; ++i)
                list->addItem(effect_item_text(item++, effect_table.group_effect[g][i]));
        list->addItem(effect_item_text(item, continuous));
        list->setCurrentIndex(0);
    };
    fillEffects(cbb_tj, QStringLiteral("连续上移"));
    fillEffects(cbb_tj_single, QStringLiteral("连续左移"));
    cbb_dtzk_action->clear();
    for (int i = 0; i < cbb_tj_single->count(); ++i)
        cbb_dtzk_action->addItem(cbb_tj_single->itemText(i));
    cbb_dtzk_action->setCurrentIndex(0);
    ApplyColourMode();
}

void TForm3::DrawRegion(QObject*, window_struct* region) {
    play_list_struct* list = current_play_list();
    if (!region || !region->box || !list)
        return;
    SubtitleEditorContent unsaved;
    unsaved.document = unsavedSubtitle(&unsaved.path);
    RegionRenderContext context;
    context.now = clock_source::now();
    context.colour_mode = list->card.colour_mode;
    context.unsaved_subtitle = unsaved.document ? &unsaved : nullptr;
    QImage picture = render_region(*region, context, FDigitGroups);
    if (picture.isNull()) {
        // A region without size: an empty box.
        picture = QImage(qMax(1, region->width), qMax(1, region->height), QImage::Format_RGB32);
        picture.fill(Qt::black);
    }
    region->box->setPicture(picture);
    // The image/text page shows the current item's page count as the drawing found it.
    if (region->kind == kind_image_text && region == current_region() && region->current_file) {
        setGridText(region->current_file_index, 5,
                    QString::number(region->current_file->page_count));
        showPageCount(region->current_file->page_count);
    }
}

namespace {

// Effect list keys of section `Method`, item 0 (random) to item 30 (effect code 29).
const char* const effect_keys[] = {"Random",
                                   "Static",
                                   "MoveLeft",
                                   "MoveRight",
                                   "MoveUp",
                                   "MoveDown",
                                   "CurtainLeft",
                                   "CurtainRight",
                                   "CurtainUp",
                                   "CurtainDown",
                                   "CurtainLeftTop",
                                   "CurtainLeftBottom",
                                   "CurtainRightTop",
                                   "CurtainRightBottom",
                                   "CurtainLeftRightToCenter",
                                   "CurtainCenterToLeftRight",
                                   "CurtainTopBottomToCenter",
                                   "CurtainCenterToTopBottom",
                                   "CrossCurtainLeftAndRight",
                                   "CrossCurtainUpAndDown",
                                   "VerticalBlinds",
                                   "HorizontalBlinds",
                                   "CurtainBorderToCenter",
                                   "CurtainCenterToBorder",
                                   "CurtainCenterToCorners",
                                   "CurtainCornersToCenter",
                                   "CircleShapedOpen",
                                   "SemiCircleShapedOpen",
                                   "LeftLaser",
                                   "RightLaser",
                                   "Snowing"};

// The English text of an `attribute` (or `menu`) key where the language file lacks it.
QString attributeDefault(const QString& key) {
    static const QHash<QString, QString> odd = {
        {QStringLiteral("TimePaly"), QStringLiteral("Time Paly(s)")},
        {QStringLiteral("RegionBorder"), QStringLiteral("Region border")},
        {QStringLiteral("HoldTime"), QStringLiteral("Hold Time(s)")},
        {QStringLiteral("MultiLine"), QStringLiteral("Multi-Line")},
        {QStringLiteral("CustomLine"), QStringLiteral("Custom")},
        {QStringLiteral("TextInFront"), QStringLiteral("Text in front")},
        {QStringLiteral("A_top"), QStringLiteral("Top")},
        {QStringLiteral("A_center"), QStringLiteral("Center")},
        {QStringLiteral("A_bottom"), QStringLiteral("Bottom")},
        {QStringLiteral("R0"), QStringLiteral("Rotate 0°")},
        {QStringLiteral("R90"), QStringLiteral("Rotate 90°")},
        {QStringLiteral("R180"), QStringLiteral("Rotate 180°")},
        {QStringLiteral("R270"), QStringLiteral("Rotate 270°")},
    };
    static const QStringList days = {QStringLiteral("Mon"), QStringLiteral("Tues"),
                                     QStringLiteral("Wed"), QStringLiteral("Thur"),
                                     QStringLiteral("Fri"), QStringLiteral("Sat"),
                                     QStringLiteral("Sun")};
    if (days.contains(key))
        return key + QLatin1Char('.');
    return odd.value(key, translation::spacedKey(key));
}

} // namespace

// The panel's captions from the language file named by the main window (opened here for
// this one call); captions the file lacks take their English texts.
void TForm3::ApplyLanguage() {
    const QString fileName = Form1 ? Form1->languageFileName() : QString();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    const IniFile language(fileName);
    auto attribute = [&language](const char* key) {
        const QString k = QString::fromLatin1(key);
        return language.readString(QStringLiteral("attribute"), k, attributeDefault(k));
    };
    auto method = [&language](const char* key, bool spaced) {
        const QString k = QString::fromLatin1(key);
        return language.readString(QStringLiteral("Method"), k,
                                   spaced ? translation::spacedKey(k) : k);
    };

    lbl_win_name->setText(attribute("Name"));
    lbl_win_w->setText(attribute("Width"));
    lbl_win_h->setText(attribute("Height"));
    const char* const rows[] = {"ControllerType", "ScreenSpecifications", "CommunicationMode",
                                "PlayFilePath"};
    for (int row = 0; row < strgd_screen->rowCount() && row < 4; ++row)
        strgd_screen->item(row, 0)->setText(attribute(rows[row]));
    btn_setting->setText(language.readString(QStringLiteral("menu"),
                                             QStringLiteral("SetScreenParameters"),
                                             QStringLiteral("Set Screen Parameters")));

    grp_play_mode->setTitle(attribute("PlayMode"));
    rb_counts->setText(attribute("OrderPlay"));
    rb_time->setText(attribute("TimePaly"));
    rb_always->setText(attribute("LoopPlay"));
    chk_prg_frame->setText(attribute("Border"));
    rb_frame_single->setText(attribute("SingleColor"));
    rb_frame_db->setText(attribute("MultiColour"));
    lbl_action->setText(attribute("Method"));
    lbl_frame_speed->setText(attribute("Speed"));
    const char* const movements[] = {"Static", "ClockwiseRotation", "AnticlockwiseRotation"};
    for (int i = 0; i < 3 && i < cbb_action->count(); ++i)
        cbb_action->setItemText(i, method(movements[i], true));
    const QString fastest = language.readString(QStringLiteral("Speed"), QStringLiteral("1"),
                                                QStringLiteral("1(Fastest)"));
    const QString slowest = language.readString(QStringLiteral("Speed"), QStringLiteral("16"),
                                                QStringLiteral("16(Slowest)"));
    for (QComboBox* list : {cbb_frame_speed, cbb_win_frame_speed, cbb_speed, cbb_speed_single}) {
        list->setItemText(0, fastest);
        list->setItemText(speed_item_count - 1, slowest);
    }

    chk_win_frame->setText(attribute("RegionBorder"));
    rb_win_frame_single->setText(attribute("SingleColor"));
    rb_win_frame_db->setText(attribute("MultiColour"));
    lbl_win_frame_action->setText(attribute("Method"));
    lbl_win_frame_speed->setText(attribute("Speed"));
    for (int i = 0; i < 3; ++i)
        cbb_win_frame_action->setItemText(i, method(movements[i], true));

    chk_play_date->setText(attribute("PlayDate"));
    lbl_start_date->setText(attribute("Start"));
    lbl_end_date->setText(attribute("End"));
    chk_play_time->setText(attribute("PlayTime"));
    lbl_start_time->setText(attribute("Start"));
    lbl_end_time->setText(attribute("End"));
    chk_play_week->setText(attribute("PlayWeek"));
    const char* const days[] = {"Mon", "Tues", "Wed", "Thur", "Fri", "Sat", "Sun", "All"};
    for (int i = 0; i < 8; ++i)
        chk_w[i]->setText(attribute(days[i]));

    const char* const headings[] = {"No.",      "File",      "Method",   "Speed",
                                    "HoldTime", "PageCount", "PageIndex"};
    for (int c = 0; c < strg1->columnCount() && c < 7; ++c)
        strg1->setHorizontalHeaderItem(c, new QTableWidgetItem(attribute(headings[c])));
    lbl_tj->setText(attribute("Method"));
    lbl_speed->setText(attribute("Speed"));
    lbl_stay->setText(attribute("HoldTime"));
    lbl_frame->setText(attribute("PageIndex"));
    sbtn_new_txt->setText(attribute("New"));
    sbtn_open_txt->setText(attribute("Open"));
    sbtn_edit->setText(attribute("Edit"));
    sbtn_del->setText(attribute("Delete"));

    lbl1_single->setText(attribute("Method"));
    lbl2_single->setText(attribute("Speed"));
    lbl_single_stay->setText(attribute("HoldTime"));
    lbl_single->setText(attribute("Align"));
    lbl_rotate_single->setText(attribute("Rotate"));
    const char* const alignments[] = {"A_top", "A_center", "A_bottom"};
    for (int i = 0; i < 3; ++i)
        cbb_align->setItemText(i, attribute(alignments[i]));
    const char* const rotations[] = {"R0", "R90", "R180", "R270"};
    for (int i = 0; i < 4; ++i)
        cbb_rotate->setItemText(i, attribute(rotations[i]));

    // The effect lists: items 0 to 30 of both; item 31 of the subtitle list only (the
    // image/text list keeps its own continuous move).
    for (int n = 0; n < 31; ++n) {
        const QString text = effect_item_text(n, method(effect_keys[n], false));
        for (QComboBox* list : {cbb_tj, cbb_tj_single})
            if (n < list->count())
                list->setItemText(n, text);
    }
    if (cbb_tj_single->count() > 31)
        cbb_tj_single->setItemText(31, effect_item_text(31, method("ContinuousMoveLeft", false)));
    cbb_tj->setCurrentIndex(0);
    cbb_tj_single->setCurrentIndex(0);
}

void TForm3::EnableControls(QWidget* control, bool enabled) {
    if (!control)
        return;
    control->setEnabled(enabled);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->setEnabled(enabled);
}

const QTextDocument* TForm3::unsavedSubtitle(QString* path) const {
    if (redt_single_Tag != loading_mark)
        return nullptr;
    if (path)
        *path = redt_single_Hint;
    return redt_single->document();
}

void TForm3::setFileChooser(std::function<QString(const QString&)> chooser) {
    fileChooser() = std::move(chooser);
}

bool TForm3::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QWidget::event(event);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == redt_single && event->type() == QEvent::FocusOut)
        redt_singleExit();
    else if (watched == redt_single && event->type() == QEvent::Leave)
        redt_singleExit();
    else if (watched == redt_single->viewport() && event->type() == QEvent::MouseButtonPress)
        QTimer::singleShot(0, this, &TForm3::UpdateSubtitleStyleControls);
    else if (watched == redt_single->viewport() && event->type() == QEvent::Wheel)
        return redt_singleMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    else if (watched == strg1->viewport() && event->type() == QEvent::Wheel)
        return true; // the list does not scroll under the wheel
    return QWidget::eventFilter(watched, event);
}

// --- Colour and pattern lists -------------------------------------------------------------

void TForm3::ApplyColourMode() {
    const QStringList names = colour_names(screenColourMode());
    for (QComboBox* list :
         std::initializer_list<QComboBox*>{cbb_frame_color, cbb_win_frame_color, cbb_color}) {
        const QSignalBlocker quiet(list);
        const int kept = list->currentIndex();
        list->clear();
        list->addItems(names);
        list->setCurrentIndex(kept < list->count() ? kept : -1);
    }
    // A single-colour screen has no dual-colour program border; full colour leaves the choice
    // as it is.
    if (screenColourMode() == colour_single)
        rb_frame_db->setEnabled(false);
    else if (screenColourMode() == colour_two)
        rb_frame_db->setEnabled(true);
}

void TForm3::drawColourItem(QPainter& painter, const QRect& rect, int index, bool focused) const {
    painter.fillRect(rect, focused ? palette().color(QPalette::WindowText) : QColor(Qt::white));
    painter.fillRect(rect.adjusted(3, 2, -3, -2),
                     colour::toQColor(quint32(palette_colour(screenColourMode(), index))));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(2, 1, -3, -2));
}

void TForm3::drawPatternItem(QPainter& painter, const QRect& rect, int mode, int index,
                             bool focused) const {
    painter.fillRect(rect, focused ? QColor(192, 192, 192) : QColor(Qt::white));
    const int rows = qMax(1, border_pattern_rows(mode, index));
    const QImage picture = border_pattern_picture(mode, index).copy(0, 0, 64, rows);
    const QRect target(rect.left() + 3, rect.top() + (rect.height() - rows) / 2, 64, rows);
    painter.drawImage(target, picture);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(rect.left() + 72, rect.top() + 2, rect.width() - 72, rect.height() - 2),
                     Qt::AlignLeft | Qt::AlignTop,
                     QString::number(border_pattern_rows(mode, index)));
}

// --- Program page -------------------------------------------------------------------------

void TForm3::setPlayMode(int mode, QSpinBox* count) {
    if (FLoading == loading_mark || pgc1_Tag == 1)
        return;
    program_struct* program = current_program();
    if (!program)
        return;
    program->play_mode = uint8_t(mode);
    program->play_counts = count->value();
    ud_counts->setEnabled(mode == play_times);
    ud_time->setEnabled(mode == play_seconds);
}

void TForm3::rb_countsClick() {
    setPlayMode(play_times, ud_counts);
}

void TForm3::rb_timeClick() {
    setPlayMode(play_seconds, ud_time);
}

void TForm3::rb_alwaysClick() {
    setPlayMode(play_always, ud_counts);
}

void TForm3::edt_countsChange() {
    program_struct* program = current_program();
    if (FLoading != loading_mark && program && rb_counts->isChecked())
        program->play_counts = ud_counts->value();
}

void TForm3::edt_timeChange() {
    program_struct* program = current_program();
    if (FLoading != loading_mark && program && rb_time->isChecked())
        program->play_counts = ud_time->value();
}

void TForm3::setPeriodFlag(QCheckBox* box, QGroupBox* group, int bit) {
    if (FLoading == loading_mark)
        return;
    program_struct* program = current_program();
    if (!program)
        return;
    if (box->isChecked())
        program->time_type = uint16_t(program->time_type | (1u << bit));
    else
        program->time_type = uint16_t(program->time_type & ~(1u << bit));
    EnableControls(group, box->isChecked());
}

void TForm3::chk_play_dateClick() {
    setPeriodFlag(chk_play_date, grp_play_date, 0);
}

void TForm3::chk_play_timeClick() {
    setPeriodFlag(chk_play_time, grp_play_time, 1);
}

void TForm3::chk_play_weekClick() {
    setPeriodFlag(chk_play_week, grp_play_week, 2);
}

void TForm3::chk_w1Click() {
    auto* box = qobject_cast<QCheckBox*>(sender());
    program_struct* program = current_program();
    if (FLoading == loading_mark || !box || !program)
        return;
    program->week = with_week_bit(program->week, box->property("Tag").toInt(), box->isChecked());
}

void TForm3::chk_w8Click() {
    program_struct* program = current_program();
    if (FLoading == loading_mark || !program)
        return;
    const bool all = chk_w[7]->isChecked();
    program->week = all ? uint16_t(program->week | 0x7F) : uint16_t(0);
    for (int i = 0; i < 7; ++i)
        showChecked(chk_w[i], all);
}

namespace {

void storeDate(uint16_t (&field)[3], const QDate& date) {
    field[0] = uint16_t(date.year());
    field[1] = uint16_t(date.month());
    field[2] = uint16_t(date.day());
}

void storeTime(uint16_t (&field)[3], const QTime& time) {
    field[0] = uint16_t(time.hour());
    field[1] = uint16_t(time.minute());
    field[2] = uint16_t(time.second());
}

} // namespace

void TForm3::dtp_start_dateChange() {
    if (program_struct* program = current_program(); program && FLoading != loading_mark)
        storeDate(program->start_date, dtp_start_date->date());
}

void TForm3::dtp_end_dateChange() {
    if (program_struct* program = current_program(); program && FLoading != loading_mark)
        storeDate(program->end_date, dtp_end_date->date());
}

void TForm3::dtp_start_timeChange() {
    if (program_struct* program = current_program(); program && FLoading != loading_mark)
        storeTime(program->start_time, dtp_start_time->time());
}

void TForm3::dtp_end_timeChange() {
    if (program_struct* program = current_program(); program && FLoading != loading_mark)
        storeTime(program->end_time, dtp_end_time->time());
}

void TForm3::chk_play_ttsClick() {
    program_struct* program = current_program();
    if (FLoading == loading_mark || !program)
        return;
    program->tts.enable = chk_play_tts->isChecked() ? 1 : 0;
    EnableControls(grp_tts, chk_play_tts->isChecked());
}

// The speech text keeps a CR LF after every line.
void TForm3::mmo_ttsChange() {
    program_struct* program = current_program();
    if (FLoading == loading_mark || !program)
        return;
    QString text;
    for (const QString& line : mmo_tts->toPlainText().split(QLatin1Char('\n')))
        text += line + QStringLiteral("\r\n");
    program->tts.text = text;
}

void TForm3::rb_tts_noneClick() {
    if (rb_tts_none->isChecked())
        ud_tts_counts->setEnabled(false);
    if (program_struct* program = current_program(); program && FLoading != loading_mark)
        program->tts.play_counts = 0;
}

void TForm3::rb_tts_countsClick() {
    if (rb_tts_counts->isChecked())
        ud_tts_counts->setEnabled(true);
    if (program_struct* program = current_program(); program && FLoading != loading_mark)
        program->tts.play_counts = ud_tts_counts->value();
}

void TForm3::ud_tts_countsClick() {
    program_struct* program = current_program();
    if (program && FLoading != loading_mark && rb_tts_counts->isChecked())
        program->tts.play_counts = ud_tts_counts->value();
}

// --- Program border -----------------------------------------------------------------------

void TForm3::placeRegionPanel(const program_struct& program) {
    if (!Form4)
        return;
    const int fw = program.frame ? program.frame_width : 0;
    Form4->setRegionPanelBounds(fw, fw, Form4->width() - 2 * fw, Form4->height() - 2 * fw);
}

// Rebuilds the program's pattern from the mode's selected picture and shows it on the canvas.
void TForm3::buildProgramBorder(program_struct& program, int mode) {
    if (!build_border_pattern(program, programBorderEditor(), mode, screenColourMode()))
        return;
    placeRegionPanel(program);
    if (Form4)
        Form4->tmr_play->start();
}

TForm3::BorderEditor TForm3::programBorderEditor() const {
    return {rb_frame_db, cbb_frame_single, cbb_frame_db, cbb_frame_color};
}

void TForm3::UpdateProgramBorderColorChoice(int borderMode) {
    update_border_colour_choice(programBorderEditor(), borderMode, screenColourMode());
}

void TForm3::chk_prg_frameClick() {
    program_struct* program = current_program();
    if (!program)
        return;
    if (!chk_prg_frame->isChecked()) {
        program->frame = 0;
        EnableControls(grp_frame, false);
        placeRegionPanel(*program);
        return;
    }
    program->frame = 1;
    // A dual-colour border stays dual when it is switched on again.
    const int mode = program->frame_mode == border_dual && rb_frame_db->isChecked() ? border_dual
                                                                                    : border_single;
    select_first_pattern_if_none(programBorderEditor(), mode);
    buildProgramBorder(*program, mode);
    EnableControls(grp_frame, true);
    UpdateProgramBorderColorChoice(program->frame_mode);
    placeRegionPanel(*program);
}

void TForm3::rb_frame_singleClick() {
    if (program_struct* program = current_program()) {
        choose_border_kind(*program, programBorderEditor(), border_single, screenColourMode());
        buildProgramBorder(*program, border_single);
    }
}

void TForm3::rb_frame_dbClick() {
    if (program_struct* program = current_program()) {
        choose_border_kind(*program, programBorderEditor(), border_dual, screenColourMode());
        buildProgramBorder(*program, border_dual);
    }
}

void TForm3::cbb_frame_singleChange(int) {
    program_struct* program = current_program();
    if (FLoading != loading_mark && program)
        buildProgramBorder(*program, border_single);
}

void TForm3::cbb_frame_dbChange(int) {
    program_struct* program = current_program();
    if (FLoading != loading_mark && program)
        buildProgramBorder(*program, border_dual);
}

void TForm3::cbb_frame_colorChange(int index) {
    program_struct* program = current_program();
    if (!program || index < 0)
        return;
    program->frame_color = uint8_t(index);
    buildProgramBorder(*program, border_single);
}

// The program's movement and speed are kept four times over.
void TForm3::cbb_actionChange(int index) {
    program_struct* program = current_program();
    if (program && index >= 0)
        std::fill(std::begin(program->frame_action), std::end(program->frame_action),
                  uint8_t(index));
}

void TForm3::cbb_frame_speedChange(int index) {
    program_struct* program = current_program();
    if (program && index >= 0)
        std::fill(std::begin(program->frame_speed), std::end(program->frame_speed), uint8_t(index));
}

// --- Region border ------------------------------------------------------------------------

void TForm3::buildRegionBorder(window_struct& region, int mode) {
    if (build_border_pattern(region, regionBorderEditor(), mode, screenColourMode()))
        DrawRegion(this, &region);
}

TForm3::BorderEditor TForm3::regionBorderEditor() const {
    return {rb_win_frame_db, cbb_win_frame_single, cbb_win_frame_db, cbb_win_frame_color};
}

void TForm3::UpdateRegionBorderColorChoice(int borderMode) {
    update_border_colour_choice(regionBorderEditor(), borderMode, screenColourMode());
}

void TForm3::ShowRegionBorder(QObject*) {
    window_struct* region = current_region();
    if (!region)
        return;
    ApplyColourMode();
    showItem(cbb_win_frame_action, list_item_of_value(region->frame_action[0], 3));
    showItem(cbb_win_frame_speed, list_item_of_value(region->frame_speed[0], speed_item_count));
    if (region->frame_mode == border_dual) {
        showChecked(rb_win_frame_db, true);
        showItem(cbb_win_frame_db, list_item_of_value(region->frame_style, dual_pattern_count));
    } else {
        showChecked(rb_win_frame_single, true);
        showItem(cbb_win_frame_single,
                 list_item_of_value(region->frame_style, single_pattern_count));
        showItem(cbb_win_frame_color,
                 list_item_of_value(region->frame_color, cbb_win_frame_color->count()));
    }
    const bool bordered = region->frame_width != 0;
    showChecked(chk_win_frame, bordered);
    EnableControls(grp_win_frame, bordered);
    UpdateRegionBorderColorChoice(region->frame_mode);
}

void TForm3::chk_win_frameClick() {
    window_struct* region = current_region();
    if (!region)
        return;
    if (!chk_win_frame->isChecked()) {
        region->frame_width = 0;
        EnableControls(grp_win_frame, false);
        DrawRegion(this, region);
        return;
    }
    if (region->frame_mode == border_dual && !rb_win_frame_db->isChecked()) {
        region->frame_width = 0;
    } else {
        const int mode = region->frame_mode == border_dual ? border_dual : border_single;
        select_first_pattern_if_none(regionBorderEditor(), mode);
        buildRegionBorder(*region, mode);
    }
    EnableControls(grp_win_frame, true);
    UpdateRegionBorderColorChoice(region->frame_mode);
}

void TForm3::rb_win_frame_singleClick() {
    if (window_struct* region = current_region()) {
        choose_border_kind(*region, regionBorderEditor(), border_single, screenColourMode());
        buildRegionBorder(*region, border_single);
    }
}

void TForm3::rb_win_frame_dbClick() {
    if (window_struct* region = current_region()) {
        choose_border_kind(*region, regionBorderEditor(), border_dual, screenColourMode());
        buildRegionBorder(*region, border_dual);
    }
}

void TForm3::cbb_win_frame_singleChange(int) {
    window_struct* region = current_region();
    if (FLoading != loading_mark && region)
        buildRegionBorder(*region, border_single);
}

void TForm3::cbb_win_frame_dbChange(int) {
    window_struct* region = current_region();
    if (FLoading != loading_mark && region)
        buildRegionBorder(*region, border_dual);
}

void TForm3::cbb_win_frame_colorChange(int index) {
    window_struct* region = current_region();
    if (!region || index < 0)
        return;
    region->frame_color = uint8_t(index);
    buildRegionBorder(*region, border_single);
}

// A region keeps its movement and speed in the first entry only.
void TForm3::cbb_win_frame_actionChange(int index) {
    window_struct* region = current_region();
    if (FLoading != loading_mark && region && index >= 0)
        region->frame_action[0] = uint8_t(index);
}

void TForm3::cbb_win_frame_speedChange(int index) {
    window_struct* region = current_region();
    if (FLoading != loading_mark && region && index >= 0)
        region->frame_speed[0] = uint8_t(index);
}

// --- Region pages ---------------------------------------------------------------------------

// Until their pages come, the other kinds' loaders only show the region as it is drawn.
void TForm3::drawCurrentRegion() {
    if (window_struct* region = current_region())
        DrawRegion(this, region);
}

void TForm3::ShowTimeRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowDialRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowTimerRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowSensorRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowMultiFunctionRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowFestivalRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowDtzkRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowDynamicDrawRegion(QObject*) {
    drawCurrentRegion();
}

// --- Festival presets --------------------------------------------------------------------

void TForm3::buildFestivalMenu() {
    pm_festival = new QMenu(this);
    QMenu* lunar = pm_festival->addMenu(QStringLiteral("农历节日&"));
    QMenu* solar = pm_festival->addMenu(QStringLiteral("公历节日&"));
    for (int tag = 0; tag < festival_preset_count; ++tag) {
        QMenu* group = tag < 7 ? lunar : solar;
        QAction* item = group->addAction(QString::fromUtf16(festival_presets[tag].caption));
        connect(item, &QAction::triggered, this, [this, tag] { N5Click(tag); });
    }
    connect(pm_festival->addAction(QStringLiteral("添加所有节日&")), &QAction::triggered, this,
            &TForm3::N12Click);
}

void TForm3::appendFestivals(const QStringList& lines) {
    window_struct* region = current_region();
    if (FLoading == loading_mark || !region || region->kind != kind_festival)
        return;
    bool tooLong = false;
    const QString text = append_festival_lines(fixed_text(region->festival_list), lines, tooLong);
    if (tooLong || !set_fixed_text(region->festival_list, text)) {
        message_box::inform(this, QStringLiteral("节日过多"));
        return;
    }
    ShowFestivalRegion(this);
}

void TForm3::N5Click(int tag) {
    if (tag >= 0 && tag < festival_preset_count)
        appendFestivals({QString::fromUtf16(festival_presets[tag].line)});
}

void TForm3::N12Click() {
    QStringList lines;
    for (const festival_preset& preset : festival_presets)
        lines.append(QString::fromUtf16(preset.line));
    appendFestivals(lines);
}

// --- Image/text page ----------------------------------------------------------------------

void TForm3::setGridText(int row, int column, const QString& text) {
    if (row < 0 || row >= strg1->rowCount() - 1)
        return;
    QTableWidgetItem* cell = strg1->item(row, column);
    if (!cell)
        strg1->setItem(row, column, cell = new QTableWidgetItem);
    cell->setText(text);
}

void TForm3::showPageCount(int count) {
    edt_frames->setText(QString::number(count));
    const QSignalBlocker quiet(ud_frame);
    ud_frame->setMaximum(qMax(1, count));
}

void TForm3::showMediaItem(const file_item_struct& item) {
    showItem(cbb_tj, effect_item_of_code(item.in_action));
    showItem(cbb_speed, list_item_of_value(item.in_speed, speed_item_count));
    showValue(ud_stay, item.stay);
    showPageCount(item.page_count);
    showValue(ud_frame, item.page_index);
}

void TForm3::ShowImageTextRegion(QObject*) {
    window_struct* region = current_region();
    strg1_Tag = 1;
    strg1->clearContents();
    strg1->setRowCount(1);
    if (region) {
        strg1->setRowCount(region->file_count + 1);
        file_item_struct* item = region->first_file;
        for (int i = 0; item && i < region->file_count; ++i, item = item->next) {
            setGridText(i, 0, QString::number(i + 1));
            setGridText(i, 1, ansi_text(item->file_name));
            setGridText(i, 2, effectNameOf(cbb_tj, item->in_action));
            setGridText(i, 3, QString::number(item->in_speed + 1));
            setGridText(i, 4, QString::number(item->stay));
            setGridText(i, 5, QString::number(item->page_count));
            setGridText(i, 6, QString::number(item->page_index));
            if (i == region->current_file_index) {
                showMediaItem(*item);
                strg1->selectRow(i);
            }
        }
    }
    paintGridRows();
    strg1_Tag = 0;
}

void TForm3::strg1Click(int row) {
    if (row >= strg1->rowCount() - 1 || strg1_Tag == 1)
        return;
    window_struct* region = current_region();
    if (!region || row < 0)
        return;
    strg1_Tag = 1;
    if (row != region->current_file_index && select_media_item(region, row)) {
        showMediaItem(*region->current_file);
        DrawRegion(this, region);
    }
    if (file_item_struct* item = currentItem()) {
        // A moving picture plays its own frames: it enters at once.
        const bool gif = isGifName(ansi_text(item->file_name));
        if (gif) {
            item->in_action = 0;
            showItem(cbb_tj, 1);
            setGridText(region->current_file_index, 2, effectNameOf(cbb_tj, 0));
        }
        cbb_tj->setEnabled(!gif);
    }
    paintGridRows();
    strg1_Tag = 0;
}

// Only the empty last row, or the space below the rows, offers the menu.
void TForm3::strg1MouseDown(const QPoint& at) {
    const int row = strg1->rowAt(at.y());
    if (row < 0 || row == strg1->rowCount() - 1)
        pm_open->popup(strg1->viewport()->mapToGlobal(at));
}

void TForm3::paintGridRows() {
    const int current = strg1->currentRow();
    for (int row = 0; row < strg1->rowCount() - 1; ++row)
        for (int column = 0; column < strg1->columnCount(); ++column)
            if (QTableWidgetItem* cell = strg1->item(row, column))
                cell->setBackground(row == current ? QColor(166, 202, 240) : QColor(192, 220, 192));
}

void TForm3::strg1DblClick() {
    sbtn_editClick();
}

void TForm3::openDocumentEditor(const QString& path, int regionWidth) {
    if (!Form7)
        return;
    Form7->btn_newClick();
    if (!Form7->LoadDocument(path))
        log_prompt(log_colour::red, QStringLiteral("文件无法读取: %1").arg(path));
    Form7->SetDocumentWidth(regionWidth);
    Form7->edt1->setText(path);
    Form7->ShowModal();
}

void TForm3::sbtn_new_txtClick() {
    play_list_struct* list = current_play_list();
    window_struct* region = current_region();
    if (!list || !region)
        return;
    const QString folder = media_documents::folder();
    const QString path =
        folder.isEmpty()
            ? QString()
            : media_documents::first_free_name(folder, QStringLiteral("txt"),
                                               list->current_program_index, QStringLiteral("rvt"));
    if (path.isEmpty() || !add_media_file(current_screen(), path)) {
        message_box::inform(this, QStringLiteral("文件已达最大数量"));
        return;
    }
    if (!rich_text_file::save(path, QTextDocument())) {
        // Without its file the item would name nothing: take it back.
        delete_media_file(current_screen());
        message_box::inform(this, QStringLiteral("文件保存失败: %1").arg(path));
        ShowImageTextRegion(this);
        return;
    }
    region->current_file->page_index = 0;
    region->current_file->v_align = 1;
    DrawRegion(this, region);
    openDocumentEditor(path, region->width);
    DrawRegion(this, region);
    ShowImageTextRegion(this);
}

void TForm3::sbtn_open_txtClick() {
    if (!current_play_list() || !current_region())
        return;
    sbtn_open_txt->setEnabled(false);
    const QString path =
        chooseFile(this, QStringLiteral("All (*.rvt *.rtf *.gif *.jpg *.png *.bmp *.ico *.tif)"));
    if (!path.isEmpty()) {
        if (add_media_file(current_screen(), path)) {
            window_struct* region = current_region();
            region->current_file->in_action = isGifName(path) ? 0 : 1;
            region->current_file->page_index = 1;
            DrawRegion(this, region);
            ShowImageTextRegion(this);
        } else {
            message_box::inform(this, QStringLiteral("文件已达最大数量!"));
        }
    }
    sbtn_open_txt->setEnabled(true);
}

void TForm3::sbtn_editClick() {
    window_struct* region = current_region();
    if (!region)
        return;
    const int row = strg1->currentRow();
    if (row < 0 || row >= strg1->rowCount() - 1) {
        if (region->file_count == 0)
            sbtn_new_txtClick();
        return;
    }
    file_item_struct* item = media_item_at(region, row);
    if (!item)
        return;
    const QString path = ansi_text(item->file_name);
    const rich_text_file::Kind kind = rich_text_file::kindOf(path);
    if (kind != rich_text_file::Kind::rvt && kind != rich_text_file::Kind::rtf)
        return;
    openDocumentEditor(path, region->width);
    DrawRegion(this, region);
}

void TForm3::sbtn_delClick() {
    window_struct* region = current_region();
    if (!region)
        return;
    delete_media_file(current_screen());
    DrawRegion(this, region);
    ShowImageTextRegion(this);
}

void TForm3::cbb_tjChange(int index) {
    file_item_struct* item = currentItem();
    if (FLoading == loading_mark || !item || effect_code_of_item(index) < 0)
        return;
    item->in_action = effect_code_of_item(index);
    setGridText(current_region()->current_file_index, 2, effectNameOf(cbb_tj, item->in_action));
    // Random entries and instant ones come with their own stay.
    if (index == 0)
        ud_stay->setValue(5);
    else if (index == 1)
        ud_stay->setValue(10);
}

void TForm3::cbb_speedChange(int index) {
    file_item_struct* item = currentItem();
    if (!item || index < 0)
        return;
    item->in_speed = index;
    setGridText(current_region()->current_file_index, 3, QString::number(index + 1));
}

void TForm3::edt_stayChange() {
    file_item_struct* item = currentItem();
    if (FLoading == loading_mark || !item)
        return;
    item->stay = ud_stay->value();
    setGridText(current_region()->current_file_index, 4, QString::number(item->stay));
}

void TForm3::edt_frameChange() {
    file_item_struct* item = currentItem();
    if (FLoading == loading_mark || !item)
        return;
    item->page_index = ud_frame->value();
    setGridText(current_region()->current_file_index, 6, QString::number(item->page_index));
    DrawRegion(this, current_region());
}

// --- Subtitle page ------------------------------------------------------------------------

// Gives the current subtitle region a new, empty document in doc/.
bool TForm3::createSubtitleDocument() {
    play_list_struct* list = current_play_list();
    const QString folder = media_documents::folder();
    if (!list || folder.isEmpty())
        return false;
    const QString path = media_documents::first_free_name(
        folder, QStringLiteral("Subtitle"), list->current_program_index, QStringLiteral("rtf"));
    if (path.isEmpty()) {
        log_prompt(log_colour::red, QStringLiteral("文件已达最大数量"));
        return false;
    }
    QTextDocument empty;
    QTextCharFormat format;
    if (cbb_font_name->findText(QStringLiteral("宋体")) >= 0)
        format.setFontFamilies({QStringLiteral("宋体")});
    format.setFontPointSize(12);
    QTextCursor(&empty).setBlockCharFormat(format);
    if (!rich_text_file::save(path, empty)) {
        message_box::inform(this, QStringLiteral("文件保存失败: %1").arg(path));
        return false;
    }
    if (!add_media_file(current_screen(), path)) {
        QFile::remove(path);
        return false;
    }
    file_item_struct* item = current_region()->current_file;
    item->in_action = effect_continuous_move;
    item->in_speed = 0;
    return true;
}

void TForm3::loadSubtitleText() {
    window_struct* region = current_region();
    if (!region || !region->first_file)
        return;
    redt_single_Hint = ansi_text(region->first_file->file_name);
    const QSignalBlocker quiet(redt_single);
    if (!SubtitleText::load(redt_single_Hint, *redt_single->document())) {
        redt_single->clear();
        log_prompt(log_colour::red, QStringLiteral("文件无法读取: %1").arg(redt_single_Hint));
    }
    redt_single_Tag = 0;
}

void TForm3::ShowSubtitleRegion(QObject*) {
    if (Form1 && Form1->FLoadingProject == loading_mark)
        return;
    window_struct* region = current_region();
    if (!region)
        return;
    const bool created = region->file_count < 1;
    if (created && !createSubtitleDocument())
        return;
    const file_item_struct& item = *region->current_file;
    showItem(cbb_tj_single, effect_item_of_code(item.in_action));
    showItem(cbb_speed_single, list_item_of_value(item.in_speed, speed_item_count));
    showValue(ud_stay_single, item.stay);
    showValue(ud_single_enter_stay, item.enter_stay);
    showItem(cbb_v_align, list_item_of_value(item.v_align, cbb_v_align->count()));
    showItem(cbb_align, list_item_of_value(item.align, cbb_align->count()));
    showItem(cbb_rotate, list_item_of_value(item.rotate, cbb_rotate->count()));
    loadSubtitleText();
    if (created)
        DrawRegion(this, region);
}

void TForm3::sbtn_open_singleClick() {
    window_struct* region = current_region();
    if (!current_play_list() || !region || !region->first_file)
        return;
    sbtn_open_single->setEnabled(false);
    // The text being edited is kept before another file takes its place.
    redt_singleExit();
    const QString path = chooseFile(this, QStringLiteral("All (*.rtf *.txt)"));
    if (!path.isEmpty()) {
        if (set_ansi_text(region->first_file->file_name, path)) {
            region->first_file->page_index = 0;
            ShowSubtitleRegion(this);
            DrawRegion(this, region);
        } else {
            message_box::inform(this, QStringLiteral("文件路径过长: %1").arg(path));
        }
    }
    sbtn_open_single->setEnabled(true);
}

void TForm3::cbb_tj_singleChange(int index) {
    file_item_struct* item = currentItem();
    if (!item || effect_code_of_item(index) < 0)
        return;
    item->in_action = effect_code_of_item(index);
    if (index == 1) {
        ud_single_enter_stay->setValue(10);
        item->enter_stay = 10;
    }
}

void TForm3::cbb_speed_singleChange(int index) {
    if (file_item_struct* item = currentItem(); item && index >= 0)
        item->in_speed = index;
}

void TForm3::edt_single_enter_stayChange() {
    if (file_item_struct* item = currentItem(); item && FLoading != loading_mark)
        item->enter_stay = ud_single_enter_stay->value();
}

void TForm3::cbb_alignChange(int index) {
    if (file_item_struct* item = currentItem(); item && index >= 0) {
        item->align = index;
        DrawRegion(this, current_region());
    }
}

void TForm3::cbb_rotateChange(int index) {
    if (file_item_struct* item = currentItem(); item && index >= 0) {
        item->rotate = index;
        DrawRegion(this, current_region());
    }
}

// Applies `format` to the selection (or to the text typed next) and marks the text changed.
void TForm3::mergeSubtitleFormat(const QTextCharFormat& format) {
    redt_single->mergeCurrentCharFormat(format);
    redt_single_Tag = loading_mark;
}

void TForm3::btn_single_bClick() {
    QTextCharFormat format;
    format.setFontWeight(btn_single_b->isChecked() ? QFont::Bold : QFont::Normal);
    mergeSubtitleFormat(format);
}

void TForm3::btn_single_iClick() {
    QTextCharFormat format;
    format.setFontItalic(btn_single_i->isChecked());
    mergeSubtitleFormat(format);
}

void TForm3::btn_single_uClick() {
    QTextCharFormat format;
    format.setFontUnderline(btn_single_u->isChecked());
    mergeSubtitleFormat(format);
}

void TForm3::cbb_colorChange(int index) {
    if (index < 0)
        return;
    QTextCharFormat format;
    format.setForeground(colour::toQColor(quint32(palette_colour(screenColourMode(), index))));
    mergeSubtitleFormat(format);
}

void TForm3::edt_font_sizeChange() {
    if (FUpdatingStyles)
        return;
    QTextCharFormat format;
    format.setFontPointSize(ud_font_size->value());
    mergeSubtitleFormat(format);
}

void TForm3::cbb_font_nameChange(int index) {
    if (index < 0)
        return;
    QTextCharFormat format;
    format.setFontFamilies({cbb_font_name->itemText(index)});
    mergeSubtitleFormat(format);
}

void TForm3::UpdateSubtitleStyleControls() {
    if (FUpdatingStyles)
        return;
    FUpdatingStyles = true;
    const QTextCharFormat format = redt_single->currentCharFormat();
    showChecked(btn_single_b, format.fontWeight() >= QFont::Bold);
    showChecked(btn_single_i, format.fontItalic());
    showChecked(btn_single_u, format.fontUnderline());
    if (format.fontPointSize() > 0)
        showValue(ud_font_size, qRound(format.fontPointSize()));
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        showItem(cbb_font_name, cbb_font_name->findText(families.constFirst()));
    // Text in a colour the screen cannot show is turned into its first colour.
    // Text without a colour of its own shows in the editor's red.
    const quint32 shown = format.hasProperty(QTextFormat::ForegroundBrush)
                              ? colour::fromQColor(format.foreground().color())
                              : quint32(palette_colour(colour_single, 0));
    int item = -1;
    for (int i = 0; i < cbb_color->count(); ++i)
        if (quint32(palette_colour(screenColourMode(), i)) == shown)
            item = i;
    if (cbb_color->count() > 0) {
        showItem(cbb_color, item < 0 ? 0 : item);
        if (item < 0)
            cbb_colorChange(0);
    }
    FUpdatingStyles = false;
}

// Left Ctrl with the wheel makes the selection a point larger or smaller per step.
bool TForm3::redt_singleMouseWheel(int delta) {
    if (!LeftControlKey::isDown() || delta == 0)
        return false;
    const qreal size = redt_single->currentCharFormat().fontPointSize();
    QTextCharFormat format;
    format.setFontPointSize(qMax<qreal>(1, (size > 0 ? size : 12) + (delta > 0 ? 1 : -1)));
    redt_single->mergeCurrentCharFormat(format);
    return true;
}

void TForm3::redt_singleChange() {
    UpdateSubtitleStyleControls();
    if (!current_play_list())
        return;
    redt_single_Tag = loading_mark;
    if (window_struct* region = current_region(); region && region->kind == kind_subtitle)
        DrawRegion(this, region);
}

// Writes a changed subtitle text to its file.  A text file gets an RTF file of its own
// beside it, which the item then names; a failed write is reported and the text stays
// marked as changed.
void TForm3::redt_singleExit() {
    if (FSavingSubtitle || redt_single_Tag != loading_mark || !QFileInfo::exists(redt_single_Hint))
        return;
    FSavingSubtitle = true;
    const QString target = media_documents::rtf_target_for(redt_single_Hint);
    window_struct* region = current_region();
    file_item_struct* item = region && region->kind == kind_subtitle ? region->first_file : nullptr;
    const bool renamed = target != redt_single_Hint;
    bool saved = !target.isEmpty() && rich_text_file::save(target, *redt_single->document());
    if (saved && renamed) {
        if (item && ansi_text(item->file_name) == redt_single_Hint &&
            set_ansi_text(item->file_name, target)) {
            redt_single_Hint = target;
        } else {
            QFile::remove(target);
            saved = false;
        }
    }
    if (saved)
        redt_single_Tag = 0;
    else
        message_box::inform(this, QStringLiteral("文件保存失败: %1").arg(redt_single_Hint));
    FSavingSubtitle = false;
}

// --- Frame ---------------------------------------------------------------------------------

void TForm3::tmr_keyTimer() {
    tmr_key->stop();
    if (window_struct* region = current_region())
        DrawRegion(this, region);
}

void TForm3::btn_settingClick() {
    if (Form1)
        Form1->N6Click();
}

void TForm3::edt_win_nameChange(const QString& text) {
    if (FLoading == loading_mark || edt_win_name_Tag == 1 || !Form2)
        return;
    QTreeWidgetItem* node = Form2->tv1->currentItem();
    program_struct* program = current_program();
    if (!node || !program)
        return;
    const int level = TForm2::nodeLevel(node);
    bool stored = false;
    if (level == 1)
        stored = set_fixed_text(program->name, text);
    else if (level == 2 && current_region())
        stored = set_fixed_text(current_region()->name, text);
    if (stored)
        node->setText(0, text);
}

// A move keeps the box's picture; a new size draws the region again once the edits rest.
void TForm3::geometryChange(bool resized) {
    if (FLoading == loading_mark)
        return;
    window_struct* region = current_region();
    if (!region || !region->box)
        return;
    region->left = ud_win_x->value();
    region->top = ud_win_y->value();
    region->width = qMax(1, ud_win_w->value());
    region->height = qMax(1, ud_win_h->value());
    region->box->setGeometry(region->left, region->top, region->width, region->height);
    region->box->SetSelected(true);
    if (resized)
        tmr_key->start();
}

void TForm3::edt_win_xChange() {
    geometryChange(false);
}

void TForm3::edt_win_yChange() {
    geometryChange(false);
}

void TForm3::edt_win_wChange() {
    geometryChange(true);
}

void TForm3::edt_win_hChange() {
    geometryChange(true);
}
