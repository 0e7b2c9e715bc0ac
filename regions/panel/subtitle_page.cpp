/*
 * Edits a subtitle region's text in a rich edit and keeps it in step with the region's file and
 * its item's settings. load() makes a document when the region has none, shows the item's settings
 * and reads the text into the editor. Edits set redt_single_Tag to loading_mark and redraw the
 * region, which can take the live text from unsavedSubtitle(). Leaving the editor runs
 * redt_singleExit(), which writes to the file in redt_single_Hint and clears the mark on success.
 * Another file must not be loaded over a marked text, since loading clears the mark; the open
 * button therefore saves first.
 */
#include "regions/panel/subtitle_page.h"

#include "mainwindow/tform1.h"
#include "model/attribute_values.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/loading_guard.h"
#include "model/media_documents.h"
#include "model/media_item_rules.h"
#include "model/tables.h"
#include "platform/bounded_file.h"
#include "platform/colour.h"
#include "platform/left_control_key.h"
#include "platform/log_sink.h"
#include "regions/panel/font_size_box.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/subtitle_text_edit.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/subtitle_text.h"
#include "widgets/busy_cursor.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace panel_controls;

namespace {

// Checkable, so a click has already flipped the button when its handler runs: the handlers read
// the new state from isChecked().
QToolButton* makeStyleButton(QWidget* parent, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    return button;
}

} // namespace

// No control exists yet after construction: the pointers stay null until makeControls() has run,
// and the other methods use them unchecked.
SubtitlePage::SubtitlePage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_single"), parent) {}

