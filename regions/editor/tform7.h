#pragma once

#include "model/screen_limits.h"
#include "regions/richtext/document_editing.h"
#include "widgets/built_on_first_use.h"

#include <QDialog>

#include <functional>

class ClampingSpinBox;
class OwnerDrawnComboBox;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSpinBox;
class QTextEdit;
class QTextTable;
class QToolBar;
class QToolButton;
class QWidget;
struct file_item_struct;
struct window_struct;

// The rich-text editor of image/text documents: the page as wide as the region, black, in
// the colours the screen can show.  Every change is written to the document's file at once
// and the region is redrawn from it.
class TForm7 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    // Clears the document; not an edit (nothing is written until the next change).
    void btn_newClick();
    // Loads a document file as the whole document; not an edit.  The tool controls show the
    // caret's formats.  False when it cannot be read, the document then being empty.  Its
    // long words are cut for the width SetDocumentWidth gave, and its heights and fonts held
    // to the height SetDocumentHeight gave, as the region's pages hold them.
    // `refusal`, when given, says what was left out of a document read with refusals;
    // `notice` what its layout holds, which the file keeps.
    bool LoadDocument(const QString& path, QString* refusal = nullptr, QString* notice = nullptr);
    // Lines wrap where the region's content area ends.
    void SetDocumentWidth(int regionWidth);
    // What the region shows of a page: the document's heights and font sizes are held to it.
    void SetDocumentHeight(int regionHeight);
    // The file the editor saves to, shown in its path field.
    void SetFileName(const QString& path);
    // Shows the editor modally and returns its result.
    int ShowModal();
    // The colour list follows the current screen's colour mode.
    void ApplyColourMode();

    // Tests answer in place of the user: the function runs instead of the modal loop.
    static void setModalRunner(std::function<int(TForm7&)> runner);

    // The file dialogs: (title, filter, start path, save) give the chosen path and the
    // chosen filter counted from 1, or an empty path for Cancel.
    struct FileChoice {
        QString path;
        int filter = 1;
    };
    using FileChooser = std::function<FileChoice(const QString& title, const QString& filter,
                                                 const QString& start, bool save)>;
    static void setFileChooser(FileChooser chooser);

    // Commands and handlers, with the names the menus and buttons bind.
    void FormShow();
    void FormCloseQuery();
    void rve1Change();
    void rve1CurTextStyleChanged();
    void rve1CurParaStyleChanged();
    void rve1RVMouseUp();
    bool rve1MouseWheel(int delta);
    void btn_openClick();
    void btn_saveClick();
    void btn_undoClick();
    void btn_bClick(int tag);
    void btn_leftClick();
    void cbb_font_nameChange();
    void edt_font_sizeChange();
    void cbb_colorChange(int index);
    void edt_lpChange();
    void cbb_txt_vChange(int index);
    void edt_frameChange();
    void N24Click(); // picture
    void N25Click(); // separator line
    void N5Click();  // insert a table
    void N29Click(int code);
    void btn_mergeClick(int code);
    void N22Click();

    QMenuBar* mm;
    QMenu* N30; // "拆分单元格&"
    QAction *N5, *N14, *N15, *N17, *N18, *N20, *N21, *N22, *N24, *N25, *N26, *N29, *N31, *N210;
    QToolBar *tlb, *tlb_table, *tlb_font, *tlb_lp, *tlb_frame;
    QToolButton *btn_new, *btn_open, *btn_save, *btn_undo, *btn_cut, *btn_copy, *btn_paste;
    QToolButton *btn_b, *btn_i, *btn_u, *btn_left, *btn_center, *btn_right;
    QToolButton *btn_table, *btn_add_top, *btn_add_bottom, *btn_add_left, *btn_add_right,
        *btn_del_row, *btn_del_col, *btn_merge, *btn_split, *btn_top, *btn_middle, *btn_bottom;
    QComboBox* cbb_font_name;
    ClampingSpinBox* ud_font_size; // with its edit edt_font_size
    OwnerDrawnComboBox* cbb_color;
    QToolButton* btn_lp;
    ClampingSpinBox* ud_lp; // with its edit edt_lp
    QComboBox* cbb_txt_v;
    QSpinBox* ud_frame; // with its edit edt_frame
    QLineEdit* edt1;
    QWidget* scrlbx1;
    QTextEdit* rve1;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing (the close button, Escape, "退出&") ends here.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls() override;
    void createMenus();
    void createToolBars();
    QToolButton* addButton(QToolBar* bar, const QString& text, const QString& hint,
                           bool checkable = false);
    void applyCharFormat(const QTextCharFormat& format);
    void applyBlockFormat(const QTextBlockFormat& format);
    void saveDocument();
    bool writeDocument(const QString& path);
    bool saveAs();
    void redrawRegion();
    void showItemPage();
    void runTableCommand(int code);
    void enableTableControls(bool inTable, bool selected, bool mergeable, bool splittable);

    int FUpdating = 0;
    quint8 FModified = 0;
    QString FFontName;
    int FFontSize = 12;
    quint32 FFontColor = 0x0000FF;
    int FSplitCols = 2;
    int FPageHeight = max_screen_height; // the region's, once given
    int FSplitRows = 2;
    int FLoading = 0;
    bool FLoadingDocument = false; // a load or a clear is no edit
    bool FSaveFailed = false;      // reported once until a save succeeds again
};

extern TForm7* Form7;
