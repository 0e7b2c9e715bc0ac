#include "regions/panel/tform3.h"

#include "mainwindow/tform1.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/ini_file.h"
#include "platform/clock.h"
#include "platform/translation.h"
#include "regions/render/region_renderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

TForm3* Form3 = nullptr;

namespace {

constexpr int loading_mark = 85;
constexpr int max_geometry = 8192;

QSpinBox* makeGeometryBox(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, max_geometry);
    return box;
}

screen_struct* currentScreen() {
    return media_root ? media_root->current_screen : nullptr;
}

window_struct* currentRegion() {
    screen_struct* screen = currentScreen();
    if (!screen || !screen->play_list || !screen->play_list->current_program)
        return nullptr;
    return screen->play_list->current_program->current_window;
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
    layout->addWidget(pnl_win_frame->parentWidget());
    layout->addWidget(pgc1, 1);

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
        QStringLiteral("ts_mult_fun"), QStringLiteral("万能"),      QStringLiteral("ts_festivel"),
        QStringLiteral("节日"),        QStringLiteral("ts_dtzk"),   QStringLiteral("动态字库"),
        QStringLiteral("ts_dy_draw"),  QStringLiteral("动态绘图")};
    for (int i = 0; i + 1 < regionPages.size(); i += 2)
        addPage(regionPages[i], regionPages[i + 1]);

    QWidget* imagePage = pgc1->widget(2);
    cbb_tj = new QComboBox(imagePage);
    (new QVBoxLayout(imagePage))->addWidget(cbb_tj);
    QWidget* subtitlePage = pgc1->widget(4);
    cbb_tj_single = new QComboBox(subtitlePage);
    redt_single = new QTextEdit(subtitlePage);
    auto* subtitleLayout = new QVBoxLayout(subtitlePage);
    subtitleLayout->addWidget(cbb_tj_single);
    subtitleLayout->addWidget(redt_single);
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
    auto* form = new QFormLayout(side);
    edt_win_name = new QLineEdit(side);
    edt_win_name->setMaxLength(name_capacity - 1);
    connect(edt_win_name, &QLineEdit::textEdited, this, &TForm3::edt_win_nameChange);
    ud_win_x = makeGeometryBox(side);
    ud_win_y = makeGeometryBox(side);
    ud_win_w = makeGeometryBox(side);
    ud_win_h = makeGeometryBox(side);
    lbl_win_name = new QLabel(QStringLiteral("名称 "), side);
    lbl_win_w = new QLabel(QStringLiteral("宽度"), side);
    lbl_win_h = new QLabel(QStringLiteral("高度"), side);
    form->addRow(lbl_win_name, edt_win_name);
    form->addRow(QStringLiteral("X"), ud_win_x);
    form->addRow(QStringLiteral("Y"), ud_win_y);
    form->addRow(lbl_win_w, ud_win_w);
    form->addRow(lbl_win_h, ud_win_h);
    for (QSpinBox* box : {ud_win_x, ud_win_y, ud_win_w, ud_win_h})
        connect(box, &QSpinBox::valueChanged, this, &TForm3::GeometryChange);
    pnl_win_frame = new QGroupBox(QStringLiteral("窗口边框"), side);
    pnl_win_frame->hide();
    form->addRow(pnl_win_frame);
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
    cbb_frame_single = new QComboBox(grp_frame);
    cbb_frame_db = new QComboBox(grp_frame);
    cbb_frame_color = new QComboBox(grp_frame);
    cbb_action = new QComboBox(grp_frame);
    cbb_action->addItems(
        {QStringLiteral("静止"), QStringLiteral("顺时针转动"), QStringLiteral("逆时针转动")});
    cbb_frame_speed = new QComboBox(grp_frame);
    cbb_frame_speed->addItem(QStringLiteral("1(最快)"));
    for (int speed = 2; speed <= 15; ++speed)
        cbb_frame_speed->addItem(QString::number(speed));
    cbb_frame_speed->addItem(QStringLiteral("16(最慢)"));
    frameLayout->addRow(rb_frame_single, cbb_frame_single);
    frameLayout->addRow(rb_frame_db, cbb_frame_db);
    frameLayout->addRow(QStringLiteral("颜色"), cbb_frame_color);
    lbl_action = new QLabel(QStringLiteral("特效"), grp_frame);
    lbl_frame_speed = new QLabel(QStringLiteral("速度"), grp_frame);
    frameLayout->addRow(lbl_action, cbb_action);
    frameLayout->addRow(lbl_frame_speed, cbb_frame_speed);
    page->addWidget(border);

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
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm3::FormShow() {
    auto fillEffects = [](QComboBox* list, const QString& continuous) {
        list->clear();
        list->addItem(QStringLiteral("1.随机"));
        int number = 2;
        for (int g = 0; g < effect_table.group_count && g < 5; ++g)
            for (int i = 0; i < effect_table.group_size[g] && i < 10; ++i)
                list->addItem(
                    QStringLiteral("%1.%2").arg(number++).arg(effect_table.group_effect[g][i]));
        list->addItem(QStringLiteral("%1.%2").arg(number).arg(continuous));
        list->setCurrentIndex(0);
    };
    fillEffects(cbb_tj, QStringLiteral("连续上移"));
    fillEffects(cbb_tj_single, QStringLiteral("连续左移"));
    cbb_dtzk_action->clear();
    for (int i = 0; i < cbb_tj_single->count(); ++i)
        cbb_dtzk_action->addItem(cbb_tj_single->itemText(i));
    cbb_dtzk_action->setCurrentIndex(0);
}

