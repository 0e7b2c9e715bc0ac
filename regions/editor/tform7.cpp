/*
 * Edits the rich-text document of the current media item in a modal window. Commands change the
 * document in `rve1`; its contentsChanged signal then saves it to the path in `edt1` and has the
 * region redrawn, so an edit reaches the file while the window is still open. Caret moves go the
 * other way and put the caret's styles into the tool bars, under a flag that keeps those controls
 * from applying them back to the text. Loading and clearing hold the saving off with a flag of
 * their own. The page width and height have to be set before a document is loaded, since it is
 * laid out for them.
 */
#include "regions/editor/tform7.h"

#include "model/attribute_values.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/loading_guard.h"
#include "model/tables.h"
#include "platform/colour.h"
#include "platform/left_control_key.h"
#include "platform/log_sink.h"
#include "platform/picture.h"
#include "platform/translation.h"
#include "regions/editor/clamping_spin_box.h"
#include "regions/editor/document_text_edit.h"
#include "regions/editor/modal_runner.h"
#include "regions/editor/tnew_table.h"
#include "regions/editor/tsplit_fm.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/tform3.h"
#include "regions/render/file_state_notice.h"
#include "regions/richtext/document_holds.h"
#include "regions/richtext/drawing_font_map.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/table_editing.h"
#include "widgets/file_dialog.h"
#include "widgets/input_box.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm7* Form7 = nullptr;

namespace {

using EditorRunner = ModalRunner<TForm7>;

// A function static, empty until setFileChooser() fills it; while it is empty chooseFile() shows
// the real dialogs.
TForm7::FileChooser& fileChooser() {
    static TForm7::FileChooser chooser;
    return chooser;
}

// Gives the path and the 1-based number of the filter that was selected. The callers take an empty
// path as a cancel.
TForm7::FileChoice chooseFile(QWidget* parent, const QString& title, const QString& filter,
                              const QString& start, bool save) {
    if (fileChooser())
        return fileChooser()(title, filter, start, save);
    QString selected;
    // A save names the file it writes only once the chosen name is completed: it asks about
    // an existing file itself.
    const QString path =
        save ? file_dialog::saveFileNameUnconfirmed(parent, title, start, filter, &selected)
             : file_dialog::openFileName(parent, title, start, filter, &selected);
    // The filter texts are compared whole: the second of the list has index 1 and gives 2. A text
    // that is not in the list has index -1 and gives 0, so a caller that uses the number must
    // allow for 0.
    const QStringList filters = filter.split(QStringLiteral(";;"));
    return {path, int(filters.indexOf(selected)) + 1};
}

// The family of the document's default font, and the name shown for text whose format names no
// family.
const QString song = QStringLiteral("宋体");
// Shared by the default font, the size box and the display of text without a size of its own; were
// they to differ, the box would show a size the text is not drawn in.
constexpr int default_points = 12;
constexpr int editor_frame = 21; // the editor's frame and scroll bar beside the page

QAction* addMenuItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(caption);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    return item;
}

} // namespace

// Sets up the window alone. The controls come from buildControls(), which is why the methods that
// other code calls begin with ensureBuilt().
TForm7::TForm7(QWidget* parent) : BuiltOnFirstUse<QDialog>(parent) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("文本编辑"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The editor shows the Windows fonts that documents name in the fonts that draw them.
    for (const QString& family : {song, QStringLiteral("Tahoma")})
        QFont::insertSubstitution(family, drawing_font_map::drawingFamily(family));
    // rve1MouseWheel() asks LeftControlKey whether the key is held.
    LeftControlKey::install();
}

// The order counts: `rve1` is made before the menus and tool bars, whose commands connect to it,
// and its own signals are connected last, so that nothing set up here starts a save or fills a
// control that does not exist yet.
void TForm7::buildControls() {
    // Stays hidden and serves as the store of the document's path. saveDocument() writes to it,
    // FormShow() takes the title from it, and FormCloseQuery() reads empty text as "no file to
    // write to".
    edt1 = new QLineEdit(this);
    edt1->setReadOnly(true);
    edt1->hide();
    // Made without a parent: the layout of `scrlbx1` takes it over below and with that its
    // ownership.
    rve1 = new DocumentTextEdit;
    rve1->setContextMenuPolicy(Qt::NoContextMenu);
    rve1->setAcceptRichText(true);
    rve1->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Red text on a black page. rve1CurTextStyleChanged() counts text without a colour of its own
    // as red, so a change of the text colour here has to be made there too.
    QPalette page = rve1->palette();
    page.setColor(QPalette::Base, Qt::black);
    page.setColor(QPalette::Text, Qt::red);
    page.setColor(QPalette::WindowText, Qt::red);
    page.setColor(QPalette::Inactive, QPalette::WindowText, Qt::red);
    rve1->setPalette(page);
    // A margin would take its width from the lines, which are to wrap at the region's width
    // exactly.
    rve1->document()->setDocumentMargin(0);
    QFont normal(song);
    normal.setPointSize(default_points);
    rve1->document()->setDefaultFont(normal);
    // Mouse and wheel events of a scroll area go to its viewport, so a filter on `rve1` itself
    // would miss them.
    rve1->viewport()->installEventFilter(this);

    scrlbx1 = new QWidget(this);
    scrlbx1->setAutoFillBackground(true);
    QPalette backdrop = scrlbx1->palette();
    backdrop.setColor(QPalette::Window, palette().color(QPalette::Dark));
    scrlbx1->setPalette(backdrop);
    auto* pageRow = new QHBoxLayout(scrlbx1);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->addWidget(rve1);
    // Takes up the width beyond the fixed-width page, which keeps the page at the left with the
    // dark backdrop beside it.
    pageRow->addStretch(1);

    createMenus();
    createToolBars();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mm);
    // The control bar: the tool bars in rows, each as wide as it needs.
    const QList<QList<QWidget*>> rows = {
        {tlb}, {tlb_table}, {tlb_font, tlb_lp, cbb_txt_v, tlb_frame}};
    for (const QList<QWidget*>& row : rows) {
        auto* line = new QHBoxLayout;
        for (QWidget* w : row)
            line->addWidget(w);
        line->addStretch(1);
        layout->addLayout(line);
    }
    layout->addWidget(scrlbx1, 1);
    resize(900, 520);

    // Tied to this document object: giving `rve1` another one with setDocument() would end the
    // saving and redrawing.
    connect(rve1->document(), &QTextDocument::contentsChanged, this, &TForm7::rve1Change);
    connect(rve1, &QTextEdit::currentCharFormatChanged, this, &TForm7::rve1CurTextStyleChanged);
    connect(rve1, &QTextEdit::cursorPositionChanged, this, &TForm7::rve1CurParaStyleChanged);
}

