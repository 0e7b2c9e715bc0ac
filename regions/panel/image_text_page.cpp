/*
 * Shows a region's media files in a grid and edits the current file's effect, speed, stay and
 * page. load() rebuilds the grid from the region's linked items and leaves one blank row at the
 * end, which the row checks treat as no file. A click on a row makes its item current; the setting
 * handlers then write to that item and copy the new value into its cell. Adding, editing or
 * deleting a file changes the region first, then redraws it, and calls load() last so that the
 * grid follows the region. strg1_Tag marks the time in which the grid is being filled or a click
 * handled.
 */
#include "regions/panel/image_text_page.h"

#include "model/attribute_values.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/loading_guard.h"
#include "model/media_documents.h"
#include "model/media_item_rules.h"
#include "platform/bounded_file.h"
#include "platform/log_sink.h"
#include "regions/editor/tform7.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/render/file_state_notice.h"
#include "regions/render/media_item_file.h"
#include "regions/richtext/rich_text_file.h"
#include "widgets/caption_fit.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace panel_controls;

namespace {

// These positions are shared by both heading lists and by column_widths, so a new column needs an
// entry at the same place in all three. column_count stays last because its value is the number of
// columns: 7 for positions 0 to 6.
enum Column {
    column_number = 0,
    column_file = 1,
    column_effect = 2,
    column_speed = 3,
    column_stay = 4,
    column_pages = 5,
    column_page = 6,
    column_count = 7
};

// The columns' widths in the built-in language; a heading that needs more widens its column.
const QList<int> column_widths = {38, 465, 105, 55, 52, 63, 72};

} // namespace

ImageTextPage::ImageTextPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_img_txt"), parent) {}

void ImageTextPage::makeControls() {
    auto* layout = new QHBoxLayout(this);
    auto* buttons = new QVBoxLayout;
    sbtn_new_txt = new QPushButton(QStringLiteral("新建"), this);
    sbtn_open_txt = new QPushButton(QStringLiteral("打开"), this);
    sbtn_edit = new QPushButton(QStringLiteral("编辑"), this);
    sbtn_del = new QPushButton(QStringLiteral("删除"), this);
    for (QPushButton* b : {sbtn_new_txt, sbtn_open_txt, sbtn_edit, sbtn_del})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The single row is the blank last one that load() also keeps below the files.
    strg1 = new QTableWidget(1, column_count, this);
    strg1->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("文件"),
                                      QStringLiteral("特技"), QStringLiteral("速度"),
                                      QStringLiteral("停留(秒)"), QStringLiteral("总帧数"),
                                      QStringLiteral("当前帧")});
    caption_fit::fit_headings(*strg1->horizontalHeader(), column_widths);
    // The file column gives up width to the others, whose headings are longer in some
    // languages, so that every column stays in view; it takes whatever width is left.
    strg1->horizontalHeader()->setSectionResizeMode(column_file, QHeaderView::Stretch);
    strg1->verticalHeader()->hide();
    strg1->verticalHeader()->setDefaultSectionSize(18);
    strg1->setSelectionBehavior(QAbstractItemView::SelectRows);
    strg1->setSelectionMode(QAbstractItemView::SingleSelection);
    // With cell editing off, the grid's text changes through setGridText() and load(), not by
    // typing, so a cell cannot drift from its item that way.
    strg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(strg1, 1);

    auto* settings = new QFormLayout;
    lbl_tj = plain_label(QStringLiteral("特技"), this);
    cbb_tj = new QComboBox(this);
    lbl_speed = plain_label(QStringLiteral("速度"), this);
    cbb_speed = make_file_speed_list(this);
    lbl_stay = plain_label(QStringLiteral("停留 (秒)"), this);
    ud_stay = new QSpinBox(this);
    ud_stay->setRange(0, 100);
    lbl_frame = plain_label(QStringLiteral("当前帧"), this);
    ud_frame = new QSpinBox(this);
    // The box allows just page 1 until showPageCount() raises the maximum to the item's page
    // count.
    ud_frame->setRange(1, 1);
    edt_frames = new QLineEdit(this);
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
            &ImageTextPage::sbtn_open_txtClick);
    strg1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(strg1, &QWidget::customContextMenuRequested, this, &ImageTextPage::strg1MouseDown);
    // A scroll area receives wheel events on its viewport, so a filter on the table itself would
    // not catch them.
    strg1->viewport()->installEventFilter(this);

    connect(sbtn_new_txt, &QPushButton::clicked, this, &ImageTextPage::sbtn_new_txtClick);
    connect(sbtn_open_txt, &QPushButton::clicked, this, &ImageTextPage::sbtn_open_txtClick);
    connect(sbtn_edit, &QPushButton::clicked, this, &ImageTextPage::sbtn_editClick);
    connect(sbtn_del, &QPushButton::clicked, this, &ImageTextPage::sbtn_delClick);
    connect(strg1, &QTableWidget::cellClicked, this, [this](int row, int) { strg1Click(row); });
    connect(strg1, &QTableWidget::cellDoubleClicked, this, &ImageTextPage::strg1DblClick);
    // The lists' activated signal comes from a choice by the user, not from code that sets the
    // current entry. The boxes' valueChanged comes from both, which is why code that fills the
    // boxes has to keep their handlers quiet.
    connect(cbb_tj, &QComboBox::activated, this, &ImageTextPage::cbb_tjChange);
    connect(cbb_speed, &QComboBox::activated, this, &ImageTextPage::cbb_speedChange);
    connect(ud_stay, &QSpinBox::valueChanged, this, &ImageTextPage::edt_stayChange);
    connect(ud_frame, &QSpinBox::valueChanged, this, &ImageTextPage::edt_frameChange);
}

