/*
 * Keeps a festival region's list, held as one text of limited length, in step with a table and
 * with a group of controls that edit the selected row. The text in the region is the one lasting
 * copy: handlers parse it into a temporary FestivalList, change that and store its text again.
 * Adding and deleting rebuild the table through showFestivals, while edits go through editSelected
 * and rewrite one row. Table rows and lines of the text are numbered apart, because the text may
 * hold empty lines, and FestivalList translates between the two.
 */
#include "regions/panel/festival_page.h"

#include "model/attribute_values.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/loading_guard.h"
#include "platform/translation.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/tform3.h"
#include "regions/template/festival_presets.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace panel_controls;

static_assert(festival_list_capacity + 1 == festival_capacity,
              "the record's field holds the list and its end");

namespace {

// column_count is the table's width, so a new column goes before it and needs a caption at the
// same place in buildList.
enum Column { column_calendar = 0, column_date = 1, column_greeting = 2, column_count = 3 };

// Shown when the list would outgrow its field, which a longer greeting in one row can cause as
// well as an added festival.
const QString too_many_festivals = QStringLiteral("节日过多");

QString greetingFaultText(festival_greeting_fault fault) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a fault is added. The empty text for none is not shown, since edt_fest_textChange asks
    // for a text only when there is a fault.
    switch (fault) {
    case festival_greeting_fault::too_long:
        return translation::text(
                   QStringLiteral("Message"), QStringLiteral("GreetingTooLong"),
                   QStringLiteral("The text shown cannot be longer than %1 characters"),
                   QStringLiteral("显示内容不能超过%1个字符"))
            .arg(festival_greeting_limit);
    case festival_greeting_fault::separator:
        return translation::text(QStringLiteral("Message"),
                                 QStringLiteral("GreetingHoldsSeparator"),
                                 QStringLiteral("The text shown cannot contain \"|?|\""),
                                 QStringLiteral("显示内容不能包含 \"|?|\""));
    case festival_greeting_fault::line_break:
        return translation::text(QStringLiteral("Message"),
                                 QStringLiteral("GreetingHoldsLineBreak"),
                                 QStringLiteral("The text shown cannot hold a line break"),
                                 QStringLiteral("显示内容不能换行"));
    case festival_greeting_fault::none:
        break;
    }
    return QString();
}

QToolButton* makeToolButton(QWidget* parent, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

FestivalPage::FestivalPage(TForm3& panel, QWidget* parent)
    : RegionPage(panel, QStringLiteral("ts_festivel"), parent) {}

void FestivalPage::makeControls() {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildList(), 1);
    layout->addWidget(buildSettings());
    compact_layouts(this);
    // Connected after both builders, because it needs the controls of each and because building
    // changes values: setRange moves the font size from 0 to 8, which would already call its
    // handler.
    connectHandlers();
    // The group stays off until lv_festivalClick finds a selected row.
    enable_controls(grp_festival, false);
}

