#include "mainwindow/tform2.h"

#include "link/dialogs/tform10.h"
#include "link/dialogs/tform14.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tool_icons.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "platform/translation.h"
#include "regions/panel/tform3.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TForm2* Form2 = nullptr;

namespace {

constexpr int loading_mark = 85;
const QString screen_node_text = QStringLiteral("显示屏1");

// The attribute panel's loading mark, held while a selection fills its controls.
class PanelLoading {
public:
    PanelLoading() {
        if (Form3)
            Form3->FLoading = loading_mark;
    }
    ~PanelLoading() {
        if (Form3)
            Form3->FLoading = 0;
    }
};

void setScreenGridText(int row, const QString& text) {
    if (QTableWidgetItem* item = Form3->strgd_screen->item(row, 1))
        item->setText(text);
}

QString commSettingsText(const control_card_struct& card, bool* keep) {
    *keep = false;
    switch (card.comm_mode) {
    case comm_serial:
        return QStringLiteral("%1 , Baudrate %2").arg(card.com_port, card.baud_rate);
    case comm_network:
        return QStringLiteral("%1 , %2").arg(
            translation::text(QStringLiteral("Text"), QStringLiteral("Network"),
                              QStringLiteral("Network"), QStringLiteral("网络")),
            card.controller_ip);
    case comm_gprs:
        return QStringLiteral("GPRS , %1").arg(card.server_ip);
    default:
        *keep = true;
        return QString();
    }
}

// Insets the canvas's region panel by the program's border, or gives it the whole canvas.
void insetRegionPanel(const program_struct& program, bool updateColourChoice) {
    if (!Form4)
        return;
    const int fw = program.frame ? program.frame_width : 0;
    if (Form3) {
        Form3->EnableControls(Form3->grp_frame, program.frame != 0);
        if (program.frame && updateColourChoice)
            Form3->UpdateProgramBorderColorChoice(program.frame_mode);
    }
    Form4->setRegionPanelBounds(fw, fw, Form4->width() - 2 * fw, Form4->height() - 2 * fw);
    Form4->tmr_play->start();
}

// Makes the program at `index` current: the old program's boxes released, the new one's
// bound and drawn, the region panel inset by its border.
program_struct* switchToProgram(play_list_struct* list, int index, bool updateColourChoice) {
    program_struct* program = program_at(list, index);
    if (!program)
        return nullptr;
    if (Form4)
        Form4->RebindRegionBoxes(true);
    select_program(list, index);
    if (Form4)
        Form4->RebindRegionBoxes(false);
    insetRegionPanel(*program, updateColourChoice);
    return program;
}

void setGeometryEditsEnabled(bool enabled) {
    for (QSpinBox* box : {Form3->ud_win_x, Form3->ud_win_y, Form3->ud_win_w, Form3->ud_win_h})
        box->setEnabled(enabled);
}

void fillProgramBorder(const program_struct& program) {
    switch (program.frame_mode) {
    case 2:
        Form3->rb_frame_db->setChecked(true);
        Form3->cbb_frame_db->setCurrentIndex(program.frame_style);
        break;
    case 3:
    case 4:
        // No pattern list shows these modes: only the speed is shown.
        Form3->cbb_frame_speed->setCurrentIndex(program.frame_speed[0]);
        return;
    default:
        Form3->rb_frame_single->setChecked(true);
        Form3->cbb_frame_single->setCurrentIndex(program.frame_style);
        Form3->cbb_frame_color->setCurrentIndex(program.frame_color);
        break;
    }
    Form3->chk_prg_frame->setChecked(program.frame != 0);
    Form3->cbb_action->setCurrentIndex(program.frame_action[0]);
    Form3->cbb_frame_speed->setCurrentIndex(program.frame_speed[0]);
}

void fillPlayMode(const program_struct& program) {
    Form3->ud_time->setEnabled(false);
    Form3->ud_counts->setEnabled(false);
    switch (program.play_mode) {
    case play_seconds:
        Form3->ud_time->setValue(program.play_counts);
        Form3->ud_time->setEnabled(true);
        Form3->rb_time->setChecked(true);
        break;
    case play_always:
        Form3->rb_always->setChecked(true);
        break;
    default:
        Form3->ud_counts->setValue(program.play_counts);
        Form3->ud_counts->setEnabled(true);
        Form3->rb_counts->setChecked(true);
        break;
    }
}

// A stored date or time that is not valid leaves its picker, and the pair's later one,
// as they were.
void fillDates(const program_struct& program) {
    const QDate start(program.start_date[0], program.start_date[1], program.start_date[2]);
    const QDate end(program.end_date[0], program.end_date[1], program.end_date[2]);
    if (!start.isValid())
        return;
    Form3->dtp_start_date->setDate(start);
    if (end.isValid())
        Form3->dtp_end_date->setDate(end);
}

void fillTimes(const program_struct& program) {
    const QTime start(program.start_time[0], program.start_time[1], program.start_time[2]);
    const QTime end(program.end_time[0], program.end_time[1], program.end_time[2]);
    if (!start.isValid())
        return;
    Form3->dtp_start_time->setTime(start);
    if (end.isValid())
        Form3->dtp_end_time->setTime(end);
}

void fillPlayPeriod(const program_struct& program) {
    const bool dated = program.time_type & 1;
    Form3->chk_play_date->setChecked(dated);
    fillDates(program);
    Form3->EnableControls(Form3->grp_play_date, dated);

    const bool timed = program.time_type & 2;
    Form3->chk_play_time->setChecked(timed);
    fillTimes(program);
    Form3->EnableControls(Form3->grp_play_time, timed);

    const bool weekly = program.time_type & 4;
    Form3->chk_play_week->setChecked(weekly);
    for (int i = 0; i < 7; ++i) {
        const int bit = Form3->chk_w[i]->property("Tag").toInt();
        Form3->chk_w[i]->setChecked(program.week & (1u << bit));
    }
    Form3->EnableControls(Form3->grp_play_week, weekly);
}

void fillSpeech(program_struct& program) {
    tts_struct& tts = program.tts;
    Form3->mmo_tts->setPlainText(tts.text);
    Form3->chk_play_tts->setChecked(tts.enable != 0);
    if (tts.play_counts >= 1) {
        if (tts.play_counts > Form3->ud_tts_counts->maximum())
            tts.play_counts = 1;
        Form3->ud_tts_counts->setValue(tts.play_counts);
        Form3->rb_tts_counts->setChecked(true);
    } else {
        Form3->rb_tts_none->setChecked(true);
    }
    Form3->EnableControls(Form3->grp_tts, tts.enable != 0);
}

} // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("显示屏列表"));
    resize(167, 427);
    tv1 = new QTreeWidget(this);
    tv1->setHeaderHidden(true);
    tv1->setIndentation(20);
    tv1->setIconSize(QSize(20, 20));
    tv1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tv1);
    pm1 = new QMenu(this);
    connect(tv1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm1->popup(tv1->viewport()->mapToGlobal(at)); });
    connect(tv1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                markSelected(current, previous);
                tv1Change();
            });
    resetToScreenNode();
    FormCreate();
}

