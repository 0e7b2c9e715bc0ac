/*
 * Edits a sensor region: three readings, each with a fixed text, a unit and two colours, and the
 * line mode, alignment and font they share. The readings are handled by index, 0 temperature, 1
 * humidity and 2 noise, and reading() turns the index into that row's controls. Flags, line mode
 * and colours go into the record and then through rg_sensor_lineClick, which builds the template
 * again. The texts and units live in the region's glyph list instead, so editing them replaces one
 * line there and leaves the template alone.
 */
#include "regions/panel/sensor_page.h"

#include "model/document_rings.h"
#include "model/tables.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_captions.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/template_controls.h"
#include "regions/template/template_builders.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

using namespace panel_controls;
using namespace template_controls;

namespace {

// Glyph-list lines of the texts (14 temperature .. 16 noise) and units (17 .. 19); the
// page writes them only into a list that has all of them.
constexpr int first_text_line = 14;
constexpr int first_unit_line = 17;
// The last line used is 17 + 2 = 19, so a list needs at least 20 lines.
constexpr int sensor_glyph_lines = 20;

// Bits of one show_flags entry, combined freely: a reading shown with its unit but without its
// text is 1 + 4 = 5.
enum ReadingFlag : uint8_t {
    reading_shown = 0x01,
    reading_text = 0x02,
    reading_unit = 0x04,
};

} // namespace

SensorPage::SensorPage(TForm3& panel, QWidget* parent)
    : TemplatePage(panel, QStringLiteral("ts_sensor"), parent) {}

void SensorPage::makeControls() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(3);

    auto* top = new QHBoxLayout;
    rb_sensor_line_single = new QRadioButton(QStringLiteral("单行"), this);
    rb_sensor_line_multi = new QRadioButton(QStringLiteral("多行"), this);
    rg_sensor_line = make_radio_group(this, {rb_sensor_line_single, rb_sensor_line_multi});
    grp_s_align = make_alignment_buttons(this, btn_s_left, btn_s_center, btn_s_right);
    lbl_s_font = plain_label(QStringLiteral("字体"), this);
    cbb_s_font = make_font_list(this);
    ud_s_font = make_size_box(this, 8, 24);
    for (QWidget* w : std::initializer_list<QWidget*>{rb_sensor_line_single, rb_sensor_line_multi,
                                                      btn_s_left, btn_s_center, btn_s_right})
        top->addWidget(w);
    top->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_s_font, cbb_s_font, ud_s_font})
        top->addWidget(w);
    top->addStretch(1);
    grid->addLayout(top, 0, 0, 1, 2);

    // Each call sets the eight member pointers of one reading through its reference parameters, so
    // reading() may be used only after these three calls.
    buildReading(grid, 0, QStringLiteral("温度"), chk_sor_tmp, grp_temp, chk_sensor_temp_txt,
                 edt_sensor_temp_txt, cbb_sensor_temp_txt, chk_sensor_temp_unit,
                 edt_sensor_temp_unit, cbb_sensor_temp_unit);
    buildReading(grid, 1, QStringLiteral("湿度"), chk_sor_humidity, grp_humidity,
                 chk_sensor_humidity_txt, edt_sensor_humidity_txt, cbb_sensor_humidity_txt,
                 chk_sensor_humidity_unit, edt_sensor_humidity_unit, cbb_sensor_humidity_unit);
    buildReading(grid, 2, QStringLiteral("噪声"), chk_noise, grp_noise, chk_sensor_noise_txt,
                 edt_sensor_noise_txt, cbb_sensor_noise_txt, chk_sensor_noise_unit,
                 edt_sensor_noise_unit, cbb_sensor_noise_unit);
    // Starting texts, in index order. They stay in the edits until a region with a full glyph list
    // is loaded.
    const char* const texts[3] = {"温度", "湿度", "噪声"};
    const char* const units[3] = {"℃", "%RH", "db(A)"};
    for (int r = 0; r < 3; ++r) {
        reading(r).textEdit->setText(QString::fromUtf8(texts[r]));
        reading(r).unitEdit->setText(QString::fromUtf8(units[r]));
    }
    // Column 2 and row 4 hold nothing; they take up the spare space, so the readings stay together
    // at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    // Connected last, so that setting up the controls does not run a handler.
    connectHandlers();
}

