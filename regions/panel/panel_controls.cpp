/*
 * Builds the combo boxes that the panel's sections share and sets values in them with their
 * signals blocked. The lists with fixed texts are filled as they are made, while a colour list
 * starts empty, gets its names from fill_colour_names and from then on tells its palette by its
 * item count. A pattern list is bound to one mode for life. The remaining functions serve whole
 * pages: memo texts, layouts, enabled states, font names and the choice of a file.
 */
#include "regions/panel/panel_controls.h"

#include "model/attribute_values.h"
#include "model/border_patterns.h"
#include "model/document_rings.h"
#include "model/tables.h"
#include "platform/colour.h"
#include "platform/font_setup.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "widgets/file_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace panel_controls {

namespace {

// A list whose items are captioned again at every language change: Qt's default measures
// the items once, at the first showing, and would keep the width of the language then.
void widthFollowsItems(QComboBox& list) {
    list.setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

// A static inside the function is made at the first call, so a chooser can be set at any time,
// even before main. Both choose_file and set_file_chooser work on this one object.
std::function<QString(const QString&)>& fileChooser() {
    static std::function<QString(const QString&)> chooser;
    return chooser;
}

void drawColourItem(const QComboBox& list, QPainter& painter, const QRect& rect, int index,
                    bool focused) {
    painter.fillRect(rect,
                     focused ? list.palette().color(QPalette::WindowText) : QColor(Qt::white));
    // The swatch is inset so that the highlight shows as a frame around it: a row of 100 by 18
    // pixels leaves a swatch of 94 by 14.
    painter.fillRect(rect.adjusted(3, 2, -3, -2),
                     colour::toQColor(quint32(palette_colour(colour_mode_of_list(list), index))));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the width and height it is given,
    // which is why the right and bottom insets differ from the left and top ones. In a row 100
    // wide the swatch fills x 3 to 96 and the outline stands at 2 and 97.
    painter.drawRect(rect.adjusted(2, 1, -3, -2));
}

void drawPatternItem(QPainter& painter, const QRect& rect, int mode, int index, bool focused) {
    painter.fillRect(rect, focused ? QColor(192, 192, 192) : QColor(Qt::white));
    // At least one row, so that the copied picture and its target are never empty.
    const int rows = qMax(1, border_pattern_rows(mode, index));
    const QImage picture = border_pattern_picture(mode, index).copy(0, 0, 64, rows);
    // The picture is centred in height: 4 pattern rows in an item 16 high start 6 pixels down. It
    // ends 67 pixels from the left, and the number follows at 72.
    const QRect target(rect.left() + 3, rect.top() + (rect.height() - rows) / 2, 64, rows);
    painter.drawImage(target, picture);
    QFont font(sign_font_family(QStringLiteral("宋体")));
    font.setPointSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(rect.left() + 72, rect.top() + 2, rect.width() - 72, rect.height() - 2),
                     Qt::AlignLeft | Qt::AlignTop,
                     QString::number(border_pattern_rows(mode, index)));
}

} // namespace

int screen_colour_mode() {
    play_list_struct* list = current_play_list();
    return list ? int(list->card.colour_mode) : int(colour_full);
}

QComboBox* make_speed_list(QWidget* parent) {
    auto* list = new QComboBox(parent);
    widthFollowsItems(*list);
    for (int k = 0; k < speed_item_count; ++k)
        list->addItem(speed_item_text(k));
    return list;
}

QComboBox* make_file_speed_list(QWidget* parent) {
    QComboBox* list = make_speed_list(parent);
    list->setPlaceholderText(QStringLiteral("5"));
    // Adding the first item has already chosen it, so the choice is taken back here; the
    // placeholder shows only while the index is -1.
    list->setCurrentIndex(-1);
    return list;
}

QComboBox* make_movement_list(QWidget* parent) {
    auto* list = new QComboBox(parent);
    widthFollowsItems(*list);
    list->addItems(
        {QStringLiteral("静止"), QStringLiteral("顺时针转动"), QStringLiteral("逆时针转动")});
    return list;
}