int TForm2::nodeLevel(const QTreeWidgetItem* node) {
    if (!node)
        return -1;
    int level = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

int TForm2::nodeIndex(const QTreeWidgetItem* node) {
    if (!node)
        return -1;
    if (node->parent())
        return node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node));
    return node->treeWidget()
               ? node->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node))
               : -1;
}

int TForm2::regionImage(int kind) {
    static const int images[region_kind_count] = {6, 7, 5, 8, 14, 15, 17, 0, 0, 18};
    return kind >= 0 && kind < region_kind_count ? images[kind] : tool_icons::screen;
}

QTreeWidgetItem* TForm2::screenNode() const {
    return tv1->topLevelItem(0);
}

QTreeWidgetItem* TForm2::selectedNode() const {
    return tv1->currentItem();
}

void TForm2::selectNode(QTreeWidgetItem* node) {
    tv1->setCurrentItem(node);
}

void TForm2::setNodeImage(QTreeWidgetItem* node, int picture) {
    if (node)
        node->setIcon(0, tool_icons::icon(picture));
}

void TForm2::resetToScreenNode() {
    const QSignalBlocker quiet(tv1);
    tv1->clear();
    auto* screen = new QTreeWidgetItem(tv1, {screen_node_text});
    setNodeImage(screen, tool_icons::screen);
}