// The list does not scroll under the wheel.
bool ImageTextPage::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event here, before the table can scroll.
    if (watched == strg1->viewport() && event->type() == QEvent::Wheel)
        return true;
    return RegionPage::eventFilter(watched, event);
}

void ImageTextPage::applyLanguage(const PanelCaptions& captions) {
    const char* const headings[column_count] = {"No.",      "File",      "Method",   "Speed",
                                                "HoldTime", "PageCount", "PageIndex"};
    // The table takes ownership of the new heading item and deletes the one it replaces.
    for (int c = 0; c < strg1->columnCount() && c < column_count; ++c)
        strg1->setHorizontalHeaderItem(c, new QTableWidgetItem(captions.attribute(headings[c])));
    // The widths are fitted again because the new headings may be longer or shorter than the ones
    // measured before.
    caption_fit::fit_headings(*strg1->horizontalHeader(), column_widths);
    lbl_tj->setText(captions.attribute("Method"));
    lbl_speed->setText(captions.attribute("Speed"));
    lbl_stay->setText(captions.attribute("HoldTime"));
    lbl_frame->setText(captions.attribute("PageIndex"));
    sbtn_new_txt->setText(captions.attribute("New"));
    sbtn_open_txt->setText(captions.attribute("Open"));
    sbtn_edit->setText(captions.attribute("Edit"));
    sbtn_del->setText(captions.attribute("Delete"));
    captions.captionSpeedList(cbb_speed);
    // The continuous move upwards keeps its own text.
    captions.captionEffectList(cbb_tj);
}

// --- Grid ---------------------------------------------------------------------------------

void ImageTextPage::setGridText(int row, int column, const QString& text) {
    // The bound leaves out the blank last row: with three files there are four rows, and rows 0 to
    // 2 take text. A row of -1, standing for no current file, is ignored too, so callers may pass
    // the current index unchecked.
    if (row < 0 || row >= strg1->rowCount() - 1)
        return;
    QTableWidgetItem* cell = strg1->item(row, column);
    // load() empties the grid with clearContents(), which deletes the cells' items, so the first
    // write to a cell has to create one. The table owns it from then on.
    if (!cell)
        strg1->setItem(row, column, cell = new QTableWidgetItem);
    cell->setText(text);
}

// The effect's name as its list item shows it; a code no item stands for shows as a number.
QString ImageTextPage::effectNameOf(int code) const {
    // The stored code is not a list position, so it is translated first. The check against the
    // list's count also covers a list that is still empty or shorter than the position found.
    const int item = effect_item_of_code(code);
    if (item < 0 || item >= cbb_tj->count())
        return QString::number(code);
    return effect_name_of_item_text(cbb_tj->itemText(item));
}

