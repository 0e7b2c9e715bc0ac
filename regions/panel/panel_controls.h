#pragma once

// The controls every section of the attribute panel builds alike (speed, movement, effect,
// colour and pattern lists) and the quiet setters its loaders fill them with: a value set
// here raises no change event, so loading writes nothing back.

#include <QString>
#include <QStringList>

#include <functional>

class OwnerDrawnComboBox;
class QAbstractButton;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace panel_controls {

// The colour mode of the current screen (full colour while there is none).
int screen_colour_mode();

// "1(最快)" .. "16(最慢)": the speed index is the item index.
QComboBox* make_speed_list(QWidget* parent);
// The speed list of a media item: it starts with the text "5" and no item chosen.
QComboBox* make_file_speed_list(QWidget* parent);
// "静止", "顺时针转动", "逆时针转动": a border's movement.
QComboBox* make_movement_list(QWidget* parent);
// An owner-drawn list of colours, one swatch per palette index of the colour mode its
// items were filled for.
OwnerDrawnComboBox* make_colour_list(QWidget* parent);
// The colour mode a colour list was filled for, told by its number of items: a list keeps
// drawing and storing the colours it names even when the screen's mode changes under it.
int colour_mode_of_list(const QComboBox& list);
// An owner-drawn list of the border pattern pictures of `mode` (single or dual colour),
// each item's text its number of pattern rows.
OwnerDrawnComboBox* make_pattern_list(QWidget* parent, int mode);

// "0" .. "9", "a" .. "f": the numbers of dynamic font library and dynamic drawing regions.
QComboBox* make_region_number_list(QWidget* parent);

// Fills an effect list: "1.随机", the effect table's effects numbered from 2, and the
// list's own continuous move as item 32; item 0 selected.
void fill_effect_list(QComboBox* list, const QString& continuousMove);
// Gives a colour list the colour names of the current screen, keeping its choice where
// the new list still has it.
void fill_colour_names(QComboBox* list);

// Sets the list's item without running its handlers (the other quiet setters are in
// widgets/quiet_controls.h); a list shows no item for a value that no item stands for.
void show_item(QComboBox* list, int item);
// A kept text (every line followed by CR LF) as a memo shows it: its lines, with no break
// after the last.
QString memo_text(const QString& kept);
void show_memo(QPlainTextEdit* memo, const QString& kept);

// Tightens the margins and spacing of every layout inside `page`, so that a page of several
// stacked groups fits the panel's height.
void compact_layouts(QWidget* page);

// Sets the enabled state of `control` and of every control inside it.
void enable_controls(QWidget* control, bool enabled);

// The fonts a document can name: the Windows names that documents keep wherever the font
// that draws them is installed, then the installed fonts.
QStringList document_font_names();

// The open dialog of the panel's open buttons; empty when cancelled.  Tests answer in
// place of the user through set_file_chooser.
QString choose_file(QWidget* parent, const QString& filter);
void set_file_chooser(std::function<QString(const QString& filter)> chooser);

} // namespace panel_controls
