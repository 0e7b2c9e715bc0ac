#pragma once

// What the document requires of a media item beyond its ring: the defaults an item takes
// when it is added, a moving picture entering at once, the stay an effect brings with it,
// and the speech text's line ends.  The attribute pages call these and show the result.

#include "model/records.h"

#include <QString>

// A file whose extension is ".gif", in any case: it plays its own frames.
bool is_moving_picture(const QString& path);

// An item just added from a chosen file: a moving picture enters at once, anything else
// moves in leftwards; its first page shows.
void give_opened_file_defaults(file_item_struct& item);
// An item of a new, empty text document: page 0 (drawn as the first) and centred.
void give_new_document_defaults(file_item_struct& item);
// The item of a new subtitle document: a continuous move left at the fastest speed.
void give_new_subtitle_defaults(file_item_struct& item);

// A moving picture's item always enters at once; true when the item is a moving picture
// (its effect is then 0).
bool enter_moving_picture_at_once(file_item_struct& item);

// Stores the effect of image/text effect list item `listItem`; random comes with a stay of
// 5 seconds, instant display with 10, any other effect keeps the stay.  False (the item
// untouched) for an index that is no list item.
bool choose_image_text_effect(file_item_struct& item, int listItem);
// The same for a subtitle: instant display comes with an entering stay of 10 seconds.
bool choose_subtitle_effect(file_item_struct& item, int listItem);

// A program's speech text as it is kept: every line of `typed` followed by CR LF.
QString speech_text_of(const QString& typed);
// The longest speech text: 2040 characters as its memo counts them, a line break as two.
constexpr int speech_text_limit = 2040;
bool speech_text_fits(const QString& typed);