void TForm7::createMenus() {
    mm = new QMenuBar(this);
    QMenu* file = mm->addMenu(QStringLiteral("文件&"));
    connect(addMenuItem(file, QStringLiteral("新建&"), QKeySequence::New), &QAction::triggered,
            this, &TForm7::btn_newClick);
    connect(addMenuItem(file, QStringLiteral("打开&"), QKeySequence::Open), &QAction::triggered,
            this, &TForm7::btn_openClick);
    connect(addMenuItem(file, QStringLiteral("保存&"), QKeySequence::Save), &QAction::triggered,
            this, &TForm7::btn_saveClick);
    // Save and Save As share a handler that asks for a name, since changes are written to the
    // present path as they are made.
    connect(addMenuItem(file, QStringLiteral("另存为...&")), &QAction::triggered, this,
            &TForm7::btn_saveClick);
    file->addSeparator();
    // close() ends in done() through reject(), so FormCloseQuery() runs for this command too.
    connect(addMenuItem(file, QStringLiteral("退出&")), &QAction::triggered, this, &QDialog::close);

    QMenu* edit = mm->addMenu(QStringLiteral("编辑&"));
    connect(addMenuItem(edit, QStringLiteral("撤消&"), QKeySequence::Undo), &QAction::triggered,
            this, &TForm7::btn_undoClick);
    connect(
        addMenuItem(edit, QStringLiteral("重做&"), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))),
        &QAction::triggered, rve1, &QTextEdit::redo);
    edit->addSeparator();
    connect(addMenuItem(edit, QStringLiteral("剪切&"), QKeySequence::Cut), &QAction::triggered,
            rve1, &QTextEdit::cut);
    connect(addMenuItem(edit, QStringLiteral("复制&"), QKeySequence::Copy), &QAction::triggered,
            rve1, &QTextEdit::copy);
    connect(addMenuItem(edit, QStringLiteral("粘贴&"), QKeySequence::Paste), &QAction::triggered,
            rve1, &QTextEdit::paste);
    edit->addSeparator();
    connect(addMenuItem(edit, QStringLiteral("全选&"), QKeySequence::SelectAll),
            &QAction::triggered, this, [this] {
                rve1->selectAll();
                // Puts the keyboard back on the page, so the next key acts on the selection.
                rve1->setFocus();
                rve1->viewport()->update();
            });

    QMenu* insert = mm->addMenu(QStringLiteral("插入&"));
    N26 = addMenuItem(insert, QStringLiteral("表格&"));
    N24 = addMenuItem(insert, QStringLiteral("图像&"));
    N25 = addMenuItem(insert, QStringLiteral("分隔线&"));
    connect(N26, &QAction::triggered, this, &TForm7::N5Click);
    connect(N24, &QAction::triggered, this, &TForm7::N24Click);
    connect(N25, &QAction::triggered, this, &TForm7::N25Click);

    QMenu* table = mm->addMenu(QStringLiteral("表格&"));
    N5 = addMenuItem(table, QStringLiteral("插入表格&"));
    connect(N5, &QAction::triggered, this, &TForm7::N5Click);
    table->addSeparator();
    // The code picks the branch in runTableCommand(): 1 to 4 insert a row or column, 5 and 6
    // delete, 7 merges, 11 and 12 split. The tool buttons use the same numbers, so a change has to
    // be made in all three places.
    const auto tableItem = [this](QMenu* menu, const QString& caption, int code) {
        QAction* item = addMenuItem(menu, caption);
        connect(item, &QAction::triggered, this, [this, code] { N29Click(code); });
        return item;
    };
    N14 = tableItem(table, QStringLiteral("左边插入列&"), 3);
    N15 = tableItem(table, QStringLiteral("右边插入列&"), 4);
    N17 = tableItem(table, QStringLiteral("上边插入行&"), 1);
    N18 = tableItem(table, QStringLiteral("下边插入行&"), 2);
    table->addSeparator();
    N20 = tableItem(table, QStringLiteral("删除行&"), 5);
    N21 = tableItem(table, QStringLiteral("删除列&"), 6);
    table->addSeparator();
    N29 = tableItem(table, QStringLiteral("合并单元格&"), 7);
    N30 = table->addMenu(QStringLiteral("拆分单元格&"));
    N31 = tableItem(N30, QStringLiteral("按列拆分&"), 11);
    N210 = tableItem(N30, QStringLiteral("按行拆分&"), 12);
    // Unlike the two entries above, which ask for one count, this one asks for rows and columns
    // together in the split dialog.
    N22 = addMenuItem(N30, QStringLiteral("指定行列数&"));
    connect(N22, &QAction::triggered, this, &TForm7::N22Click);
}

QToolButton* TForm7::addButton(QToolBar* bar, const QString& text, const QString& hint,
                               bool checkable) {
    auto* button = new QToolButton(bar);
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(checkable);
    bar->addWidget(button);
    return button;
}

