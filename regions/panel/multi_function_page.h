#pragma once

#include "regions/panel/template_page.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;

// The multi-function page: a multi-function region's template and glyph list as the user
// types them, the glyph list with its line numbers beside it (the number of a line is the
// glyph number its tokens use).
class MultiFunctionPage : public TemplatePage {
    Q_OBJECT
public:
    MultiFunctionPage(TForm3& panel, QWidget* parent);

    // ShowMultiFunctionRegion.
    void load() override;

    QGroupBox* grp_custom_time = nullptr;
    QPlainTextEdit* mmo_custom_time = nullptr;
    QGroupBox* grp_custom_strings = nullptr;
    QLabel* lbl_str_no = nullptr;
    QPlainTextEdit* mmo_custom_strings = nullptr;

public Q_SLOTS:
    void mmo_custom_timeChange();
    void mmo_custom_stringsChange();
    // The numbers of the glyph memo's lines from its first visible line on.
    void UpdateLineNumbers();

protected:
    void makeControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The memo's text into the field with CR LF after every line; a text the field cannot
    // hold is refused and the memo shows the field again.
    template <std::size_t N> bool storeMemo(QPlainTextEdit* memo, char16_t (&field)[N]);
};