void SubtitlePage::makeControls() {
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    sbtn_open_single = new QPushButton(QStringLiteral("打开"), this);
    cbb_font_name = new QComboBox(this);
    cbb_font_name->addItems(document_font_names());
    // findText() gives -1 when the font is not in the list, which leaves the list with nothing
    // selected.
    cbb_font_name->setCurrentIndex(cbb_font_name->findText(QStringLiteral("宋体")));
    ud_font_size = new FontSizeBox(this);
    ud_font_size->setRange(8, 256);
    ud_font_size->setValue(12);
    cbb_color = make_colour_list(this);
    btn_single_b = makeStyleButton(this, QStringLiteral("B"));
    btn_single_i = makeStyleButton(this, QStringLiteral("I"));
    btn_single_u = makeStyleButton(this, QStringLiteral("U"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{sbtn_open_single, cbb_font_name, ud_font_size, cbb_color,
                                         btn_single_b, btn_single_i, btn_single_u})
        tools->addWidget(w);
    tools->addStretch(1);
    layout->addLayout(tools);

    auto* body = new QHBoxLayout;
    redt_single = new SubtitleTextEdit(this);
    redt_single->setAcceptRichText(true);
    redt_single->setStyleSheet(QStringLiteral("QTextEdit { background: black; color: red; }"));
    QFont editorFont(QStringLiteral("宋体"));
    editorFont.setPointSize(12);
    redt_single->setFont(editorFont);
    redt_single->setTextColor(Qt::red);
    // Both objects are watched because a scroll area splits its events: focus changes reach the
    // editor itself, while presses and wheel turns arrive at its viewport.
    redt_single->installEventFilter(this);
    redt_single->viewport()->installEventFilter(this);
    body->addWidget(redt_single, 1);

    auto* settings = new QFormLayout;
    lbl1_single = plain_label(QStringLiteral("特技"), this);
    cbb_tj_single = new QComboBox(this);
    lbl2_single = plain_label(QStringLiteral("速度"), this);
    cbb_speed_single = make_file_speed_list(this);
    lbl_single_stay = plain_label(QStringLiteral("停留(秒)"), this);
    ud_single_enter_stay = new QSpinBox(this);
    ud_single_enter_stay->setRange(0, 65535);
    lbl_single = plain_label(QStringLiteral("对齐"), this);
    cbb_align = new QComboBox(this);
    cbb_align->addItems({QStringLiteral("靠上"), QStringLiteral("居中"), QStringLiteral("靠下")});
    lbl_rotate_single = plain_label(QStringLiteral("旋转"), this);
    cbb_rotate = new QComboBox(this);
    cbb_rotate->addItems({QStringLiteral("不旋转"), QStringLiteral("旋转90度"),
                          QStringLiteral("旋转180度"), QStringLiteral("旋转270度")});
    // This box and cbb_v_align stay hidden. load() still fills them from the item, but no handler
    // is connected, so they write nothing back.
    ud_stay_single = new QSpinBox(this);
    ud_stay_single->setRange(0, 65535);
    ud_stay_single->hide();
    cbb_v_align = new QComboBox(this);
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

    connect(sbtn_open_single, &QPushButton::clicked, this, &SubtitlePage::sbtn_open_singleClick);
    // activated comes from a user's choice and not from code that sets the index, so showing an
    // item does not write to it. valueChanged also fires for values set by code, which is why the
    // spin box handlers check a guard first.
    connect(cbb_tj_single, &QComboBox::activated, this, &SubtitlePage::cbb_tj_singleChange);
    connect(cbb_speed_single, &QComboBox::activated, this, &SubtitlePage::cbb_speed_singleChange);
    connect(ud_single_enter_stay, &QSpinBox::valueChanged, this,
            &SubtitlePage::edt_single_enter_stayChange);
    connect(cbb_align, &QComboBox::activated, this, &SubtitlePage::cbb_alignChange);
    connect(cbb_rotate, &QComboBox::activated, this, &SubtitlePage::cbb_rotateChange);
    connect(btn_single_b, &QToolButton::clicked, this, &SubtitlePage::btn_single_bClick);
    connect(btn_single_i, &QToolButton::clicked, this, &SubtitlePage::btn_single_iClick);
    connect(btn_single_u, &QToolButton::clicked, this, &SubtitlePage::btn_single_uClick);
    connect(cbb_color, &QComboBox::activated, this, &SubtitlePage::cbb_colorChange);
    connect(ud_font_size, &QSpinBox::valueChanged, this, &SubtitlePage::edt_font_sizeChange);
    connect(cbb_font_name, &QComboBox::activated, this, &SubtitlePage::cbb_font_nameChange);
    // textChanged is also emitted when formatting is applied to existing text, so a format change
    // on a selection takes the same path as typing.
    connect(redt_single, &QTextEdit::textChanged, this, &SubtitlePage::redt_singleChange);

    pm_single_txt = new QMenu(this);
    pm_single_txt->setObjectName(QStringLiteral("pm_single_txt"));
    pm_single_txt->addAction(QStringLiteral("复制&"), this, &SubtitlePage::N14Click);
    pm_single_txt->addAction(QStringLiteral("粘贴&"), this, &SubtitlePage::N15Click);
    pm_single_txt->addSeparator();
    pm_single_txt->addAction(QStringLiteral("全选&"), this, &SubtitlePage::N13Click);
    pm_single_txt->addAction(QStringLiteral("删除&"), this, &SubtitlePage::N17Click);
    redt_single->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is the viewport that maps
    // it to the screen; mapping through the editor would shift the menu by the frame.
    connect(redt_single, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pm_single_txt->popup(redt_single->viewport()->mapToGlobal(at));
    });
}

// Leaving the editor, or moving the mouse out of it, saves a changed text; a press shows the
// formatting where it lands; Left Ctrl with the wheel sizes the selection.
bool SubtitlePage::eventFilter(QObject* watched, QEvent* event) {
    // Both events may come often; redt_singleExit() returns at once when the text is unchanged or
    // a save is already running. The event itself still goes on to the editor.
    if (watched == redt_single &&
        (event->type() == QEvent::FocusOut || event->type() == QEvent::Leave))
        redt_singleExit();
    else if (watched == redt_single->viewport() && event->type() == QEvent::MouseButtonPress)
        QTimer::singleShot(0, this, &SubtitlePage::UpdateSubtitleStyleControls);
    else if (watched == redt_single->viewport() && event->type() == QEvent::Wheel)
        return redt_singleMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return RegionPage::eventFilter(watched, event);
}

void SubtitlePage::applyColourMode() {
    fill_colour_names(cbb_color);
}