void TForm7::createToolBars() {
    tlb = new QToolBar(this);
    btn_new = addButton(tlb, QStringLiteral("新建"), QStringLiteral("新建"));
    btn_open = addButton(tlb, QStringLiteral("打开"), QStringLiteral("打开"));
    btn_save = addButton(tlb, QStringLiteral("保存"), QStringLiteral("保存"));
    tlb->addSeparator();
    btn_undo = addButton(tlb, QStringLiteral("撤消"), QStringLiteral("撤消"));
    tlb->addSeparator();
    btn_cut = addButton(tlb, QStringLiteral("剪切"), QStringLiteral("剪切"));
    btn_copy = addButton(tlb, QStringLiteral("复制"), QStringLiteral("复制"));
    btn_paste = addButton(tlb, QStringLiteral("粘贴"), QStringLiteral("粘贴"));
    tlb->addSeparator();
    btn_b = addButton(tlb, QStringLiteral("B"), QStringLiteral("粗体"), true);
    btn_i = addButton(tlb, QStringLiteral("I"), QStringLiteral("斜体"), true);
    btn_u = addButton(tlb, QStringLiteral("U"), QStringLiteral("下划线"), true);
    tlb->addSeparator();
    btn_left = addButton(tlb, QStringLiteral("左"), QStringLiteral("左对齐"), true);
    btn_center = addButton(tlb, QStringLiteral("中"), QStringLiteral("居中"), true);
    btn_right = addButton(tlb, QStringLiteral("右"), QStringLiteral("右对齐"), true);
    QFont bold = btn_b->font();
    bold.setBold(true);
    btn_b->setFont(bold);
    // A button group is exclusive, so pressing one alignment, by a click or by setChecked(),
    // releases the other two.
    auto* alignment = new QButtonGroup(this);
    for (QToolButton* button : {btn_left, btn_center, btn_right})
        alignment->addButton(button);
    connect(btn_new, &QToolButton::clicked, this, &TForm7::btn_newClick);
    connect(btn_open, &QToolButton::clicked, this, &TForm7::btn_openClick);
    connect(btn_save, &QToolButton::clicked, this, &TForm7::btn_saveClick);
    connect(btn_undo, &QToolButton::clicked, this, &TForm7::btn_undoClick);
    connect(btn_cut, &QToolButton::clicked, rve1, &QTextEdit::cut);
    connect(btn_copy, &QToolButton::clicked, rve1, &QTextEdit::copy);
    connect(btn_paste, &QToolButton::clicked, rve1, &QTextEdit::paste);
    // Connected to clicked, which setChecked() does not emit. btn_bClick() has no FUpdating test,
    // so with toggled a mere move of the caret would apply the caret's style to the text.
    connect(btn_b, &QToolButton::clicked, this, [this] { btn_bClick(1); });
    connect(btn_i, &QToolButton::clicked, this, [this] { btn_bClick(2); });
    connect(btn_u, &QToolButton::clicked, this, [this] { btn_bClick(3); });
    for (QToolButton* button : {btn_left, btn_center, btn_right})
        connect(button, &QToolButton::clicked, this, &TForm7::btn_leftClick);

    tlb_table = new QToolBar(this);
    btn_table = addButton(tlb_table, QStringLiteral("表格"), QStringLiteral("插入表格"));
    btn_add_top = addButton(tlb_table, QStringLiteral("上插行"), QStringLiteral("上面插入行"));
    btn_add_bottom = addButton(tlb_table, QStringLiteral("下插行"), QStringLiteral("下面插入行"));
    btn_add_left = addButton(tlb_table, QStringLiteral("左插列"), QStringLiteral("左边插入列"));
    btn_add_right = addButton(tlb_table, QStringLiteral("右插列"), QStringLiteral("右边插入列"));
    btn_del_row = addButton(tlb_table, QStringLiteral("删行"), QStringLiteral("删除行"));
    btn_del_col = addButton(tlb_table, QStringLiteral("删列"), QStringLiteral("删除列"));
    btn_merge = addButton(tlb_table, QStringLiteral("合并"), QStringLiteral("合并单元格"));
    btn_split = addButton(tlb_table, QStringLiteral("拆分"), QStringLiteral("拆分单元格"));
    btn_top = addButton(tlb_table, QStringLiteral("顶"), QStringLiteral("靠上"), true);
    btn_middle = addButton(tlb_table, QStringLiteral("中"), QStringLiteral("居中"), true);
    btn_bottom = addButton(tlb_table, QStringLiteral("底"), QStringLiteral("靠下"), true);
    auto* cellAlignment = new QButtonGroup(this);
    for (QToolButton* button : {btn_top, btn_middle, btn_bottom})
        cellAlignment->addButton(button);
    connect(btn_table, &QToolButton::clicked, this, &TForm7::N5Click);
    // Codes 13 to 15, the vertical alignments of a cell, are found on these buttons and have no
    // menu item.
    const struct {
        QToolButton* button;
        int code;
    } commands[] = {{btn_add_top, 1}, {btn_add_bottom, 2}, {btn_add_left, 3}, {btn_add_right, 4},
                    {btn_del_row, 5}, {btn_del_col, 6},    {btn_merge, 7},    {btn_top, 13},
                    {btn_middle, 14}, {btn_bottom, 15}};
    for (const auto& command : commands)
        connect(command.button, &QToolButton::clicked, this,
                [this, code = command.code] { btn_mergeClick(code); });
    connect(btn_split, &QToolButton::clicked, this, &TForm7::N22Click);

    tlb_font = new QToolBar(this);
    cbb_font_name = new QComboBox(tlb_font);
    cbb_font_name->setEditable(true);
    cbb_font_name->setFixedWidth(140);
    // The two Windows families are offered even where the system lacks them. Each is put in front,
    // so with both missing the list begins with 宋体, then Tahoma, and the search for 宋体 below finds
    // an entry in either case.
    QStringList families = QFontDatabase::families();
    for (const QString& mapped : {QStringLiteral("Tahoma"), song})
        if (!families.contains(mapped))
            families.prepend(mapped);
    cbb_font_name->addItems(families);
    cbb_font_name->setCurrentIndex(cbb_font_name->findText(song));
    tlb_font->addWidget(cbb_font_name);
    ud_font_size = new ClampingSpinBox(tlb_font);
    ud_font_size->setRange(8, 256);
    ud_font_size->setValue(default_points);
    tlb_font->addWidget(ud_font_size);
    cbb_color = panel_controls::make_colour_list(tlb_font);
    cbb_color->setFixedWidth(80);
    tlb_font->addWidget(cbb_color);
    // A choice from the list and a name typed into the box arrive by different signals. When both
    // come for one choice, the same family is merely applied again.
    connect(cbb_font_name, &QComboBox::activated, this, &TForm7::cbb_font_nameChange);
    connect(cbb_font_name->lineEdit(), &QLineEdit::editingFinished, this,
            &TForm7::cbb_font_nameChange);
    // Unlike activated, valueChanged also comes from setValue(), so the handler has to test
    // FUpdating. Connecting after the starting value is set keeps that value from being applied.
    connect(ud_font_size, &QSpinBox::valueChanged, this, &TForm7::edt_font_sizeChange);
    connect(cbb_color, &QComboBox::activated, this, &TForm7::cbb_colorChange);

    tlb_lp = new QToolBar(this);
    btn_lp = addButton(tlb_lp, QStringLiteral("行距"), QStringLiteral("行距"));
    ud_lp = new ClampingSpinBox(tlb_lp);
    ud_lp->setShownInHundredths(true);
    // In hundredths of a line: one to five lines, in steps of a tenth.
    ud_lp->setRange(100, 500);
    ud_lp->setSingleStep(10);
    ud_lp->setValue(100);
    tlb_lp->addWidget(ud_lp);
    connect(ud_lp, &QSpinBox::valueChanged, this, &TForm7::edt_lpChange);

    cbb_txt_v = new QComboBox(this);
    cbb_txt_v->addItems({QStringLiteral("靠上"), QStringLiteral("居中"), QStringLiteral("靠下"),
                         QStringLiteral("内容不分屏")});
    connect(cbb_txt_v, &QComboBox::activated, this, &TForm7::cbb_txt_vChange);

    tlb_frame = new QToolBar(this);
    ud_frame = new QSpinBox(tlb_frame);
    // A single page until showItemPage() puts in the item's count.
    ud_frame->setRange(1, 1);
    ud_frame->setPrefix(QStringLiteral("页 "));
    tlb_frame->addWidget(ud_frame);
    connect(ud_frame, &QSpinBox::valueChanged, this, &TForm7::edt_frameChange);
}