OwnerDrawnComboBox* make_colour_list(QWidget* parent) {
    // The drawing needs the list, which does not exist until it is constructed, so the callback is
    // set afterwards. The list owns the callback, so the captured pointer cannot outlive it.
    auto* list = new OwnerDrawnComboBox({}, 18, parent);
    list->setDrawItem([list](QPainter& p, const QRect& r, int index, bool focused) {
        drawColourItem(*list, p, r, index, focused);
    });
    return list;
}

int colour_mode_of_list(const QComboBox& list) {
    // The counts 7 and 3 must match the colour names of the two modes. Any other count, an empty
    // list included, is taken as single colour.
    return list.count() == 7 ? colour_full : list.count() == 3 ? colour_two : colour_single;
}

OwnerDrawnComboBox* make_pattern_list(QWidget* parent, int mode) {
    auto* list = new OwnerDrawnComboBox(
        [mode](QPainter& p, const QRect& r, int index, bool focused) {
            drawPatternItem(p, r, mode, index, focused);
        },
        16, parent);
    list->setMaxVisibleItems(20);
    for (int i = 0; i < border_pattern_count(mode); ++i)
        list->addItem(QString::number(border_pattern_rows(mode, i)));
    return list;
}

QComboBox* make_region_number_list(QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (int n = 0; n < 16; ++n)
        list->addItem(QString::number(n, 16));
    return list;
}

void fill_effect_list(QComboBox* list, const QString& continuousMove) {
    // Clearing and refilling moves the current index, which would otherwise run the change
    // handlers.
    const QSignalBlocker quiet(list);
    widthFollowsItems(*list);
    list->clear();
    list->addItem(effect_item_text(0, QStringLiteral("随机")));
    int item = 1;
    // `item` runs on across the groups: sizes 3 and 2 give items 1 to 3 and 4 to 5, and the
    // continuous move then becomes item 6. The limits 5 and 10 bound the walk through the table.
    for (int g = 0; g < effect_table.group_count && g < 5; ++g)
        for (int i = 0; i < effect_table.group_size[g] && i < 10; ++i)
            list->addItem(effect_item_text(item++, effect_table.group_effect[g][i]));
    list->addItem(effect_item_text(item, continuousMove));
    list->setCurrentIndex(0);
}

void fill_colour_names(QComboBox* list) {
    const QSignalBlocker quiet(list);
    const int kept = list->currentIndex();
    list->clear();
    list->addItems(colour_names(screen_colour_mode()));
    // Set even when nothing was chosen, because adding items to an empty list chooses the first.
    // Going from 7 colours to 3, choice 2 stays and choice 5 becomes none.
    list->setCurrentIndex(kept < list->count() ? kept : -1);
}

void show_item(QComboBox* list, int item) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(item >= 0 && item < list->count() ? item : -1);
}

QString memo_text(const QString& kept) {
    return glyph_lines(kept).join(QLatin1Char('\n'));
}

void show_memo(QPlainTextEdit* memo, const QString& kept) {
    const QSignalBlocker quiet(memo);
    memo->setPlainText(memo_text(kept));
}

void compact_layouts(QWidget* page) {
    // findChildren also reaches nested layouts and overrides margins set earlier, so this has to
    // run after the page has built its controls.
    for (QLayout* layout : page->findChildren<QLayout*>()) {
        layout->setContentsMargins(4, 2, 4, 2);
        layout->setSpacing(3);
    }
}

void enable_controls(QWidget* control, bool enabled) {
    if (!control)
        return;
    control->setEnabled(enabled);
    // Each child is set on its own, so enabling a control also enables children that were disabled
    // separately; a caller has to disable those again afterwards.
    for (QWidget* child : control->findChildren<QWidget*>())
        child->setEnabled(enabled);
}

QStringList document_font_names() {
    const QStringList installed = QFontDatabase::families();
    QStringList names;
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("Tahoma")})
        if (installed.contains(sign_font_family(name)))
            names.append(name);
    return names + installed;
}

QString choose_file(QWidget* parent, const QString& filter) {
    if (fileChooser())
        return fileChooser()(filter);
    return file_dialog::openFileName(parent, QString(), QString(), filter);
}

// An empty function brings the real dialog back.
void set_file_chooser(std::function<QString(const QString&)> chooser) {
    fileChooser() = std::move(chooser);
}

} // namespace panel_controls
