/*
 * Builds the lists, boxes and button groups that template pages share, and sets them from a
 * region's stored values. The make functions give each control to `parent`, which deletes it. The
 * show functions turn stored values into list positions or button ids, so the order of the items
 * and the ids given at creation must match what the region stores.
 */
#include "regions/panel/template_controls.h"

#include "platform/translation.h"
#include "regions/panel/panel_controls.h"
#include "regions/template/template_builders.h"
#include "widgets/message_box.h"
#include "widgets/quiet_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace template_controls {

namespace {

// Lines of text aligned to one side or centred, as the button's picture.
QIcon alignmentIcon(uint8_t bit) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    const int lengths[4] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int length = lengths[i];
        // For the line of length 8: left starts at 2, centre at (16 - 8) / 2 = 4, right at 14 - 8
        // = 6. Left and right thus keep the same margin of 2 pixels.
        const int x = bit == align_left ? 2 : bit == align_centre ? (16 - length) / 2 : 14 - length;
        painter.drawLine(x, 3 + 3 * i, x + length - 1, 3 + 3 * i);
    }
    return QIcon(picture);
}

QToolButton* makeAlignmentButton(QWidget* parent, uint8_t bit) {
    auto* button = new QToolButton(parent);
    button->setIcon(alignmentIcon(bit));
    button->setCheckable(true);
    return button;
}

} // namespace

QComboBox* make_font_list(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems(panel_controls::document_font_names());
    // Adding items to an empty list selects the first; -1 undoes that, so no font seems chosen
    // before show_font() runs.
    list->setCurrentIndex(-1);
    list->setMaxVisibleItems(20);
    // With the policy below, the width follows these 8 characters and not the longest font name,
    // which could stretch the panel.
    list->setMinimumContentsLength(8);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

QSpinBox* make_size_box(QWidget* parent, int minimum, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    return box;
}

QComboBox* make_number_list(QWidget* parent, int first, int last) {
    auto* list = new QComboBox(parent);
    // The index is n - first. show_time_difference() passes hours and minutes as indexes, so its
    // lists must start at 0. A `first` above `last` gives an empty list.
    for (int n = first; n <= last; ++n)
        list->addItem(QString::number(n));
    list->setCurrentIndex(-1);
    return list;
}

QComboBox* make_sign_list(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems({QStringLiteral("+"), QStringLiteral("-")});
    list->setCurrentIndex(-1);
    return list;
}

QComboBox* make_date_format_list(QWidget* parent, int count) {
    const QStringList formats = {QStringLiteral("2012年03月17日"), QStringLiteral("12年03月17日"),
                                 QStringLiteral("03月17日"),       QStringLiteral("2012-03-17"),
                                 QStringLiteral("03/17/2012"),     QStringLiteral("12-03-17")};
    auto* list = new QComboBox(parent);
    // The first `count` formats are taken; a count above 6 gives the six there are. The first one
    // stays selected.
    list->addItems(formats.mid(0, count));
    return list;
}

QComboBox* make_week_style_list(QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (int style = 0; style < 5; ++style)
        list->addItem(week_style_names(style, true).constFirst());
    return list;
}

QButtonGroup* make_alignment_buttons(QWidget* parent, QToolButton*& left, QToolButton*& centre,
                                     QToolButton*& right) {
    auto* group = new QButtonGroup(parent);
    left = makeAlignmentButton(parent, align_left);
    centre = makeAlignmentButton(parent, align_centre);
    right = makeAlignmentButton(parent, align_right);
    // The alignment bit serves as the button's id, so a click handler gets the bit to store and
    // show_alignment() can look the button up by it.
    group->addButton(left, align_left);
    group->addButton(centre, align_centre);
    group->addButton(right, align_right);
    return group;
}

QButtonGroup* make_radio_group(QWidget* parent, std::initializer_list<QAbstractButton*> items) {
    auto* group = new QButtonGroup(parent);
    // Ids count from 0 in the order given, so reordering the arguments changes what each id means.
    int id = 0;
    for (QAbstractButton* item : items)
        group->addButton(item, id++);
    return group;
}

void show_font(QComboBox* list, const window_struct& region) {
    // A font missing from the list gives -1 here and not some other font's position.
    panel_controls::show_item(list, list->findText(fixed_text(region.font_name)));
}

void show_font(QComboBox* list, QSpinBox* size, const window_struct& region) {
    show_font(list, region);
    quiet::setValue(size, region.font_size);
}

void show_time_difference(QComboBox* sign, QComboBox* hours, QComboBox* minutes,
                          const window_struct& region) {
    panel_controls::show_item(sign, region.diff_sign);
    panel_controls::show_item(hours, region.diff_hours);
    panel_controls::show_item(minutes, region.diff_minutes);
}

void show_alignment(QButtonGroup* buttons, uint8_t fontPara) {
    // The first bit found wins, in the order left, centre, right; with none set, no button is
    // checked.
    for (uint8_t bit : {align_left, align_centre, align_right})
        if (fontPara & bit) {
            show_choice(buttons, bit);
            return;
        }
    show_choice(buttons, -1);
}

void show_choice(QButtonGroup* group, int id) {
    // An exclusive group keeps one button checked: it lets go of it only while it is not
    // exclusive.
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        // Keeps the buttons' toggled signals from reaching handlers, which would take the display
        // for a choice. An id that no button has, such as -1, leaves the whole group unchecked.
        const QSignalBlocker quiet(button);
        button->setChecked(group->id(button) == id);
    }
    group->setExclusive(exclusive);
}

void show_text(QLineEdit* edit, const QString& text) {
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

uint8_t with_alignment(uint8_t fontPara, uint8_t bit) {
    // The low four bits are kept and the high four replaced: 0x25 with the bit 0x40 gives 0x05 |
    // 0x40 = 0x45. The old alignment is thus cleared before the new one is set.
    return uint8_t((fontPara & 0x0F) | bit);
}

void refuse_long_text(QWidget* parent, int limit) {
    // The limit is filled in after translation, so each language can place %1 where it needs it.
    message_box::inform(
        parent, translation::text(QStringLiteral("Message"), QStringLiteral("TextTooLong"),
                                  QStringLiteral("The text is too long: at most %1 characters."),
                                  QStringLiteral("文字过长: 最多 %1 个字符"))
                    .arg(limit));
}

bool accept_edit_text(QLineEdit* edit, int limit, const QString& kept) {
    // A text of exactly `limit` passes: with 8, eight characters stay and nine bring back `kept`.
    // The edit is restored before the message opens, so whatever runs meanwhile finds the old text
    // in it.
    if (edit->text().size() <= limit)
        return true;
    show_text(edit, kept);
    refuse_long_text(edit, limit);
    return false;
}

} // namespace template_controls