// Makes one reading's row and hands the controls back through the references. The group box holds
// everything but the shown box, so the whole row can be disabled while that box stays usable. The
// last list is passed in from members named after the unit, yet its choice is stored as the
// reading's second colour.
void SensorPage::buildReading(QGridLayout* grid, int index, const QString& caption,
                              QCheckBox*& shown, QGroupBox*& group, QCheckBox*& text,
                              QLineEdit*& textEdit, OwnerDrawnComboBox*& textColour,
                              QCheckBox*& unit, QLineEdit*& unitEdit,
                              OwnerDrawnComboBox*& valueColour) {
    shown = new QCheckBox(caption, this);
    group = new QGroupBox(this);
    group->setFlat(true);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(4, 1, 4, 1);
    text = new QCheckBox(QStringLiteral("固定文本"), group);
    textEdit = new QLineEdit(group);
    textColour = make_colour_list(group);
    unit = new QCheckBox(QStringLiteral("单位"), group);
    unitEdit = new QLineEdit(group);
    valueColour = make_colour_list(group);
    for (QLineEdit* edit : {textEdit, unitEdit})
        edit->setMaximumWidth(90);
    for (QComboBox* list :
         {static_cast<QComboBox*>(textColour), static_cast<QComboBox*>(valueColour)})
        list->setMinimumWidth(70);
    for (QWidget* w :
         std::initializer_list<QWidget*>{text, textEdit, textColour, unit, unitEdit, valueColour})
        row->addWidget(w);
    // Row 0 belongs to the line mode, alignment and font, so noise, index 2, lands in row 3.
    grid->addWidget(shown, index + 1, 0);
    grid->addWidget(group, index + 1, 1);
}

// Returns copies of the pointers, in the order of buildReading's parameters; the widgets still
// belong to the page. Any index other than 0 or 1 gives noise, so callers keep to 0 to 2.
SensorPage::Reading SensorPage::reading(int index) const {
    switch (index) {
    case 0:
        return {chk_sor_tmp,          grp_temp,
                chk_sensor_temp_txt,  edt_sensor_temp_txt,
                cbb_sensor_temp_txt,  chk_sensor_temp_unit,
                edt_sensor_temp_unit, cbb_sensor_temp_unit};
    case 1:
        return {chk_sor_humidity,         grp_humidity,
                chk_sensor_humidity_txt,  edt_sensor_humidity_txt,
                cbb_sensor_humidity_txt,  chk_sensor_humidity_unit,
                edt_sensor_humidity_unit, cbb_sensor_humidity_unit};
    default:
        return {chk_noise,
                grp_noise,
                chk_sensor_noise_txt,
                edt_sensor_noise_txt,
                cbb_sensor_noise_txt,
                chk_sensor_noise_unit,
                edt_sensor_noise_unit,
                cbb_sensor_noise_unit};
    }
}

