#pragma once

// What the pages of the template regions (time, timer, sensor, dial, multi-function) build
// and fill alike: font, size, time-difference and number lists, the grouped alignment
// buttons, line-mode radio groups, and the refusal of a text its field cannot hold.

#include "model/fixed_text.h"
#include "model/records.h"

#include <QString>

#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;

namespace template_controls {

// Alignment bits of a template region's font_para.
constexpr uint8_t align_left = 0x80;
constexpr uint8_t align_centre = 0x40;
constexpr uint8_t align_right = 0x20;

// The fonts a region can name (the Windows names its records keep first).
QComboBox* make_font_list(QWidget* parent);
// A font size edit with its up-down.
QSpinBox* make_size_box(QWidget* parent, int minimum, int maximum);
// "first" .. "last", the item index counting from `first`.
QComboBox* make_number_list(QWidget* parent, int first, int last);
// "+", "-": a time difference's sign.
QComboBox* make_sign_list(QWidget* parent);
// Date formats 0 .. count-1 ("2012年03月17日" .. "12-03-17"), each as it shows a date.
QComboBox* make_date_format_list(QWidget* parent, int count);
// Week styles 0 .. 4, each as it names Monday.
QComboBox* make_week_style_list(QWidget* parent);
// Three grouped toggle buttons (left, centre, right), at most one pressed; their ids in the
// group are the alignment bits.
QButtonGroup* make_alignment_buttons(QWidget* parent, QToolButton*& left, QToolButton*& centre,
                                     QToolButton*& right);
// Two or more radio buttons as one group whose ids are their item indexes.
QButtonGroup* make_radio_group(QWidget* parent, std::initializer_list<QAbstractButton*> items);

// Quiet setters: nothing they set raises a change event.
// Selects the item equal to the region's font name (no item when the list lacks it).
void show_font(QComboBox* list, const window_struct& region);
// The region's font name and size.
void show_font(QComboBox* list, QSpinBox* size, const window_struct& region);
// The region's time difference: its sign, hours and minutes.
void show_time_difference(QComboBox* sign, QComboBox* hours, QComboBox* minutes,
                          const window_struct& region);
// Presses the button of the first alignment bit `fontPara` holds, in the order left, centre,
// right; none when it holds none of them.
void show_alignment(QButtonGroup* buttons, uint8_t fontPara);
// Checks the button of id `id`, or none when the group has no such id.
void show_choice(QButtonGroup* group, int id);
void show_text(QLineEdit* edit, const QString& text);

// font_para with the alignment `bit` in place of the one it had; the four low bits stay.
uint8_t with_alignment(uint8_t fontPara, uint8_t bit);

// The message that refuses a text longer than `limit` characters.
void refuse_long_text(QWidget* parent, int limit);
// Stores `text` into the fixed field, or refuses it with a message and leaves the field as
// it was; a text is never cut.
template <std::size_t N>
bool store_text(QWidget* parent, char16_t (&field)[N], const QString& text) {
    if (set_fixed_text(field, text))
        return true;
    refuse_long_text(parent, int(N) - 1);
    return false;
}
// True when an edit's text is within `limit` characters; otherwise refuses it with a message
// and gives the edit `kept` back.
bool accept_edit_text(QLineEdit* edit, int limit, const QString& kept);

} // namespace template_controls