void TForm2::removeNode(QTreeWidgetItem* node) {
    if (!node)
        return;
    QTreeWidgetItem* parent = node->parent();
    const int index = nodeIndex(node);
    QTreeWidgetItem* next = parent ? parent->child(index + 1) : nullptr;
    QTreeWidgetItem* previous = parent && index > 0 ? parent->child(index - 1) : nullptr;
    QTreeWidgetItem* target = next ? next : previous ? previous : parent;
    {
        const QSignalBlocker quiet(tv1);
        delete node;
        tv1->setCurrentItem(target);
    }
    markSelected(target, nullptr);
    tv1Change();
}

void TForm2::RebuildFromDocument() {
    const QString screenText = screenNode() ? screenNode()->text(0) : screen_node_text;
    resetToScreenNode();
    screenNode()->setText(0, screenText);
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    const QSignalBlocker quiet(tv1);
    for (int p = 0; p < list->program_count; ++p) {
        program_struct* program = program_at(list, p);
        auto* programNode = new QTreeWidgetItem(screenNode(), {fixed_text(program->name)});
        setNodeImage(programNode, tool_icons::program);
        for (int r = 0; r < program->window_count; ++r) {
            window_struct* region = region_at(program, r);
            auto* regionNode = new QTreeWidgetItem(programNode, {fixed_text(region->name)});
            setNodeImage(regionNode, regionImage(region->kind));
        }
    }
    screenNode()->setExpanded(true);
}

void TForm2::markSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (previous)
        previous->setForeground(0, QBrush());
    if (current)
        current->setForeground(0, Qt::red);
}

// The position just after the Edit menu's second separator: the delete item.
int TForm2::editMenuSplit() const {
    if (!Form1)
        return -1;
    const QList<QAction*> items = Form1->N31->actions();
    int separators = 0;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isSeparator() && ++separators == 2)
            return i + 1 < items.size() ? i + 1 : -1;
    }
    return -1;
}

void TForm2::FormCreate() {
    pm1->clear();
    const int k = editMenuSplit();
    if (k < 0)
        return;
    const QList<QAction*> items = Form1->N31->actions();
    auto copyItem = [this](QAction* source) {
        QAction* copy = pm1->addAction(source->text());
        connect(copy, &QAction::triggered, source, &QAction::trigger);
    };
    copyItem(items[k]);
    pm1->addSeparator();
    for (int n = 0; n <= k - 2; ++n) {
        if (items[n]->isSeparator())
            pm1->addSeparator();
        else
            copyItem(items[n]);
    }
}

void TForm2::ApplyLanguage() {
    const int k = editMenuSplit();
    const QList<QAction*> copies = pm1->actions();
    if (k >= 0 && copies.size() >= k + 1) {
        const QList<QAction*> items = Form1->N31->actions();
        copies[0]->setText(items[k]->text());
        for (int n = 0; n <= k - 2; ++n)
            copies[2 + n]->setText(items[n]->text());
    }
    tv1Change();
}

void TForm2::tv1Change() {
    QTreeWidgetItem* node = tv1->currentItem();
    if (!node || !Form3)
        return;
    Form3->edt_win_name_Tag = 1;
    Form3->edt_win_name->setText(node->text(0));
    Form3->edt_win_name_Tag = 0;
    setGeometryEditsEnabled(true);
    Form3->redt_singleExit();
    const int level = nodeLevel(node);
    Form3->pnl_win_frame->setVisible(level == 2);
    if (level == 0)
        showScreen();
    else if (level == 1)
        showProgram(node);
    else if (level == 2)
        showRegion(node);
}