void SubtitlePage::applyLanguage(const PanelCaptions& captions) {
    lbl1_single->setText(captions.attribute("Method"));
    lbl2_single->setText(captions.attribute("Speed"));
    lbl_single_stay->setText(captions.attribute("HoldTime"));
    lbl_single->setText(captions.attribute("Align"));
    lbl_rotate_single->setText(captions.attribute("Rotate"));
    // The captions follow the order of the list's items, because the item stores the index: 0 is
    // top, 1 centre, 2 bottom. Another order here would name a different alignment than the one
    // stored.
    const char* const alignments[] = {"A_top", "A_center", "A_bottom"};
    for (int i = 0; i < 3; ++i)
        cbb_align->setItemText(i, captions.attribute(alignments[i]));
    const char* const rotations[] = {"R0", "R90", "R180", "R270"};
    for (int i = 0; i < 4; ++i)
        cbb_rotate->setItemText(i, captions.attribute(rotations[i]));
    captions.captionSpeedList(cbb_speed_single);
    captions.captionEffectList(cbb_tj_single);
    // Index 31 exists only in a list of at least 32 items. Its caption is set after the general
    // effect captions, so this one stands.
    if (cbb_tj_single->count() > 31)
        cbb_tj_single->setItemText(31, captions.continuousMoveLeftItem());
}

// Lends the editor's live document without copying it: the editor keeps ownership and the text
// changes as the user types. When null is returned, `path` is left untouched.
const QTextDocument* SubtitlePage::unsavedSubtitle(QString* path) const {
    if (redt_single_Tag != loading_mark)
        return nullptr;
    if (path)
        *path = redt_single_Hint;
    return redt_single->document();
}

// --- Loader -------------------------------------------------------------------------------

// Gives the current subtitle region a new, empty document in doc/.
bool SubtitlePage::createSubtitleDocument() {
    // Works in the order name, file, item: a free name is found, an empty document is saved under
    // it, and only then is the file added to the screen's media. A failure at any step returns
    // false, and load() then shows nothing.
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
    // An empty document has no characters to carry a format, so font and size are put on its one
    // block, where typed text picks them up. Without the font in the list just the size is set.
    QTextDocument empty;
    QTextCharFormat format;
    if (cbb_font_name->findText(QStringLiteral("宋体")) >= 0)
        format.setFontFamilies({QStringLiteral("宋体")});
    format.setFontPointSize(12);
    QTextCursor(&empty).setBlockCharFormat(format);
    if (!rich_text_file::save(path, empty)) {
        message_box::inform(this, rich_text_file::saveFailure(path));
        return false;
    }
    // The file is already on disk here, so it is removed again when the item cannot be added;
    // otherwise an unused document would stay in the folder.
    if (!add_media_file(current_screen(), path)) {
        QFile::remove(path);
        return false;
    }
    // Dereferences current_file without a check, so the item just added must be the region's
    // current one by now.
    give_new_subtitle_defaults(*current_region()->current_file);
    return true;
}

void SubtitlePage::loadSubtitleText() {
    window_struct* region = current_region();
    if (!region || !region->first_file)
        return;
    // The path is taken before the read, so after a failure it still names the file that the
    // messages speak of.
    redt_single_Hint = ansi_text(region->first_file->file_name);
    // Filling the editor would emit textChanged, and redt_singleChange() would then mark the fresh
    // text as edited and redraw the region.
    const QSignalBlocker quiet(redt_single);
    QString refusal;
    if (!SubtitleText::load(redt_single_Hint, *redt_single->document(), &refusal)) {
        redt_single->clear();
        if (refusal.isEmpty()) {
            log_prompt(log_colour::red, bounded_file::unreadable_message(redt_single_Hint));
        } else {
            // A text refused as too long is told where the user looks, once per read.
            log_prompt(log_colour::red, refusal);
            message_box::inform(this, refusal);
        }
    }
    // Reached after a failed read too: the editor is then empty but unmarked, so merely leaving it
    // does not write the empty text over the file.
    redt_single_Tag = 0;
    FFailedSaveReported = false;
}