QWidget* FestivalPage::buildList() {
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    auto* tools = new QHBoxLayout;
    btn_new_festival = makeToolButton(area, QStringLiteral("添加"));
    btn_del_festival = makeToolButton(area, QStringLiteral("删除"));
    btn_fest_clear = makeToolButton(area, QStringLiteral("清空"));
    pm_festival = new QMenu(this);
    QMenu* lunar = pm_festival->addMenu(QStringLiteral("农历节日&"));
    QMenu* solar = pm_festival->addMenu(QStringLiteral("公历节日&"));
    for (int tag = 0; tag < festival_preset_count; ++tag) {
        // The split rests on the order of festival_presets: tags 0 to 6 go to the lunar menu and
        // the rest to the solar one. A lunar preset inserted among the first ones needs this
        // number raised.
        QMenu* group = tag < 7 ? lunar : solar;
        QAction* item = group->addAction(QString::fromUtf16(festival_presets[tag].caption));
        item->setProperty("Tag", tag);
        // The tag is captured by value, so each menu item keeps its own number after the loop has
        // moved on.
        connect(item, &QAction::triggered, this, [this, tag] { N5Click(tag); });
    }
    connect(pm_festival->addAction(QStringLiteral("添加所有节日&")), &QAction::triggered, this,
            &FestivalPage::N12Click);
    btn_new_festival->setMenu(pm_festival);
    // A click on the button itself adds a new festival through btn_new_festivalClick; the menu of
    // presets opens from its arrow.
    btn_new_festival->setPopupMode(QToolButton::MenuButtonPopup);
    for (QToolButton* b : {btn_new_festival, btn_del_festival, btn_fest_clear})
        tools->addWidget(b);
    tools->addStretch(1);
    layout->addLayout(tools);

    lv_festival = new QTableWidget(0, column_count, area);
    lv_festival->setHorizontalHeaderLabels(
        {QStringLiteral("类型"), QStringLiteral("日期"), QStringLiteral("显示内容")});
    lv_festival->setColumnWidth(column_calendar, 64);
    lv_festival->setColumnWidth(column_date, 128);
    lv_festival->horizontalHeader()->setStretchLastSection(true);
    lv_festival->verticalHeader()->hide();
    lv_festival->verticalHeader()->setDefaultSectionSize(18);
    lv_festival->setShowGrid(true);
    // selectedRow depends on this mode and the next: selectedRows reports just the rows selected
    // across their whole width, and single selection makes its first entry the only one.
    lv_festival->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_festival->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place; changes come from the group's controls, so that they pass
    // through editSelected.
    lv_festival->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lv_festival, 1);
    return area;
}

QWidget* FestivalPage::buildSettings() {
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);

    auto* font = new QFormLayout;
    lbl_fest_font_name = plain_label(QStringLiteral("字体"), area);
    cbb_fest_font_name = new QComboBox(area);
    cbb_fest_font_name->addItems(document_font_names());
    cbb_fest_font_name->setMaximumWidth(160);
    lbl_fest_font_size = plain_label(QStringLiteral("字号"), area);
    ud_fest_font_size = new QSpinBox(area);
    // A stored size outside this range shows as the nearer limit. Showing it does not alter the
    // region, which keeps its value until the user changes the box.
    ud_fest_font_size->setRange(8, 72);
    lbl_fest_font_color = plain_label(QStringLiteral("颜色"), area);
    cbb_fest_font_color = make_colour_list(area);
    font->addRow(lbl_fest_font_name, cbb_fest_font_name);
    font->addRow(lbl_fest_font_size, ud_fest_font_size);
    font->addRow(lbl_fest_font_color, cbb_fest_font_color);
    layout->addLayout(font);

    grp_festival = new QGroupBox(area);
    auto* festival = new QFormLayout(grp_festival);
    cbb_date_type = new QComboBox(grp_festival);
    // The item's position is the calendar field of a list line: 0 for 公历 and 1 for 农历.
    cbb_date_type->addItems({QStringLiteral("公历"), QStringLiteral("农历")});
    cbb_fest_month = new QComboBox(grp_festival);
    // Months and days start at 1 but item positions at 0, so the handlers add one and
    // showSelectedFestival takes one away: month 5 is the item at position 4.
    for (int month = 1; month <= 12; ++month)
        cbb_fest_month->addItem(QString::number(month));
    cbb_fest_day = new QComboBox(grp_festival);
    // The same 31 days are offered whatever the month and the calendar.
    for (int day = 1; day <= 31; ++day)
        cbb_fest_day->addItem(QString::number(day));
    edt_fest_text = new QLineEdit(grp_festival);
    edt_fest_text->setMinimumWidth(160);
    festival->addRow(plain_label(QStringLiteral("类型"), grp_festival), cbb_date_type);
    festival->addRow(plain_label(QStringLiteral("月份"), grp_festival), cbb_fest_month);
    festival->addRow(plain_label(QStringLiteral("日期"), grp_festival), cbb_fest_day);
    festival->addRow(plain_label(QStringLiteral("显示内容"), grp_festival), edt_fest_text);
    layout->addWidget(grp_festival);
    return area;
}