void TForm3::DrawRegion(QObject*, window_struct* region) {
    if (!region || !region->box || !media_root)
        return;
    const RegionRenderContext context{clock_source::now(),
                                      media_root->current_screen->play_list->card.colour_mode};
    QImage picture = render_region(*region, context, FDigitGroups);
    if (picture.isNull()) {
        // A region without size: an empty box.
        picture = QImage(qMax(1, region->width), qMax(1, region->height), QImage::Format_RGB32);
        picture.fill(Qt::black);
    }
    region->box->setPicture(picture);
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
    if (cbb_frame_speed->count() >= 16) {
        cbb_frame_speed->setItemText(0, language.readString(QStringLiteral("Speed"),
                                                            QStringLiteral("1"),
                                                            QStringLiteral("1(Fastest)")));
        cbb_frame_speed->setItemText(15, language.readString(QStringLiteral("Speed"),
                                                             QStringLiteral("16"),
                                                             QStringLiteral("16(Slowest)")));
    }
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

    // The effect lists: items 0 to 30 of both; item 31 of the subtitle list only (the
    // image/text list keeps its own continuous move).
    for (int n = 0; n < 31; ++n) {
        const QString text = QStringLiteral("%1.%2").arg(n + 1).arg(method(effect_keys[n], false));
        for (QComboBox* list : {cbb_tj, cbb_tj_single})
            if (n < list->count())
                list->setItemText(n, text);
    }
    if (cbb_tj_single->count() > 31)
        cbb_tj_single->setItemText(
            31, QStringLiteral("32.%1").arg(method("ContinuousMoveLeft", false)));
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

void TForm3::UpdateProgramBorderColorChoice(int) {}
void TForm3::ShowRegionBorder(QObject*) {}
// Until the region pages come, a page's loader only shows the region as it is drawn.
void TForm3::drawCurrentRegion() {
    if (window_struct* region = currentRegion())
        DrawRegion(this, region);
}

void TForm3::ShowImageTextRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowTimeRegion(QObject*) {
    drawCurrentRegion();
}
void TForm3::ShowSubtitleRegion(QObject*) {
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

// Saving the subtitle text comes with the subtitle page and its document format; until then
// the editor holds no document to save.
void TForm3::redt_singleExit() {}

void TForm3::tmr_keyTimer() {
    tmr_key->stop();
    if (window_struct* region = currentRegion())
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
    screen_struct* screen = currentScreen();
    if (!node || !screen || !screen->play_list)
        return;
    const int level = TForm2::nodeLevel(node);
    program_struct* program = screen->play_list->current_program;
    bool stored = false;
    if (level == 1 && program)
        stored = set_fixed_text(program->name, text);
    else if (level == 2 && program && program->current_window)
        stored = set_fixed_text(program->current_window->name, text);
    if (stored)
        node->setText(0, text);
}

void TForm3::GeometryChange() {
    if (FLoading == loading_mark)
        return;
    window_struct* region = currentRegion();
    if (!region || !region->box)
        return;
    region->left = ud_win_x->value();
    region->top = ud_win_y->value();
    region->width = qMax(1, ud_win_w->value());
    region->height = qMax(1, ud_win_h->value());
    region->box->setGeometry(region->left, region->top, region->width, region->height);
    region->box->SetSelected(true);
    tmr_key->start();
}