void SubtitlePage::fillEffectList() {
    fill_effect_list(cbb_tj_single, QStringLiteral("连续左移"));
}

void SubtitlePage::load() {
    if (Form1 && Form1->readingProject())
        return;
    window_struct* region = current_region();
    if (!region)
        return;
    // Noted before the document is made, because adding it changes file_count and the test could
    // not be repeated at the end.
    const bool created = region->file_count < 1;
    if (created && !createSubtitleDocument())
        return;
    const file_item_struct& item = *region->current_file;
    // The item stores an effect code and not a list position, so it is translated first. The
    // settings come from current_file, while the text below is read from first_file.
    show_item(cbb_tj_single, effect_item_of_code(item.in_action));
    show_item(cbb_speed_single, list_item_of_value(item.in_speed, speed_item_count));
    quiet::setValue(ud_stay_single, item.stay);
    quiet::setValue(ud_single_enter_stay, item.enter_stay);
    show_item(cbb_v_align, list_item_of_value(item.v_align, cbb_v_align->count()));
    show_item(cbb_align, list_item_of_value(item.align, cbb_align->count()));
    show_item(cbb_rotate, list_item_of_value(item.rotate, cbb_rotate->count()));
    loadSubtitleText();
    // A new document changes what the region shows, so it is drawn here. Showing an existing one
    // changes nothing in the picture; a caller that swapped the file draws the region itself.
    if (created)
        drawRegion(region);
}

// --- The document and the item's settings -------------------------------------------------

void SubtitlePage::sbtn_open_singleClick() {
    window_struct* region = current_region();
    if (!current_play_list() || !region || !region->first_file)
        return;
    // Stays off while the file dialog and the messages are open, so a second click cannot start
    // another choice. No return may be added below without enabling it again.
    sbtn_open_single->setEnabled(false);
    // The text being edited is kept before another file takes its place.
    redt_singleExit();
    const QString path = choose_file(this, QStringLiteral("All (*.rtf *.txt)"));
    if (!path.isEmpty() && acceptSubtitleFile(path)) {
        // The name is stored in a field of limited size; a path that does not fit is reported and
        // not loaded.
        if (set_ansi_text(region->first_file->file_name, path)) {
            // The new file may have fewer pages than the old one, so it starts at its first page.
            // load() then fills the editor before the region is drawn.
            region->first_file->page_index = 0;
            const BusyCursor busy;
            load();
            drawRegion(region);
        } else {
            message_box::inform(this, file_path_too_long(path));
        }
    }
    sbtn_open_single->setEnabled(true);
}

// A file the editor cannot show whole is refused before it takes the region's place: the
// region keeps its text, its drawing and the file the project names.
bool SubtitlePage::acceptSubtitleFile(const QString& path) {
    // The trial document takes the whole load and is thrown away on return; load() reads the file
    // again into the editor. Loading straight into the editor would lose the current text on a
    // refusal.
    QTextDocument trial;
    QString refusal;
    bool loaded = false;
    {
        // The inner block ends the busy cursor before a message box can open.
        const BusyCursor busy;
        loaded = SubtitleText::load(path, trial, &refusal);
    }
    if (loaded)
        return true;
    // An empty refusal means that the load failed without a reason of its own, so the general
    // unreadable message is used.
    if (refusal.isEmpty())
        refusal = bounded_file::unreadable_message(path);
    log_prompt(log_colour::red, refusal);
    message_box::inform(this, refusal);
    return false;
}

void SubtitlePage::cbb_tj_singleChange(int index) {
    file_item_struct* item = current_media_item();
    // The effect choice can affect the item's entering stay, so the box is read back from the
    // item, quietly, to avoid storing the same value again.
    if (item && choose_subtitle_effect(*item, index))
        quiet::setValue(ud_single_enter_stay, item->enter_stay);
}

void SubtitlePage::cbb_speed_singleChange(int index) {
    // The list index is stored as the speed itself. Unlike alignment and rotation, it does not
    // change the still picture, so nothing is redrawn.
    if (file_item_struct* item = current_media_item(); item && index >= 0)
        item->in_speed = index;
}