void SensorPage::connectHandlers() {
    for (QRadioButton* b : {rb_sensor_line_single, rb_sensor_line_multi})
        connect(b, &QRadioButton::clicked, this, &SensorPage::rg_sensor_lineClick);
    for (int r = 0; r < 3; ++r) {
        const Reading row = reading(r);
        // The lambdas capture r by value, so each connection keeps the index of its own reading
        // after the loop has moved on.
        connect(row.shown, &QCheckBox::clicked, this, [this, r] { chk_sor_readingClick(r); });
        // These boxes need no index, because the build reads all the boxes again.
        for (QCheckBox* box : {row.text, row.unit})
            connect(box, &QCheckBox::clicked, this, &SensorPage::rg_sensor_lineClick);
        // Each reading has two neighbouring colour entries, 2r for the text and 2r + 1 for the
        // other list; humidity has 2 and 3.
        connect(row.textColour, &QComboBox::activated, this,
                [this, r](int index) { cbb_sensor_colorChange(2 * r, index); });
        connect(row.valueColour, &QComboBox::activated, this,
                [this, r](int index) { cbb_sensor_colorChange(2 * r + 1, index); });
        QLineEdit* textEdit = row.textEdit;
        QLineEdit* unitEdit = row.unitEdit;
        // textEdited is sent for typing and not for setText, so putting a text back into the edit
        // does not run the handler again.
        connect(textEdit, &QLineEdit::textEdited, this,
                [this, textEdit, r] { edt_sensor_textChange(textEdit, first_text_line + r); });
        connect(unitEdit, &QLineEdit::textEdited, this,
                [this, unitEdit, r] { edt_sensor_textChange(unitEdit, first_unit_line + r); });
    }
    connect(grp_s_align, &QButtonGroup::idClicked, this, &SensorPage::btn_s_alignClick);
    connect(cbb_s_font, &QComboBox::activated, this, &SensorPage::cbb_s_fontChange);
    // Unlike the signals connected above, valueChanged is also sent when code sets a new value, so
    // the way show_font sets this box matters during a load.
    connect(ud_s_font, &QSpinBox::valueChanged, this, &SensorPage::edt_s_fontChange);
}

// Takes the pointers without a check, so the controls must have been made.
void SensorPage::applyColourMode() {
    for (int r = 0; r < 3; ++r) {
        fill_colour_names(reading(r).textColour);
        fill_colour_names(reading(r).valueColour);
    }
}

// The three text boxes share one caption, and the three unit boxes another.
void SensorPage::applyLanguage(const PanelCaptions& captions) {
    for (QRadioButton* b : {rb_sensor_line_single, rb_sensor_line_multi})
        b->setText(captions.attribute(b == rb_sensor_line_single ? "SingleLine" : "MultiLine"));
    lbl_s_font->setText(captions.attribute("Font"));
    chk_sor_tmp->setText(captions.attribute("Temperature"));
    chk_sor_humidity->setText(captions.attribute("Humidity"));
    chk_noise->setText(captions.attribute("Noise"));
    chk_sensor_temp_txt->setText(captions.attribute("StaticText"));
    // Copied from the box set just before, so the order of these lines matters: the noise unit
    // takes its caption from the humidity unit. The line edits are left alone, because their
    // contents belong to the region and not to the language.
    chk_sensor_humidity_txt->setText(chk_sensor_temp_txt->text());
    chk_sensor_noise_txt->setText(chk_sensor_temp_txt->text());
    chk_sensor_temp_unit->setText(captions.attribute("Unit"));
    chk_sensor_humidity_unit->setText(chk_sensor_temp_unit->text());
    chk_sensor_noise_unit->setText(chk_sensor_humidity_unit->text());
}

// --- Loader ---------------------------------------------------------------------------------

void SensorPage::load() {
    window_struct* region = current_region();
    if (!region)
        return;
    // The colour lists are refilled before the loop chooses items in them.
    applyColourMode();
    show_choice(rg_sensor_line, region->show_type);
    const QStringList lines = glyph_lines(fixed_text(region->glyph_list));
    for (int r = 0; r < 3; ++r) {
        const Reading row = reading(r);
        const uint8_t flags = region->show_flags[r];
        // Flags of 5, for example, tick the shown and unit boxes and leave the text box clear.
        quiet::setChecked(row.shown, flags & reading_shown);
        quiet::setChecked(row.text, flags & reading_text);
        quiet::setChecked(row.unit, flags & reading_unit);
        // A reading that is not shown has its row disabled, though its flags, texts and colours
        // are still filled in.
        enable_controls(row.group, row.shown->isChecked());
        // Uses the same pairing as the handlers: noise, r = 2, shows entries 4 and 5.
        show_item(row.textColour, region->colors[2 * r]);
        show_item(row.valueColour, region->colors[2 * r + 1]);
        // With a shorter list the edits keep the text they had, since lines.at() needs an index
        // within the list.
        if (lines.size() >= sensor_glyph_lines) {
            show_text(row.textEdit, lines.at(first_text_line + r));
            show_text(row.unitEdit, lines.at(first_unit_line + r));
        }
    }
    show_alignment(grp_s_align, region->font_para);
    show_font(cbb_s_font, ud_s_font, *region);
    drawRegion(region);
}