// Light blue marks the current row and light green the other file rows. The colour is stored in
// the cells and does not follow the selection, so this has to run again after the current row or
// the cells change. Cells without an item, and the blank last row, are left alone.
void ImageTextPage::paintGridRows() {
    const int current = strg1->currentRow();
    for (int row = 0; row < strg1->rowCount() - 1; ++row)
        for (int column = 0; column < strg1->columnCount(); ++column)
            if (QTableWidgetItem* cell = strg1->item(row, column))
                cell->setBackground(row == current ? QColor(166, 202, 240) : QColor(192, 220, 192));
}

// Lowering the maximum can make the spin box change its own value and signal it, and
// edt_frameChange() would then store that as the item's page. The blocker prevents this: a box at
// 5 whose maximum drops to 3 moves to 3 without touching the item. A count of 0 still leaves the
// valid range 1 to 1.
void ImageTextPage::showPageCount(int count) {
    edt_frames->setText(QString::number(count));
    const QSignalBlocker quiet(ud_frame);
    ud_frame->setMaximum(qMax(1, count));
}

// Copies the current file's page count into its grid cell and the page box, without the full
// rebuild that load() does. A region with no current file changes nothing.
void ImageTextPage::showDrawnPageCount(const window_struct& region) {
    if (!region.current_file)
        return;
    setGridText(region.current_file_index, column_pages,
                QString::number(region.current_file->page_count));
    showPageCount(region.current_file->page_count);
}

void ImageTextPage::showMediaItem(const file_item_struct& item) {
    show_item(cbb_tj, effect_item_of_code(item.in_action));
    show_item(cbb_speed, list_item_of_value(item.in_speed, speed_item_count));
    quiet::setValue(ud_stay, item.stay);
    // The count has to come before the page, because the box cuts a value to its maximum. Going
    // from a one-page item to page 4 of 6, setting the page first would leave the box at 1.
    showPageCount(item.page_count);
    quiet::setValue(ud_frame, item.page_index);
}

// --- Loader -------------------------------------------------------------------------------

void ImageTextPage::fillEffectList() {
    fill_effect_list(cbb_tj, QStringLiteral("连续上移"));
}

void ImageTextPage::load() {
    window_struct* region = current_region();
    const LoadingGuard filling(strg1_Tag, 1);
    // The grid is cut back to its blank row first, so that without a region nothing of the
    // previous one remains.
    strg1->clearContents();
    strg1->setRowCount(1);
    if (region) {
        // One row more than there are files: three files give four rows, the last one blank.
        strg1->setRowCount(region->file_count + 1);
        file_item_struct* item = region->first_file;
        // The walk ends at the list's end or at file_count, whichever comes first, so a count that
        // disagrees with the list neither follows a null item nor writes past the rows.
        for (int i = 0; item && i < region->file_count; ++i, item = item->next) {
            setGridText(i, column_number, QString::number(i + 1));
            setGridText(i, column_file, ansi_text(item->file_name));
            setGridText(i, column_effect, effectNameOf(item->in_action));
            // The speed is stored from 0 and shown from 1, so a stored 0 reads "1";
            // cbb_speedChange() writes the cell by the same rule.
            setGridText(i, column_speed, QString::number(item->in_speed + 1));
            setGridText(i, column_stay, QString::number(item->stay));
            setGridText(i, column_pages, QString::number(item->page_count));
            setGridText(i, column_page, QString::number(item->page_index));
            if (i == region->current_file_index) {
                showMediaItem(*item);
                strg1->selectRow(i);
            }
        }
    }
    // Painting reads the grid's current row, so it has to follow the selectRow() above.
    paintGridRows();
}

// --- Grid events --------------------------------------------------------------------------