void SubtitlePage::edt_single_enter_stayChange() {
    // valueChanged also fires while code fills the box; loading() keeps such a value from being
    // written into the item.
    if (file_item_struct* item = current_media_item(); item && !loading())
        item->enter_stay = ud_single_enter_stay->value();
}

void SubtitlePage::cbb_alignChange(int index) {
    if (file_item_struct* item = current_media_item(); item && index >= 0) {
        item->align = index;
        drawRegion(current_region());
    }
}

void SubtitlePage::cbb_rotateChange(int index) {
    if (file_item_struct* item = current_media_item(); item && index >= 0) {
        // The index counts quarter turns: item 3 is 3 x 90 = 270 degrees.
        item->rotate = index;
        drawRegion(current_region());
    }
}

// --- Formatting the selection -------------------------------------------------------------

// Applies `format` to the selection (or to the text typed next) and marks the text changed.
void SubtitlePage::mergeSubtitleFormat(const QTextCharFormat& format) {
    // Merging sets just the properties present in `format`, so making a word bold keeps its colour
    // and size. With no selection the document does not change and textChanged stays silent, which
    // is why the mark is set here as well.
    redt_single->mergeCurrentCharFormat(format);
    redt_single_Tag = loading_mark;
    FFailedSaveReported = false;
}

void SubtitlePage::btn_single_bClick() {
    QTextCharFormat format;
    // Normal is set explicitly: a format without a weight would leave bold text bold.
    format.setFontWeight(btn_single_b->isChecked() ? QFont::Bold : QFont::Normal);
    mergeSubtitleFormat(format);
}

void SubtitlePage::btn_single_iClick() {
    QTextCharFormat format;
    format.setFontItalic(btn_single_i->isChecked());
    mergeSubtitleFormat(format);
}

void SubtitlePage::btn_single_uClick() {
    QTextCharFormat format;
    format.setFontUnderline(btn_single_u->isChecked());
    mergeSubtitleFormat(format);
}

void SubtitlePage::cbb_colorChange(int index) {
    if (index < 0)
        return;
    QTextCharFormat format;
    format.setForeground(colour::toQColor(quint32(palette_colour(screen_colour_mode(), index))));
    mergeSubtitleFormat(format);
}

void SubtitlePage::edt_font_sizeChange() {
    // Showing the size at the cursor must not be taken for a user's choice and applied to the
    // text.
    if (FUpdatingStyles)
        return;
    QTextCharFormat format;
    format.setFontPointSize(ud_font_size->value());
    mergeSubtitleFormat(format);
}

void SubtitlePage::cbb_font_nameChange(int index) {
    if (index < 0)
        return;
    QTextCharFormat format;
    format.setFontFamilies({cbb_font_name->itemText(index)});
    mergeSubtitleFormat(format);
}

void SubtitlePage::UpdateSubtitleStyleControls() {
    if (FUpdatingStyles)
        return;
    // The colour step below can change the text, which comes back here through
    // redt_singleChange(). The guard ends that second call at once and also silences
    // edt_font_sizeChange().
    const LoadingGuard updating(FUpdatingStyles);
    const QTextCharFormat format = redt_single->currentCharFormat();
    // Weights above bold check the button too; semi-bold lies below and does not.
    quiet::setChecked(btn_single_b, format.fontWeight() >= QFont::Bold);
    quiet::setChecked(btn_single_i, format.fontItalic());
    quiet::setChecked(btn_single_u, format.fontUnderline());
    // A format without a point size gives 0, and the box then keeps its last value. Halves round
    // up: 10.5 shows as 11.
    if (format.fontPointSize() > 0)
        quiet::setValue(ud_font_size, qRound(format.fontPointSize()));
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        show_item(cbb_font_name, cbb_font_name->findText(families.constFirst()));
    // Text in a colour the screen cannot show is turned into its first colour.
    // Text without a colour of its own shows in the editor's red.
    const quint32 shown = format.hasProperty(QTextFormat::ForegroundBrush)
                              ? colour::fromQColor(format.foreground().color())
                              : quint32(palette_colour(colour_single, 0));
    // -1 means that no entry matches. The loop runs to the end, so a colour listed twice selects
    // its last place.
    int item = -1;
    for (int i = 0; i < cbb_color->count(); ++i)
        if (quint32(palette_colour(screen_colour_mode(), i)) == shown)
            item = i;
    // An empty list has no first colour to fall back on, so the text is left alone. Otherwise the
    // fallback goes through cbb_colorChange() and counts as an edit.
    if (cbb_color->count() > 0) {
        show_item(cbb_color, item < 0 ? 0 : item);
        if (item < 0)
            cbb_colorChange(0);
    }
}