void FestivalPage::connectHandlers() {
    connect(btn_new_festival, &QToolButton::clicked, this, &FestivalPage::btn_new_festivalClick);
    connect(btn_del_festival, &QToolButton::clicked, this, &FestivalPage::btn_del_festivalClick);
    connect(btn_fest_clear, &QToolButton::clicked, this, &FestivalPage::btn_fest_clearClick);
    // This signal follows changes of the selection made by code or by the keyboard too, not just
    // clicks, so showFestivals blocks it while it rebuilds the table.
    connect(lv_festival, &QTableWidget::itemSelectionChanged, this,
            &FestivalPage::lv_festivalClick);
    connect(cbb_date_type, &QComboBox::activated, this, &FestivalPage::cbb_date_typeChange);
    connect(cbb_fest_month, &QComboBox::activated, this, &FestivalPage::cbb_fest_monthChange);
    connect(cbb_fest_day, &QComboBox::activated, this, &FestivalPage::cbb_fest_dayChange);
    // textEdited follows typing but not setText, so putting a greeting into the field does not
    // store it again.
    connect(edt_fest_text, &QLineEdit::textEdited, this, &FestivalPage::edt_fest_textChange);
    connect(cbb_fest_font_name, &QComboBox::activated, this,
            &FestivalPage::cbb_fest_font_nameChange);
    connect(ud_fest_font_size, &QSpinBox::valueChanged, this,
            &FestivalPage::edt_fest_font_sizeChange);
    connect(cbb_fest_font_color, &QComboBox::activated, this,
            &FestivalPage::cbb_fest_font_colorChange);
}

void FestivalPage::applyColourMode() {
    fill_colour_names(cbb_fest_font_color);
}

window_struct* FestivalPage::festivalRegion() const {
    window_struct* region = current_region();
    return region && region->kind == kind_festival ? region : nullptr;
}