void ImageTextPage::strg1Click(int row) {
    // The blank last row stands for no file, and a click that arrives while the grid is being
    // filled or another click handled is dropped.
    if (row >= strg1->rowCount() - 1 || strg1_Tag == 1)
        return;
    window_struct* region = current_region();
    if (!region || row < 0)
        return;
    const LoadingGuard handling(strg1_Tag, 1);
    // A click on the row that is already current neither reloads the settings nor redraws the
    // region. If the selection fails, the settings go on showing the earlier item.
    if (row != region->current_file_index && select_media_item(region, row)) {
        showMediaItem(*region->current_file);
        drawRegion(region);
    }
    // This runs for a click on the current row as well. When the call reports a moving picture,
    // the item's effect is read again into the list and the cell, and the list is locked;
    // selecting an item of another kind unlocks it.
    if (file_item_struct* item = current_media_item()) {
        const bool movingPicture = enter_moving_picture_at_once(*item);
        if (movingPicture) {
            show_item(cbb_tj, effect_item_of_code(item->in_action));
            setGridText(region->current_file_index, column_effect, effectNameOf(item->in_action));
        }
        cbb_tj->setEnabled(!movingPicture);
    }
    paintGridRows();
}

// Only the empty last row, or the space below the rows, offers the menu.
void ImageTextPage::strg1MouseDown(const QPoint& at) {
    const int row = strg1->rowAt(at.y());
    // rowAt() gives -1 below the last row. The position is in the viewport's coordinates, so the
    // viewport, not the table, has to map it to the screen.
    if (row < 0 || row == strg1->rowCount() - 1)
        pm_open->popup(strg1->viewport()->mapToGlobal(at));
}

void ImageTextPage::strg1DblClick() {
    sbtn_editClick();
}

// --- Buttons ------------------------------------------------------------------------------

bool ImageTextPage::openDocumentEditor(const QString& path, const window_struct& region) {
    // Loads the file into the shared editor at the region's size, tells the user about problems,
    // and runs the editor. The result is false just when loading failed with a stated refusal; a
    // failure without one, or having no editor, still returns true, and sbtn_editClick() then
    // redraws.
    if (!Form7)
        return true;
    // The same form serves one document after another, so it is reset before the new size and file
    // go in. The file name is set after loading, because it depends on the outcome.
    Form7->btn_newClick();
    Form7->SetDocumentWidth(region.width);
    Form7->SetDocumentHeight(region.height);
    QString refusal;
    QString notice;
    const bool loaded = Form7->LoadDocument(path, &refusal, &notice);
    // A failure without a reason is logged, a refusal is logged and shown in a message box, and a
    // notice is considered when there is no refusal.
    if (!loaded && refusal.isEmpty())
        log_prompt(log_colour::red, bounded_file::unreadable_message(path));
    else if (!refusal.isEmpty()) {
        log_prompt(log_colour::red, refusal);
        message_box::inform(this, refusal);
        // Told here, where the user asked for the file: the canvas does not tell it again.
        count_told_for_file_state(path);
    } else if (!notice.isEmpty()) {
        // What the layout holds is told once for the file as it is, here or by the canvas.
        tell_once_per_file_state(path, notice);
    }
    // A document that lost content when read is never saved over the file it came from, nor
    // an empty one over a file that is there but was refused; one held for the layout is,
    // with the file's values.
    Form7->SetFileName(refusal.isEmpty() ? path : QString());
    Form7->ShowModal();
    return loaded || refusal.isEmpty();
}

// Adds an item for a file name not yet taken, writes an empty document under that name, then opens
// it in the editor. The file has to exist before openDocumentEditor() loads it.
void ImageTextPage::sbtn_new_txtClick() {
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
    // Without a folder the path is empty, and the test stops before add_media_file(), so no item
    // without a name is added.
    if (path.isEmpty() || !add_media_file(current_screen(), path)) {
        message_box::inform(this, QStringLiteral("文件已达最大数量"));
        return;
    }
    if (!rich_text_file::save(path, QTextDocument())) {
        // Without its file the item would name nothing: take it back.
        delete_media_file(current_screen());
        message_box::inform(this, rich_text_file::saveFailure(path));
        load();
        return;
    }
    // Adding has succeeded by now, so current_file is the new item and needs no null check.
    give_new_document_defaults(*region->current_file);
    drawRegion(region);
    openDocumentEditor(path, *region);
    drawRegion(region);
    // The grid is rebuilt after the second drawing, so it picks up values that editing or drawing
    // changed in the item.
    load();
}