void TForm2::showScreen() {
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    const control_card_struct& card = list->card;
    Form3->pgc1->setCurrentIndex(0);
    if (Form4)
        Form4->resize(card.width, card.height);
    setScreenGridText(0, card.controller_model);
    bool keep = false;
    const QString comm = commSettingsText(card, &keep);
    if (!keep)
        setScreenGridText(2, comm);
    setScreenGridText(3, card.project_path);
    const QString modeName = Form14 ? Form14->FSettingTexts.value(card.colour_mode) : QString();
    setScreenGridText(1,
                      QStringLiteral("%1*%2 , %3").arg(card.width).arg(card.height).arg(modeName));
    {
        PanelLoading loading;
        Form3->ud_win_x->setValue(0);
        Form3->ud_win_y->setValue(0);
        Form3->ud_win_w->setValue(card.width);
        Form3->ud_win_h->setValue(card.height);
        setGeometryEditsEnabled(false);
        Form3->strgd_screen->viewport()->update();
        if (Form10)
            Form10->ApplyColourMode();
    }
}

void TForm2::showProgram(QTreeWidgetItem* node) {
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    PanelLoading loading;
    Form3->pgc1_Tag = 1;
    Form3->pgc1->setCurrentIndex(1);
    Form3->pgc1_Tag = 0;
    program_struct* program = switchToProgram(list, nodeIndex(node), true);
    if (!program)
        return;
    if (!node->isExpanded())
        node->setExpanded(true);
    Form3->ApplyColourMode();
    fillProgramBorder(*program);
    fillPlayMode(*program);
    fillPlayPeriod(*program);
    fillSpeech(*program);
    setGeometryEditsEnabled(false);
}

// The page of a region kind and its loader; any other kind shows no page.
void TForm2::showRegionPage(int kind) {
    static const int pages[region_kind_count] = {2, 3, 4, 5, 6, 7, 10, 8, 9, 11};
    if (kind < 0 || kind >= region_kind_count)
        return;
    Form3->pgc1->setCurrentIndex(pages[kind]);
    switch (kind) {
    case kind_image_text:
        Form3->ShowImageTextRegion(this);
        break;
    case kind_time:
        Form3->ShowTimeRegion(this);
        break;
    case kind_subtitle:
        Form3->ShowSubtitleRegion(this);
        break;
    case kind_dial:
        Form3->ShowDialRegion(this);
        break;
    case kind_timer:
        Form3->ShowTimerRegion(this);
        break;
    case kind_sensor:
        Form3->ShowSensorRegion(this);
        break;
    case kind_dynamic_font:
        Form3->ShowDtzkRegion(this);
        break;
    case kind_multi_function:
        Form3->ShowMultiFunctionRegion(this);
        break;
    case kind_festival:
        Form3->ShowFestivalRegion(this);
        break;
    default:
        Form3->ShowDynamicDrawRegion(this);
        break;
    }
}

void TForm2::showRegion(QTreeWidgetItem* node) {
    play_list_struct* list = current_play_list();
    if (!list)
        return;
    const int programIndex = nodeIndex(node->parent());
    if (programIndex != list->current_program_index || !list->current_program) {
        if (!switchToProgram(list, programIndex, false))
            return;
    }
    program_struct* program = list->current_program;
    if (program->current_window && program->current_window->box)
        program->current_window->box->SetSelected(false);
    const int index = nodeIndex(node);
    window_struct* region = region_at(program, index);
    if (!region)
        return;
    if (region->box) {
        region->box->raise();
        region->box->SetSelected(true);
    }
    select_region(program, index);

    PanelLoading loading;
    Form3->ud_win_x->setValue(region->left);
    Form3->ud_win_y->setValue(region->top);
    Form3->ud_win_w->setValue(region->width);
    Form3->ud_win_h->setValue(region->height);
    Form3->ShowRegionBorder(this);
    showRegionPage(region->kind);
}