int FestivalPage::selectedRow() const {
    // Gives -1 when no row is selected, which the callers take as a reason to do nothing.
    const QModelIndexList rows = lv_festival->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// --- Loader ---------------------------------------------------------------------------------

// A row shows the calendar's name (a calendar field no name stands for as it is written),
// the month and the day, and the greeting; a line of one field shows only its calendar.
void FestivalPage::showRow(int row, const QStringList& fields) {
    auto cell = [this, row](int column, const QString& text) {
        QTableWidgetItem* item = lv_festival->item(row, column);
        // A fresh row has no items, so the first call creates them and hands them to the table; a
        // later call for the same row reuses them and just changes the text.
        if (!item)
            lv_festival->setItem(row, column, item = new QTableWidgetItem);
        item->setText(text);
    };
    // value gives an empty string for a field the line does not have, where at would require it to
    // exist.
    const QString calendar = fields.value(0);
    bool isNumber = false;
    const int index = calendar.toInt(&isNumber);
    cell(column_calendar, isNumber && index >= 0 && index < cbb_date_type->count()
                              ? cbb_date_type->itemText(index)
                              : calendar);
    QString date;
    if (fields.size() >= 2) {
        // A negative value means that the field could not be read as a date; it is then shown as
        // it is written.
        const int value = festival_date_value(fields.at(1));
        date =
            value < 0
                ? fields.at(1)
                : QStringLiteral(" %1 - %2 ").arg(festival_month(value)).arg(festival_day(value));
    }
    cell(column_date, date);
    cell(column_greeting, fields.value(2));
}

// A region just made has not been drawn yet.
void FestivalPage::load() {
    showFestivals();
    drawCurrentRegion();
}

void FestivalPage::showFestivals() {
    // Until this function returns, handlers that test loading() ignore the changes made here. The
    // callers draw afterwards, once the filling is over.
    const LoadingGuard filling(panel().FLoading);
    const QSignalBlocker quiet(lv_festival);
    lv_festival->clearSelection();
    lv_festival->clearContents();
    lv_festival->setRowCount(0);
    // The group is switched off and emptied before the region is looked up, so without a festival
    // region the page shows no values left over from an earlier one.
    enable_controls(grp_festival, false);
    showSelectedFestival({});
    const window_struct* region = festivalRegion();
    if (!region)
        return;
    show_item(cbb_fest_font_name,
              cbb_fest_font_name->findText(fixed_text(region->festival_font_name)));
    quiet::setValue(ud_fest_font_size, region->festival_font_size);
    show_item(cbb_fest_font_color,
              list_item_of_value(region->festival_color, cbb_fest_font_color->count()));
    const FestivalList list(fixed_text(region->festival_list));
    // The rows must exist before showRow runs, because the table does not take an item for a row
    // beyond its count.
    lv_festival->setRowCount(list.rowCount());
    for (int row = 0; row < list.rowCount(); ++row)
        showRow(row, list.fieldsOfRow(row));
    // No row is current after a rebuild, which agrees with the disabled group; the user has to
    // select a row again before editing or deleting.
    lv_festival->setCurrentCell(-1, -1);
}

// --- Adding and deleting --------------------------------------------------------------------

void FestivalPage::appendFestivals(const QStringList& lines) {
    window_struct* region = festivalRegion();
    if (loading() || !region)
        return;
    bool tooLong = false;
    const QString text = append_festival_lines(fixed_text(region->festival_list), lines, tooLong);
    // When tooLong is set the region is not written at all, so a set of lines is never cut to the
    // part that would fit.
    if (tooLong || !set_fixed_text(region->festival_list, text)) {
        message_box::inform(this, too_many_festivals);
        return;
    }
    showFestivals();
    drawRegion(region);
}

void FestivalPage::btn_new_festivalClick() {
    // The three fields are the calendar, the date and the greeting, parted by |?|. The calendar
    // field 1 shows as 农历.
    appendFestivals({QStringLiteral("1|?|0x0101|?|新建节日")});
}

void FestivalPage::N5Click(int tag) {
    // The tag indexes the preset table, so a number outside it is ignored.
    if (tag >= 0 && tag < festival_preset_count)
        appendFestivals({QString::fromUtf16(festival_presets[tag].line)});
}

void FestivalPage::N12Click() {
    QStringList lines;
    for (const festival_preset& preset : festival_presets)
        lines.append(QString::fromUtf16(preset.line));
    // The lines go in together, so there is one check of the length, one rebuild of the table and
    // one redraw, and at most one message.
    appendFestivals(lines);
}

// The row's own line goes, whatever empty lines the list holds before it.
void FestivalPage::btn_del_festivalClick() {
    window_struct* region = festivalRegion();
    const int row = selectedRow();
    if (loading() || !region || row < 0)
        return;
    FestivalList list(fixed_text(region->festival_list));
    if (list.removeRow(row))
        set_fixed_text(region->festival_list, list.text());
    // The table is rebuilt even when no line was removed. Either way the selection is gone, so
    // deleting another festival takes a new selection.
    showFestivals();
    drawRegion(region);
}

void FestivalPage::btn_fest_clearClick() {
    window_struct* region = festivalRegion();
    // A row must be selected here as for deleting, although the whole list goes and not just that
    // row.
    if (loading() || !region || selectedRow() < 0)
        return;
    set_fixed_text(region->festival_list, QString());
    showFestivals();
    drawRegion(region);
}

// --- The selected festival ------------------------------------------------------------------

void FestivalPage::showSelectedFestival(const QStringList& fields) {
    // Editing needs the calendar, the date and the greeting. A line with fewer fields, or the
    // empty list passed by showFestivals, leaves the lists without a choice and the text empty.
    const bool editable = fields.size() > 2;
    const int date = editable ? festival_date_value(fields.at(1)) : -1;
    bool isNumber = false;
    const int calendar = editable ? fields.at(0).toInt(&isNumber) : -1;
    // isNumber stays false both for a line that cannot be edited and for a calendar field that is
    // not a number, so one test covers the two.
    show_item(cbb_date_type, isNumber ? calendar : -1);
    show_item(cbb_fest_month, date < 0 ? -1 : festival_month(date) - 1);
    show_item(cbb_fest_day, date < 0 ? -1 : festival_day(date) - 1);
    // Set only when it differs, so that typing keeps its place.
    const QString greeting = editable ? fields.at(2) : QString();
    if (edt_fest_text->text() != greeting) {
        const QSignalBlocker quiet(edt_fest_text);
        edt_fest_text->setText(greeting);
    }
}

// The canvas shows the festival of the selected row.
void FestivalPage::lv_festivalClick() {
    window_struct* region = festivalRegion();
    if (loading() || !region)
        return;
    const int row = selectedRow();
    // Losing the selection just switches the group off; festival_selected and the drawing stay as
    // they were.
    if (row < 0) {
        enable_controls(grp_festival, false);
        return;
    }
    enable_controls(grp_festival, true);
    const FestivalList list(fixed_text(region->festival_list));
    showSelectedFestival(list.fieldsOfRow(row));
    // The region remembers the line in its text, not the table row; the two differ once an empty
    // line stands before the row. A negative line means that the row has none, and the earlier
    // choice is kept.
    if (list.lineOfRow(row) >= 0)
        region->festival_selected = list.lineOfRow(row);
    drawRegion(region);
}

bool FestivalPage::editSelected(const std::function<bool(FestivalList&, int row)>& edit) {
    // Runs one change on the selected row and returns true only when the changed list was stored.
    // The edit works on a temporary list and returns false to refuse, in which case the region is
    // not written.
    window_struct* region = festivalRegion();
    const int row = selectedRow();
    if (loading() || !region || row < 0)
        return false;
    FestivalList list(fixed_text(region->festival_list));
    bool stored = false;
    if (edit(list, row)) {
        // The length is tested before anything is written, so an edit that makes the list too long
        // leaves the region's text alone and ends in the message.
        stored = list.fits() && set_fixed_text(region->festival_list, list.text());
        if (stored)
            showRow(row, list.fieldsOfRow(row));
        else
            message_box::inform(this, too_many_festivals);
    }
    // The controls are filled from the region again, not from the edited list, so after a refused
    // edit they go back to the stored values.
    showSelectedFestival(FestivalList(fixed_text(region->festival_list)).fieldsOfRow(row));
    return stored;
}

void FestivalPage::cbb_date_typeChange(int index) {
    // The result is not used: a changed calendar, month or day updates the table row without a
    // redraw, while a changed greeting also redraws the region.
    editSelected([index](FestivalList& list, int row) { return list.setCalendar(row, index); });
}

void FestivalPage::cbb_fest_monthChange(int index) {
    editSelected([index](FestivalList& list, int row) { return list.setMonth(row, index + 1); });
}

void FestivalPage::cbb_fest_dayChange(int index) {
    editSelected([index](FestivalList& list, int row) { return list.setDay(row, index + 1); });
}

void FestivalPage::edt_fest_textChange() {
    const QString greeting = edt_fest_text->text();
    const bool stored = editSelected([this, &greeting](FestivalList& list, int row) {
        // Tested first, so that a row that cannot be edited does not bring up a message about the
        // text typed.
        if (!list.editable(row))
            return false;
        const festival_greeting_fault fault = festival_greeting_fault_of(greeting);
        if (fault != festival_greeting_fault::none)
            message_box::inform(this, greetingFaultText(fault));
        // The message above only explains the fault; whether the greeting is stored depends on
        // this result. On false, editSelected puts the stored greeting back into the field.
        return list.setGreeting(row, greeting);
    });
    if (stored)
        drawRegion(festivalRegion());
}

// --- Font -----------------------------------------------------------------------------------

void FestivalPage::cbb_fest_font_nameChange(int index) {
    window_struct* region = festivalRegion();
    if (loading() || !region || index < 0)
        return;
    if (!set_fixed_text(region->festival_font_name, cbb_fest_font_name->itemText(index))) {
        message_box::inform(this, translation::text(QStringLiteral("Message"),
                                                    QStringLiteral("FontNameTooLong"),
                                                    QStringLiteral("The font name is too long"),
                                                    QStringLiteral("字体名称过长")));
        // The list already shows the refused font, so it is set back to the name the region holds.
        show_item(cbb_fest_font_name,
                  cbb_fest_font_name->findText(fixed_text(region->festival_font_name)));
        return;
    }
    drawRegion(region);
}

void FestivalPage::edt_fest_font_sizeChange() {
    window_struct* region = festivalRegion();
    if (loading() || !region)
        return;
    // The box is limited to 8 to 72, so the value fits the 8 bits.
    region->festival_font_size = uint8_t(ud_fest_font_size->value());
    drawRegion(region);
}

void FestivalPage::cbb_fest_font_colorChange(int index) {
    window_struct* region = festivalRegion();
    if (loading() || !region || index < 0)
        return;
    // The item's position is the stored colour, and showFestivals turns it back into an item. The
    // order of the colour names therefore carries meaning.
    region->festival_color = uint8_t(index);
    drawRegion(region);
}