// --- The build ------------------------------------------------------------------------------

void SensorPage::rg_sensor_lineClick() {
    // The common end of the line mode, box and colour handlers. It takes the state of all the
    // controls it covers, so a handler need not say what has changed.
    window_struct* region = editedRegion();
    if (!region)
        return;
    // With no line mode chosen the template is built empty.
    if (rg_sensor_line->checkedId() >= 0)
        region->show_type = uint8_t(rg_sensor_line->checkedId());
    // Each entry is written whole from its three boxes, so clearing a box also clears its bit.
    for (int r = 0; r < 3; ++r) {
        const Reading row = reading(r);
        region->show_flags[r] = uint8_t((row.shown->isChecked() ? reading_shown : 0) |
                                        (row.text->isChecked() ? reading_text : 0) |
                                        (row.unit->isChecked() ? reading_unit : 0));
    }
    // The builder is given the record and not the controls, so the line mode and flags must be
    // stored before this call. checkedId() is -1 when no button is checked.
    const QString text = rg_sensor_line->checkedId() >= 0
                             ? build_sensor_template(*region, screen_colour_mode())
                             : QString();
    store_text(this, region->template_text, text);
    drawRegion(region);
}

// Follows the loader's rule for disabling the row, then stores the flag and builds the template.
void SensorPage::chk_sor_readingClick(int r) {
    enable_controls(reading(r).group, reading(r).shown->isChecked());
    rg_sensor_lineClick();
}

// Entry is 0 to 5, two for each of the three readings. The bounds are checked because it indexes
// the record directly, and a negative index would turn into a large colour number in the cast.
void SensorPage::cbb_sensor_colorChange(int entry, int index) {
    window_struct* region = editedRegion();
    if (!region || index < 0 || entry < 0 || entry > 5)
        return;
    region->colors[entry] = uint8_t(index);
    // The template is built from the record, so the new colour has to be in it first.
    rg_sensor_lineClick();
}

// Line is the edit's place in the glyph list, 14 to 19. The new text is first checked against the
// limit and then put into a copy of the list, which is stored as a whole.
void SensorPage::edt_sensor_textChange(QLineEdit* edit, int line) {
    window_struct* region = editedRegion();
    if (!region)
        return;
    // Read before anything is replaced, so that kept holds the text from before this edit.
    const QStringList lines = glyph_lines(fixed_text(region->glyph_list));
    // A list too short for the page's lines keeps the edit's text to itself.
    const QString kept =
        lines.size() >= sensor_glyph_lines ? lines.at(line) : edit->text().left(text_limit);
    // A refused text ends the handler here, before the glyph list is touched.
    if (!accept_edit_text(edit, text_limit, kept))
        return;
    QString glyphs = fixed_text(region->glyph_list);
    // Storing is tried only if the line was replaced. If the changed list cannot be stored, the
    // edit goes back to the kept text, so it does not show something the record lacks.
    if (replace_glyph_line(glyphs, line, edit->text(), sensor_glyph_lines) &&
        !store_text(this, region->glyph_list, glyphs))
        show_text(edit, kept);
    // The template does not depend on this text being typed, so a redraw is enough and no build is
    // run.
    drawRegion(region);
}

// --- Look -----------------------------------------------------------------------------------

void SensorPage::btn_s_alignClick(int bit) {
    // Redraws only when storeAlignment returns true; the button's id is itself the alignment bit
    // that is stored.
    if (storeAlignment(uint8_t(bit)))
        drawCurrentRegion();
}

// Passes on the list and the chosen index; the page itself writes nothing into the record here.
void SensorPage::cbb_s_fontChange(int index) {
    storeFontName(cbb_s_font, index);
}

// The slot takes no argument, which Qt allows for a signal that sends one, and reads the size from
// the box itself.
void SensorPage::edt_s_fontChange() {
    storeFontSize(ud_s_font->value());
}