void ImageTextPage::sbtn_open_txtClick() {
    if (!current_play_list() || !current_region())
        return;
    // The button stays off while the file dialog is open. The paths below have no early return, so
    // each of them reaches the line that turns it on again.
    sbtn_open_txt->setEnabled(false);
    const QString path =
        choose_file(this, QStringLiteral("All (*.rvt *.rtf *.gif *.jpg *.png *.bmp *.ico *.tif)"));
    // An empty path means that no file was chosen, and nothing changes.
    if (!path.isEmpty()) {
        if (const QString refusal = media_item_file::refusal(path); !refusal.isEmpty()) {
            // Added, it would show as nothing and stop every compile of its program.
            log_prompt(log_colour::red, refusal);
            message_box::inform(this, refusal);
        } else if (add_media_file(current_screen(), path)) {
            // The region is asked for again after the dialog has closed; no pointer is held across
            // it.
            window_struct* region = current_region();
            give_opened_file_defaults(*region->current_file);
            drawRegion(region);
            load();
        } else {
            message_box::inform(this, QStringLiteral("文件已达最大数量!"));
        }
    }
    sbtn_open_txt->setEnabled(true);
}

void ImageTextPage::sbtn_editClick() {
    window_struct* region = current_region();
    if (!region)
        return;
    const int row = strg1->currentRow();
    if (row < 0 || row >= strg1->rowCount() - 1) {
        // Editing with no file row selected starts a new document when the region is empty, so a
        // double click in an empty grid creates the first file. With files present it does
        // nothing.
        if (region->file_count == 0)
            sbtn_new_txtClick();
        return;
    }
    file_item_struct* item = media_item_at(region, row);
    if (!item)
        return;
    const QString path = ansi_text(item->file_name);
    const rich_text_file::Kind kind = rich_text_file::kindOf(path);
    // Just the two rich text kinds open in the editor; for a picture, the button and the double
    // click do nothing.
    if (kind != rich_text_file::Kind::rvt && kind != rich_text_file::Kind::rtf)
        return;
    // A file that is there but cannot be read was not touched, and the canvas shows it as
    // it did: drawn again, it would only say once more what the user was just told.
    if (!openDocumentEditor(path, *region))
        return;
    drawRegion(region);
    // The editor may have turned the item's page: the grid and the page box show it.
    load();
}

void ImageTextPage::sbtn_delClick() {
    window_struct* region = current_region();
    if (!region)
        return;
    // The item removed is the region's current one, which strg1Click() sets; the grid's selection
    // is not consulted here.
    delete_media_file(current_screen());
    drawRegion(region);
    load();
}

// --- The current item's settings ----------------------------------------------------------

void ImageTextPage::cbb_tjChange(int index) {
    file_item_struct* item = current_media_item();
    // The index is a list position, and choose_image_text_effect() puts the matching effect into
    // the item. When it returns false, the cells and the stay box are left as they were.
    if (loading() || !item || !choose_image_text_effect(*item, index))
        return;
    const int row = current_region()->current_file_index;
    setGridText(row, column_effect, effectNameOf(item->in_action));
    // The effect may have brought its own stay.
    quiet::setValue(ud_stay, item->stay);
    setGridText(row, column_stay, QString::number(item->stay));
}

void ImageTextPage::cbb_speedChange(int index) {
    file_item_struct* item = current_media_item();
    // An index of -1 means that the list has no entry chosen, and it must not be stored as a
    // speed.
    if (!item || index < 0)
        return;
    item->in_speed = index;
    setGridText(current_region()->current_file_index, column_speed, QString::number(index + 1));
}

void ImageTextPage::edt_stayChange() {
    file_item_struct* item = current_media_item();
    // The box also signals when code sets its value, so during loading the signal must not be
    // written back into the item.
    if (loading() || !item)
        return;
    item->stay = ud_stay->value();
    setGridText(current_region()->current_file_index, column_stay, QString::number(item->stay));
}

void ImageTextPage::edt_frameChange() {
    file_item_struct* item = current_media_item();
    if (loading() || !item)
        return;
    // Pages count from 1, as the box's range does, and the number is stored as shown.
    item->page_index = ud_frame->value();
    setGridText(current_region()->current_file_index, column_page,
                QString::number(item->page_index));
    // Unlike the speed and the stay, the page changes which part of the file the region shows, so
    // it is drawn again at once.
    drawRegion(current_region());
}
