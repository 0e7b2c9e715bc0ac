#pragma once

#include "regions/panel/region_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The image/text page: the region's media items (documents and pictures) in a grid, one
// row each and an empty last row, with buttons to add, create, edit and delete them, and
// the current item's effect, speed, stay and page.
class ImageTextPage : public RegionPage {
    Q_OBJECT
public:
    ImageTextPage(TForm3& panel, QWidget* parent);

    // ShowImageTextRegion.
    void load() override;
    void fillEffectList() override;
    // The current item's page count as the drawing of `region` found it.
    void showDrawnPageCount(const window_struct& region);

    void applyLanguage(const PanelCaptions& captions) override;

    int strg1_Tag = 0; // 1 while the page fills the grid or handles a click on it
    QPushButton* sbtn_new_txt = nullptr;
    QPushButton* sbtn_open_txt = nullptr;
    QPushButton* sbtn_edit = nullptr;
    QPushButton* sbtn_del = nullptr;
    QTableWidget* strg1 = nullptr;
    QLabel* lbl_tj = nullptr;
    QComboBox* cbb_tj = nullptr;
    QLabel* lbl_speed = nullptr;
    QComboBox* cbb_speed = nullptr;
    QLabel* lbl_stay = nullptr;
    QSpinBox* ud_stay = nullptr; // with its edit edt_stay
    QLabel* lbl_frame = nullptr;
    QSpinBox* ud_frame = nullptr; // with its edit edt_frame
    QLineEdit* edt_frames = nullptr;
    QMenu* pm_open = nullptr;

public Q_SLOTS:
    void strg1Click(int row);
    void strg1DblClick();
    void strg1MouseDown(const QPoint& at);
    void sbtn_new_txtClick();
    void sbtn_open_txtClick();
    void sbtn_editClick();
    void sbtn_delClick();
    void cbb_tjChange(int index);
    void cbb_speedChange(int index);
    void edt_stayChange();
    void edt_frameChange();

protected:
    void makeControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMediaItem(const file_item_struct& item);
    void showPageCount(int count);
    void paintGridRows();
    void setGridText(int row, int column, const QString& text);
    QString effectNameOf(int code) const;
    // Shows the editor on the document; false when its file is there but cannot be read
    // (the user has been told, and the editor held nothing it could save over the file).
    bool openDocumentEditor(const QString& path, const window_struct& region);
};