// --- The editor's pop-up menu -------------------------------------------------------------

void SubtitlePage::N14Click() {
    redt_single->copy();
}

void SubtitlePage::N15Click() {
    // Ends in SubtitleTextEdit::insertFromMimeData(), so the menu's paste is held to the same
    // length limit as the keyboard's.
    redt_single->paste();
}

void SubtitlePage::N13Click() {
    redt_single->selectAll();
}

void SubtitlePage::N17Click() {
    // textCursor() returns a copy, but editing through it changes the document. Nothing happens
    // without a selection.
    redt_single->textCursor().removeSelectedText();
}

// Left Ctrl with the wheel makes the selection a point larger or smaller per step.
bool SubtitlePage::redt_singleMouseWheel(int delta) {
    // The result tells eventFilter() whether the turn was used. A sideways turn has a vertical
    // delta of 0 and is passed on.
    if (!LeftControlKey::isDown() || delta == 0)
        return false;
    const qreal size = redt_single->currentCharFormat().fontPointSize();
    QTextCharFormat format;
    // Just the sign of delta counts: from 12 points, 120 gives 13 and -120 gives 11, and 240 still
    // gives 13. An unset size counts as 12, and 1 is the floor. A change to selected text is
    // marked and drawn through textChanged.
    format.setFontPointSize(qMax<qreal>(1, (size > 0 ? size : 12) + (delta > 0 ? 1 : -1)));
    redt_single->mergeCurrentCharFormat(format);
    return true;
}

void SubtitlePage::redt_singleChange() {
    UpdateSubtitleStyleControls();
    if (!current_play_list())
        return;
    // Marked before drawing, because unsavedSubtitle() returns null for an unmarked text and the
    // drawing would miss this edit. Clearing the flag lets a failed save of the new text be
    // reported again.
    redt_single_Tag = loading_mark;
    FFailedSaveReported = false;
    if (window_struct* region = current_region(); region && region->kind == kind_subtitle)
        drawRegion(region);
}

// Writes a changed subtitle text to its file.  A text file gets an RTF file of its own
// beside it, which the item then names.  A text that cannot be saved (its file is gone or
// cannot be written) stays marked as changed and is reported once until it changes again.
void SubtitlePage::redt_singleExit() {
    // Saving can itself make the editor lose focus and call this again; the counter stops the
    // nested call.
    if (FSavingSubtitle || redt_single_Tag != loading_mark)
        return;
    // A file that has disappeared is not silently made anew: the text stays marked and the user is
    // told.
    if (!QFileInfo::exists(redt_single_Hint))
        return reportFailedSave();
    const LoadingGuard saving(FSavingSubtitle);
    const QString target = media_documents::rtf_target_for(redt_single_Hint);
    window_struct* region = current_region();
    file_item_struct* item = region && region->kind == kind_subtitle ? region->first_file : nullptr;
    const bool renamed = target != redt_single_Hint;
    // An empty target counts as a failed save, and nothing is written.
    bool saved = !target.isEmpty() && rich_text_file::save(target, *redt_single->document());
    if (saved && renamed) {
        // The item takes the new name only if it still names the file this text came from; the
        // current region may have changed since. If it does not, or the name does not fit, the new
        // file is removed and the text stays marked.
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
        reportFailedSave();
}

void SubtitlePage::reportFailedSave() {
    if (FFailedSaveReported)
        return;
    // Marked first: the message box takes the focus from the editor, which saves again.
    FFailedSaveReported = true;
    message_box::inform(this, rich_text_file::saveFailure(redt_single_Hint));
}
