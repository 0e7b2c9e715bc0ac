#pragma once

#include "regions/panel/region_page.h"

#include <functional>

class FestivalList;
class OwnerDrawnComboBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTableWidget;
class QToolButton;

// The festival page: a festival region's list of festivals (one row a festival, added from
// the preset menu or new, deleted, or all cleared), the selected festival's calendar, month,
// day and greeting, and the font, size and colour the greeting shows in.  The row that is
// selected is the festival the canvas shows.
class FestivalPage : public RegionPage {
    Q_OBJECT
public:
    FestivalPage(TForm3& panel, QWidget* parent);

    // ShowFestivalRegion: the list into the rows, the font, size and colour, and the region
    // drawn; no row is selected afterwards.
    void load() override;
    void applyColourMode() override;

    QToolButton* btn_new_festival = nullptr; // its drop-down holds pm_festival
    QToolButton* btn_del_festival = nullptr;
    QToolButton* btn_fest_clear = nullptr;
    QTableWidget* lv_festival = nullptr; // columns: calendar, date, greeting
    QLabel* lbl_fest_font_name = nullptr;
    QComboBox* cbb_fest_font_name = nullptr;
    QLabel* lbl_fest_font_size = nullptr;
    QSpinBox* ud_fest_font_size = nullptr; // with its edit edt_fest_font_size
    QLabel* lbl_fest_font_color = nullptr;
    OwnerDrawnComboBox* cbb_fest_font_color = nullptr;
    QGroupBox* grp_festival = nullptr; // enabled while a row is selected
    QComboBox* cbb_date_type = nullptr;
    QComboBox* cbb_fest_month = nullptr;
    QComboBox* cbb_fest_day = nullptr;
    QLineEdit* edt_fest_text = nullptr;
    QMenu* pm_festival = nullptr; // the festival presets, by Tag, and "add all"

public Q_SLOTS:
    void btn_new_festivalClick();
    void N5Click(int tag);
    void N12Click();
    void btn_del_festivalClick();
    void btn_fest_clearClick();
    void lv_festivalClick();
    void cbb_date_typeChange(int index);
    void cbb_fest_monthChange(int index);
    void cbb_fest_dayChange(int index);
    void edt_fest_textChange();
    void cbb_fest_font_nameChange(int index);
    void edt_fest_font_sizeChange();
    void cbb_fest_font_colorChange(int index);

protected:
    void makeControls() override;

private:
    QWidget* buildList();
    // The loader's filling, which the handlers that add or delete festivals run again; it
    // holds the loading mark itself.
    void showFestivals();
    QWidget* buildSettings();
    void connectHandlers();

    window_struct* festivalRegion() const;
    // The selected row, -1 when none is.
    int selectedRow() const;
    void showRow(int row, const QStringList& fields);
    void showSelectedFestival(const QStringList& fields);
    void appendFestivals(const QStringList& lines);
    // Applies `edit` to the selected row of the current region's list and stores the list;
    // an edit that would pass the list's capacity is refused with a message.  The controls
    // then show what the list holds.  True when the list was stored.
    bool editSelected(const std::function<bool(FestivalList& list, int row)>& edit);
};