// --- Opening and closing -------------------------------------------------------------------

void TForm7::btn_newClick() {
    ensureBuilt();
    // Clearing emits contentsChanged; without the flag rve1Change() would write the emptied
    // document over the file in `edt1`, whose path stays as it is.
    FLoadingDocument = true;
    QTextDocument* document = rve1->document();
    document->clear();
    document->setDocumentMargin(0);
    document->clearUndoRedoStacks();
    FLoadingDocument = false;
    // The new caret may have the position and format of the old one, and then no caret signal
    // comes, so the tool bars are refreshed by a direct call.
    rve1CurTextStyleChanged();
    rve1CurParaStyleChanged();
}

// Loads for the page size set last, so SetDocumentWidth() and SetDocumentHeight() go before it.
// `edt1` is not touched: the path that later edits are saved to is set apart, with SetFileName().
// True is returned for LoadResult::loaded alone; the two texts are filled by the loader.
bool TForm7::LoadDocument(const QString& path, QString* refusal, QString* notice) {
    ensureBuilt();
    // Filling the document is not an edit: each change signal on the way would otherwise save a
    // partly read document.
    FLoadingDocument = true;
    QTextDocument* document = rve1->document();
    document->setDocumentMargin(0);
    const bool loaded = rich_text_file::loadForLayout(
                            path, *document, QSizeF(rve1->lineWrapColumnOrWidth(), FPageHeight),
                            refusal, notice) == rich_text_file::LoadResult::loaded;
    // The loading is no step to undo, so undo stops at the document as it was read.
    document->clearUndoRedoStacks();
    rve1->moveCursor(QTextCursor::Start);
    FLoadingDocument = false;
    rve1CurTextStyleChanged();
    rve1CurParaStyleChanged();
    return loaded;
}

// From here on changes are saved to this path, while an empty one turns the saving off. Nothing is
// written until the next change.
void TForm7::SetFileName(const QString& path) {
    ensureBuilt();
    edt1->setText(path);
}

