/*
 * Sets the fields of a media item that follow from its file's extension or from the effect chosen
 * for it. The functions write straight into the record they are given and leave its ring links
 * alone. Those that test the item's own file read file_name from the record, so it must be stored
 * before they are called.
 */
#include "model/media_item_rules.h"

#include "model/attribute_values.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/file_extension.h"

#include <QStringList>

namespace {

constexpr int random_item = 0;
constexpr int instant_item = 1;
constexpr int random_stay = 5;
constexpr int instant_stay = 10;
constexpr int effect_instant = 0;
constexpr int effect_move_left = 1;

} // namespace

bool is_moving_picture(const QString& path) {
    return file_extension::is(path, u".gif");
}

void give_opened_file_defaults(file_item_struct& item) {
    item.in_action =
        is_moving_picture(ansi_text(item.file_name)) ? effect_instant : effect_move_left;
    item.page_index = 1;
}

void give_new_document_defaults(file_item_struct& item) {
    item.page_index = 0;
    item.v_align = 1;
}

void give_new_subtitle_defaults(file_item_struct& item) {
    item.in_action = effect_continuous_move;
    item.in_speed = 0;
}

bool enter_moving_picture_at_once(file_item_struct& item) {
    if (!is_moving_picture(ansi_text(item.file_name)))
        return false;
    item.in_action = effect_instant;
    return true;
}

bool choose_image_text_effect(file_item_struct& item, int listItem) {
    const int code = effect_code_of_item(listItem);
    if (code < 0)
        return false;
    item.in_action = code;
    // The stay follows the list position, not the effect code: item 0 brings 5, item 1 brings 10.
    if (listItem == random_item)
        item.stay = random_stay;
    else if (listItem == instant_item)
        item.stay = instant_stay;
    return true;
}

bool choose_subtitle_effect(file_item_struct& item, int listItem) {
    const int code = effect_code_of_item(listItem);
    if (code < 0)
        return false;
    item.in_action = code;
    // Random brings no stay here, so enter_stay keeps its value.
    if (listItem == instant_item)
        item.enter_stay = instant_stay;
    return true;
}

QString speech_text_of(const QString& typed) {
    return glyph_list_text(typed.split(QLatin1Char('\n')));
}

bool speech_text_fits(const QString& typed) {
    // For "a", a line feed and "b" this is 3 characters plus 1 for the break, so 4.
    return typed.size() + typed.count(QLatin1Char('\n')) <= speech_text_limit;
}