// The wrap width is the region's, so lines break where the region breaks them; the widget is wider
// by its frame and scroll bar. A region of 256 wraps at 256 and makes the widget 277 wide plus
// both frame edges.
void TForm7::SetDocumentWidth(int regionWidth) {
    ensureBuilt();
    const int width = qMax(1, regionWidth);
    rve1->setLineWrapColumnOrWidth(width);
    rve1->setFixedWidth(width + editor_frame + 2 * rve1->frameWidth());
    // Always shown, as its width is counted in `editor_frame`; a bar that came and went would
    // change the space beside the page.
    rve1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The height is kept twice, here for loading and inserting files and in `rve1` for pastes, and the
// two have to stay equal.
void TForm7::SetDocumentHeight(int regionHeight) {
    ensureBuilt();
    FPageHeight = qMax(1, regionHeight);
    // The cast holds because buildControls() makes `rve1` as a DocumentTextEdit.
    static_cast<DocumentTextEdit*>(rve1)->setPageHeight(FPageHeight);
}

int TForm7::ShowModal() {
    ensureBuilt();
    // exec() reaches FormShow() through showEvent() and FormCloseQuery() through done(). A runner
    // shows no window, so both are called by hand around it, in the same order.
    if (!EditorRunner::isSet())
        return exec();
    FormShow();
    const int result = EditorRunner::run(*this);
    FormCloseQuery();
    return result;
}

void TForm7::setModalRunner(std::function<int(TForm7&)> runner) {
    EditorRunner::set(std::move(runner));
}

void TForm7::setFileChooser(FileChooser chooser) {
    fileChooser() = std::move(chooser);
}

void TForm7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// accept(), reject() and close() all pass through here. The query comes before QDialog::done()
// hides the window, so its questions still appear over the editor.
void TForm7::done(int result) {
    FormCloseQuery();
    QDialog::done(result);
}

// Begins a showing: the marks for a change and for a failed save start afresh, and the controls
// that depend on the current item and play list are filled again.
void TForm7::FormShow() {
    ensureBuilt();
    setWindowTitle(edt1->text());
    FModified = 0;
    FSaveFailed = false;
    ApplyColourMode();
    // cbb_txt_vChange() tests this mark before it writes to the item. The alignment is held to the
    // four entries of the box, so a stored 7 shows the last one.
    const LoadingGuard loading(FLoading);
    if (const file_item_struct* item = current_media_item())
        cbb_txt_v->setCurrentIndex(qBound(0, int(item->v_align), 3));
    showItemPage();
}

// The page box runs over the item's pages, as the last drawing of the region counted them,
// and shows the page the region shows.
void TForm7::showItemPage() {
    const file_item_struct* item = current_media_item();
    // A change of the box runs edt_frameChange(), which redraws and comes back here; blocking the
    // signal stops that circle.
    const QSignalBlocker quiet(ud_frame);
    // The maximum goes first, or the value would be cut to the old one: going from 1 page to 5, a
    // value of 5 set first would end as 1. A count of 0 still leaves page 1.
    ud_frame->setMaximum(item ? qMax(1, int(item->page_count)) : 1);
    if (item)
        ud_frame->setValue(qMax(1, int(item->page_index)));
}

// Closing is never refused; a document changed in this showing is written once more.  One
// that has no file to be written to (it was kept from the file it was read from) is saved
// under a name the user gives, or its changes are dropped when the user says so.
void TForm7::FormCloseQuery() {
    if (FModified != 1)
        return;
    // rve1Change() has saved each change already, so this gives a write that failed another try.
    // FSaveFailed keeps the same failure from being reported twice.
    if (!edt1->text().isEmpty()) {
        saveDocument();
        return;
    }
    if (!message_box::confirm(
            this, QStringLiteral("保存"),
            translation::text(QStringLiteral("Editor"), QStringLiteral("UnsavedChanges"),
                              QStringLiteral("The document was not read whole and is not saved "
                                             "over its file. Save your changes under a name?"),
                              QStringLiteral("文档未完整读入, 不会保存到它的文件。"
                                             "是否将所做的修改另存为文件?"))))
        return;
    // Left in two ways, by a successful save or by a Yes to dropping the changes. Cancelling the
    // file dialog, refusing to replace a file or a failed write leads to that question, and a No
    // to it opens the file dialog again.
    while (!saveAs()) {
        if (message_box::confirmYesNo(
                this, QStringLiteral("保存"),
                translation::text(QStringLiteral("Editor"), QStringLiteral("DiscardChanges"),
                                  QStringLiteral("Discard your changes to the document?"),
                                  QStringLiteral("放弃对文档所做的修改?"))))
            return;
    }
}

// Refills the colour list for the play list's mode. The chosen position is kept when the new list
// is long enough and falls back to the first entry otherwise.
void TForm7::ApplyColourMode() {
    ensureBuilt();
    const play_list_struct* list = current_play_list();
    // Modes wrap round at 3, so 4 counts as 1; without a play list mode 0 is taken.
    const int mode = list ? list->card.colour_mode % 3 : 0;
    const QSignalBlocker quiet(cbb_color);
    const int kept = cbb_color->currentIndex();
    cbb_color->clear();
    cbb_color->addItems(colour_names(mode));
    cbb_color->setCurrentIndex(kept >= 0 && kept < cbb_color->count() ? kept : 0);
}

// --- Changes -------------------------------------------------------------------------------

void TForm7::rve1Change() {
    if (FLoadingDocument)
        return;
    // The file is written before the region is drawn, so a drawing that reads the file finds this
    // change in it.
    saveDocument();
    redrawRegion();
    // Set even when the write failed, so that FormCloseQuery() tries again on closing.
    FModified = 1;
}

// Writes the document by its path's extension (".rvt" or ".rtf", in any case); any other
// path is not written.  A failed write is reported once, until a write succeeds.
void TForm7::saveDocument() {
    const QString path = edt1->text();
    const rich_text_file::Kind kind = rich_text_file::kindOf(path);
    if (kind != rich_text_file::Kind::rvt && kind != rich_text_file::Kind::rtf)
        return;
    if (writeDocument(path)) {
        FSaveFailed = false;
        return;
    }
    // Each typed letter leads here; without the flag a full disk would bring up a message for
    // every one of them.
    if (!FSaveFailed)
        message_box::inform(this, rich_text_file::saveFailure(path));
    FSaveFailed = true;
}

// What the layout holds of the document was told when it was opened or first drawn: the
// state the editor writes is its own, and the canvas does not tell it again at every key.
bool TForm7::writeDocument(const QString& path) {
    if (!rich_text_file::save(path, *rve1->document()))
        return false;
    count_told_for_file_state(path);
    return true;
}

// Drawing counts the item's pages again: the page box follows the count.
void TForm7::redrawRegion() {
    // Without Form3 nothing is drawn, but the page box is still brought up to date.
    if (Form3)
        Form3->DrawRegion(this, current_region());
    showItemPage();
}

// Undoing changes the document like any edit, so the earlier state is saved and drawn as well.
void TForm7::btn_undoClick() {
    rve1->undo();
}

// Inserts the chosen file at the caret. It neither replaces the document nor changes `edt1`, so
// the result goes on being saved to the present path.
void TForm7::btn_openClick() {
    const FileChoice choice = chooseFile(
        this, QStringLiteral("打开"),
        QStringLiteral("RVT Files(*.rvt);;RTF Files(*.rtf);;Text Files - autodetect "
                       "(*.txt);;ANSI Text Files (*.txt);;Unicode Text Files (*.txt);;OEM "
                       "Text Files (*.txt)"),
        QString(), false);
    if (choice.path.isEmpty())
        return;
    using document_editing::InsertKind;
    // In the order of the filters above; the two lists have to be changed together.
    static const InsertKind kinds[] = {
        InsertKind::rvt,       InsertKind::rtf,        InsertKind::text_autodetect,
        InsertKind::text_ansi, InsertKind::text_utf16, InsertKind::text_oem};
    // The filter number counts from 1, so 2 picks kinds[1], rtf. A 0, for a filter that was not
    // recognised, is raised to 1 and reads the file as rvt.
    const InsertKind kind = kinds[qBound(1, choice.filter, 6) - 1];
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTextCursor cursor = rve1->textCursor();
    const document_editing::Inserted inserted = document_editing::insertFile(
        cursor, choice.path, kind, QSizeF(rve1->lineWrapColumnOrWidth(), FPageHeight));
    // Restored before a message can open, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    const QString held =
        document_holds::message(inserted.held, document_holds::Road::inserted, choice.path);
    // Three outcomes: nothing inserted and no reason given brings the general error; a reason is
    // logged and shown whether or not something was inserted; an insertion without a message ends
    // silently.
    if (!inserted.inserted && held.isEmpty()) {
        message_box::inform(this, QStringLiteral("Error reading file"));
    } else if (!held.isEmpty()) {
        log_prompt(log_colour::red, held);
        message_box::inform(this, held);
    }
}

void TForm7::btn_saveClick() {
    saveAs();
}

// The 保存 command: true when the document was written to the file the user chose.
bool TForm7::saveAs() {
    const FileChoice choice =
        chooseFile(this, QStringLiteral("保存"), QStringLiteral("*.rvt"), edt1->text(), true);
    if (choice.path.isEmpty())
        return false;
    // The completed name is used from here on, for the length, the question about an existing file
    // and the writing alike.
    const QString path = document_editing::rvtFileName(choice.path);
    file_item_struct* item = current_media_item();
    // A trial copy in a buffer of the field's size: a path that does not fit is refused before a
    // file is written and before the item's name is touched. The sizeof does not evaluate `item`,
    // so a null item does no harm here.
    char field[sizeof item->file_name];
    if (item && !set_ansi_text(field, path)) {
        message_box::inform(this, translation::text(QStringLiteral("Message"),
                                                    QStringLiteral("FileNameTooLong"),
                                                    QStringLiteral("The file name is too long: %1"),
                                                    QStringLiteral("文件名过长: %1"))
                                      .arg(path));
        return false;
    }
    if (QFileInfo::exists(path) && !file_dialog::confirmReplace(this, QStringLiteral("保存"), path))
        return false;
    // The path, the title and the item change only after this succeeds; a failed write leaves the
    // editor on its old file.
    if (!writeDocument(path)) {
        message_box::inform(this, rich_text_file::saveFailure(path));
        return false;
    }
    // Later changes are saved to the new file.
    edt1->setText(path);
    setWindowTitle(path);
    // Clears Qt's own mark. FModified keeps its value, so a changed document is still written once
    // more on closing.
    rve1->document()->setModified(false);
    if (item) {
        // The trial copy has shown that the path fits.
        set_ansi_text(item->file_name, path);
        if (Form3)
            Form3->ShowImageTextRegion(this);
    }
    return true;
}

// --- Style conversions ---------------------------------------------------------------------

// A conversion of the selection, or of the format typing will use when nothing is selected.
void TForm7::applyCharFormat(const QTextCharFormat& format) {
    // Merging sets just the properties present in `format`: making text bold leaves its colour and
    // size alone.
    rve1->mergeCurrentCharFormat(format);
}

// Changes each paragraph the selection touches, or the caret's own without one. The cursor is a
// copy but works on the same document, so it need not be set back.
void TForm7::applyBlockFormat(const QTextBlockFormat& format) {
    QTextCursor cursor = rve1->textCursor();
    cursor.mergeBlockFormat(format);
}

// The button has already changed its state when the click arrives, so isChecked() is the state
// wanted: 1 is bold, 2 italic, 3 underlined.
void TForm7::btn_bClick(int tag) {
    QTextCharFormat format;
    switch (tag) {
    case 1:
        format.setFontWeight(btn_b->isChecked() ? QFont::Bold : QFont::Normal);
        break;
    case 2:
        format.setFontItalic(btn_i->isChecked());
        break;
    case 3:
        format.setFontUnderline(btn_u->isChecked());
        break;
    default:
        return;
    }
    applyCharFormat(format);
}

void TForm7::btn_leftClick() {
    if (FUpdating)
        return;
    // The group has released the other buttons by now, so at most one of these tests holds.
    QTextBlockFormat format;
    if (btn_left->isChecked())
        format.setAlignment(Qt::AlignLeft);
    else if (btn_right->isChecked())
        format.setAlignment(Qt::AlignRight);
    else if (btn_center->isChecked())
        format.setAlignment(Qt::AlignHCenter);
    else
        format.setAlignment(Qt::AlignJustify);
    applyBlockFormat(format);
}

void TForm7::cbb_font_nameChange() {
    // An emptied box leaves the text in its font, and a name that is merely being shown for the
    // caret is not applied.
    if (FUpdating || cbb_font_name->currentText().trimmed().isEmpty())
        return;
    FFontName = cbb_font_name->currentText().trimmed();
    QTextCharFormat format;
    format.setFontFamilies({FFontName});
    applyCharFormat(format);
}

// The size box clamps a typed size to 8 .. 256 when the typing finishes.
void TForm7::edt_font_sizeChange() {
    // rve1CurTextStyleChanged() sets the box as well. Without this test, moving the caret into
    // text of 300 points would show 256 and shrink the text to it.
    if (FUpdating)
        return;
    FFontSize = ud_font_size->value();
    QTextCharFormat format;
    format.setFontPointSize(FFontSize);
    applyCharFormat(format);
}

void TForm7::cbb_colorChange(int index) {
    if (FUpdating || index < 0)
        return;
    // The mode is taken from the list box, not from the play list, because the index has a meaning
    // only in the palette the list shows.
    FFontColor = quint32(palette_colour(panel_controls::colour_mode_of_list(*cbb_color), index));
    const QColor colour = colour::toQColor(FFontColor);
    QTextCursor cursor = rve1->textCursor();
    // On a separator the colour goes to the line, and no text format is changed.
    if (document_editing::isSeparator(cursor.block())) {
        document_editing::setSeparatorColour(cursor, colour);
        return;
    }
    QTextCharFormat format;
    format.setForeground(colour);
    applyCharFormat(format);
}

void TForm7::edt_lpChange() {
    if (FUpdating)
        return;
    QTextBlockFormat format;
    // The box holds hundredths and Qt takes this height in percent, so 150 goes over as it is for
    // one and a half lines.
    format.setLineHeight(ud_lp->value(), QTextBlockFormat::ProportionalHeight);
    applyBlockFormat(format);
}

bool TForm7::rve1MouseWheel(int delta) {
    // Alt is excluded because AltGr arrives as Ctrl with Alt on Windows.
    if (!LeftControlKey::isDown() || (QApplication::keyboardModifiers() & Qt::AltModifier))
        return false;
    // One point for each wheel event, whether its delta is 120 or 240, held to the range of the
    // box. The change of value runs edt_font_sizeChange(), which applies the size.
    ud_font_size->stepBy(delta > 0 ? 1 : -1);
    return false; // the page scrolls as well
}

// --- The caret's styles --------------------------------------------------------------------

void TForm7::rve1CurTextStyleChanged() {
    // The setters below can emit the signals a user's change emits; the handlers see FUpdating and
    // return.
    const LoadingGuard updating(FUpdating);
    const QTextCharFormat format = rve1->currentCharFormat();
    // The list is empty for a format that names no family, and the default family is shown then.
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? song : families.first();
    // A font the system lacks is not in the list: its name is shown all the same.
    if (const int index = cbb_font_name->findText(family); index >= 0)
        cbb_font_name->setCurrentIndex(index);
    else
        cbb_font_name->setEditText(family);
    // Sizes can be fractions and the box holds whole points: 10.5 shows as 11.
    ud_font_size->setValue(format.hasProperty(QTextFormat::FontPointSize)
                               ? qRound(format.fontPointSize())
                               : default_points);
    const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                              ? format.foreground().color()
                              : QColor(Qt::red);
    const int index = document_editing::paletteIndexOf(colour, cbb_color->count());
    // With a negative index the box keeps the entry it had.
    if (index >= 0)
        cbb_color->setCurrentIndex(index);
    // Any weight from DemiBold up shows as bold, though btn_bClick() sets just Bold or Normal.
    btn_b->setChecked(format.fontWeight() >= QFont::DemiBold);
    btn_i->setChecked(format.fontItalic());
    btn_u->setChecked(format.fontUnderline());
}

void TForm7::rve1CurParaStyleChanged() {
    // As above: the line spacing box would otherwise apply the value it is given to the paragraph.
    const LoadingGuard updating(FUpdating);
    const QTextBlockFormat format = rve1->textCursor().blockFormat();
    // The vertical bits are masked out, since the comparison with AlignHCenter has to match
    // exactly.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment == Qt::AlignHCenter)
        btn_center->setChecked(true);
    else if (alignment & Qt::AlignRight)
        btn_right->setChecked(true);
    else if (!(alignment & Qt::AlignJustify))
        btn_left->setChecked(true);
    // Just the proportional kind is a percentage; for the others the box shows 100.
    ud_lp->setValue(format.lineHeightType() == QTextBlockFormat::ProportionalHeight
                        ? qRound(format.lineHeight())
                        : 100);
}

// --- Item settings -------------------------------------------------------------------------

void TForm7::cbb_txt_vChange(int index) {
    file_item_struct* item = current_media_item();
    if (FLoading == loading_mark || !item || index < 0)
        return;
    // Stored as the position in the box, so the order of its entries is part of the data. The
    // document does not change, no change signal comes, and the redraw has to be asked for here.
    item->v_align = index;
    redrawRegion();
}

void TForm7::edt_frameChange() {
    file_item_struct* item = current_media_item();
    if (!item)
        return;
    // Pages count from 1. Values put in by showItemPage() do not come here, as it blocks the
    // signal.
    item->page_index = ud_frame->value();
    redrawRegion();
}

// --- Insertions ----------------------------------------------------------------------------

void TForm7::N24Click() {
    const FileChoice choice = chooseFile(
        this, QStringLiteral("Select Picture"),
        QStringLiteral("Graphics (*.bmp *.wmf *.emf *.ico *.jpg *.gif *.png);;All Files (*)"),
        QString(), false);
    if (choice.path.isEmpty())
        return;
    // Asks for one picture. value(0) of an empty list is a null image, so a file that gives no
    // picture ends in the message below.
    const QImage image = picture::decodeImages(choice.path, 1).value(0);
    if (image.isNull()) {
        message_box::inform(this, QStringLiteral("Cannot insert '%1'").arg(choice.path));
        return;
    }
    QTextCursor cursor = rve1->textCursor();
    document_editing::insertPicture(cursor, image);
}

void TForm7::N25Click() {
    QTextCursor cursor = rve1->textCursor();
    document_editing::insertSeparator(cursor);
    // textCursor() gave a copy, so the caret follows the insertion only when the copy is set back.
    rve1->setTextCursor(cursor);
}

// --- Tables --------------------------------------------------------------------------------

void TForm7::N5Click() {
    // Without the dialog, or when it returns 0, nothing is inserted.
    if (!NewTable || !NewTable->ShowModal())
        return;
    table_editing::NewTableSettings settings;
    settings.rows = NewTable->ud_rows->value();
    settings.columns = NewTable->ud_cols->value();
    // The percentage and the cell width are both handed over; this says which layout was chosen.
    settings.percentLayout = NewTable->rb_auto_percent->isChecked();
    settings.percent = NewTable->ud_percent->value();
    settings.cellWidth = NewTable->ud_width->value();
    settings.cellHeight = NewTable->ud_height->value();
    QTextCursor cursor = rve1->textCursor();
    table_editing::insertTable(cursor, settings);
}

void TForm7::N29Click(int code) {
    runTableCommand(code);
}

void TForm7::btn_mergeClick(int code) {
    runTableCommand(code);
}

void TForm7::N22Click() {
    if (!SplitFm || !SplitFm->ShowModal())
        return;
    // runTableCommand() takes nothing but a code, so the counts travel in these members to its
    // case 16.
    FSplitCols = SplitFm->ud_col->value();
    FSplitRows = SplitFm->ud_row->value();
    runTableCommand(16);
}

namespace {

// The count typed into the split box; 0 for text that is not a number, -1 for Cancel.
int askSplitCount(const QString& caption, const QString& prompt) {
    QString value = QStringLiteral("2");
    if (!input_box::ask(caption, prompt, 0, value, QString()))
        return -1;
    // Text such as "abc" gives 0, which the range check in runTableCommand() refuses.
    return value.trimmed().toInt();
}

} // namespace

// One table command on the table at the caret, as one undoable step; the document's change
// handling saves it and redraws the region.
void TForm7::runTableCommand(int code) {
    using namespace table_editing;
    QTextCursor cursor = rve1->textCursor();
    QTextTable* table = cursor.currentTable();
    // Outside a table, or in a read-only document, a command does nothing.
    if (!table || rve1->isReadOnly())
        return;
    const Selection selection = selectionOf(cursor, table);
    int parts = 0;
    // The count is asked for before the edit block is opened, so a cancel or a refused number
    // leaves the document and its undo history alone.
    if (code == 11 || code == 12) {
        parts = code == 11 ? askSplitCount(QStringLiteral("按列拆分"), QStringLiteral("列数:"))
                           : askSplitCount(QStringLiteral("按行拆分"), QStringLiteral("行数:"));
        if (parts < 0)
            return;
        // A 0 and a 256 are both refused here, after the cancel was dealt with.
        if (parts < 1 || parts > 255) {
            message_box::inform(
                this,
                translation::text(QStringLiteral("Message"), QStringLiteral("SplitCountOutOfRange"),
                                  QStringLiteral("The number of parts must be between 1 and 255"),
                                  QStringLiteral("拆分数须在 1 到 255 之间")));
            return;
        }
    }
    // What is changed up to endEditBlock() becomes a single undo step and is announced once at the
    // end, so a command on many cells saves and redraws once.
    QTextCursor step(rve1->document());
    step.beginEditBlock();
    switch (code) {
    case 1:
        insertRowAbove(table, selection);
        break;
    case 2:
        insertRowBelow(table, selection);
        break;
    case 3:
        insertColumnLeft(table, selection);
        break;
    case 4:
        insertColumnRight(table, selection);
        break;
    case 5:
        deleteRows(table, selection);
        break;
    case 6:
        deleteColumns(table, selection);
        break;
    case 7:
        merge(table, selection);
        break;
    case 11:
        splitIntoColumns(table, selection, parts);
        break;
    case 12:
        splitIntoRows(table, selection, parts);
        break;
    case 13:
        setVerticalAlignment(table, selection, QTextCharFormat::AlignTop);
        break;
    case 14:
        setVerticalAlignment(table, selection, QTextCharFormat::AlignMiddle);
        break;
    case 15:
        setVerticalAlignment(table, selection, QTextCharFormat::AlignBottom);
        break;
    case 16: {
        // Rows first, then columns: for 2 rows and 3 columns the cells are split into 2 rows, the
        // parts are selected, and the selection is split into 3 columns. This `parts` is a
        // selection and hides the count of the same name.
        const Selection parts = splitIntoRows(table, selection, FSplitRows);
        if (!parts.isEmpty())
            rve1->setTextCursor(selectCells(table, parts));
        // Closed before the caret is read again and before the early return below, so that each
        // block opened has its end.
        step.endEditBlock();
        // The second split is a step of its own, on the table the caret is in now: the
        // parts of the first, still selected.
        QTextCursor again = rve1->textCursor();
        QTextTable* current = again.currentTable();
        if (!current)
            return;
        // Opened again to match the endEditBlock() after the switch.
        step.beginEditBlock();
        splitIntoColumns(current, selectionOf(again, current), FSplitCols);
        break;
    }
    default:
        break;
    }
    step.endEditBlock();
}

// Inserting, deleting and vertical alignment need selected cells; merging and splitting have
// conditions of their own. The menu items follow the buttons, so both ways to a command are open
// or closed together.
void TForm7::enableTableControls(bool inTable, bool selected, bool mergeable, bool splittable) {
    for (QToolButton* button : {btn_add_left, btn_add_right, btn_add_top, btn_add_bottom,
                                btn_del_row, btn_del_col, btn_top, btn_middle, btn_bottom})
        button->setEnabled(inTable && selected);
    for (QAction* item : {N14, N15, N17, N18, N20, N21})
        item->setEnabled(inTable && selected);
    btn_merge->setEnabled(inTable && mergeable);
    N29->setEnabled(btn_merge->isEnabled());
    btn_split->setEnabled(inTable && splittable);
    // Disabling the action that stands for the submenu closes its three split entries at once.
    N30->menuAction()->setEnabled(btn_split->isEnabled());
}

// Brings the table controls in line with the caret: outside a table they are all disabled, inside
// one they follow the selected cells.
void TForm7::rve1RVMouseUp() {
    using namespace table_editing;
    const QTextCursor cursor = rve1->textCursor();
    const QTextTable* table = cursor.currentTable();
    if (!table) {
        enableTableControls(false, false, false, false);
        return;
    }
    const Selection selection = selectionOf(cursor, table);
    const bool selected = !selection.isEmpty();
    const bool mergeable = canMerge(table, selection);
    // A complex selection is one of whole cells; a plain caret or text selected within a cell is
    // not. The cell being edited can be split even though there is nothing to merge.
    const bool editingCell = !cursor.hasComplexSelection();
    enableTableControls(true, selected, mergeable, selected && (mergeable || editingCell));
    if (!selected)
        return;
    // The alignment shown is that of the top left cell of a block that can be merged, otherwise
    // that of the caret's cell.
    const QTextTableCell reference =
        mergeable ? table->cellAt(selection.topRow, selection.leftColumn) : table->cellAt(cursor);
    // A cell without a vertical alignment of its own falls to the default and shows as top.
    // setChecked() does not emit clicked, so showing the alignment runs no command.
    switch (reference.format().verticalAlignment()) {
    case QTextCharFormat::AlignMiddle:
        btn_middle->setChecked(true);
        break;
    case QTextCharFormat::AlignBottom:
        btn_bottom->setChecked(true);
        break;
    default:
        btn_top->setChecked(true);
        break;
    }
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rve1->viewport()) {
        // The filter sees the release before the editor does. The zero timer puts the update off
        // until the event has been handled and the selection is final.
        if (event->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, &TForm7::rve1RVMouseUp);
        else if (event->type() == QEvent::Wheel)
            return rve1MouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    }
    // Hands the event on, so the editor still gets the releases and other events watched here.
    return QDialog::eventFilter(watched, event);
}
