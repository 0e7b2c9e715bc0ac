#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the tool bar, the menus and the program tree, at 16, 20 and 24 pixels.
namespace tool_icons {

enum picture {
    screen = 0,
    new_project = 1,
    open = 2,
    save = 3,
    program = 4,
    subtitle = 5,
    image_text = 6,
    time = 7,
    dial = 8,
    remove = 9,
    preview = 10,
    stop = 11,
    send = 12,
    cluster = 13,
    timer = 14,
    sensor = 15,
    usb = 16,
    dynamic_font = 17,
    dynamic_draw = 18,
    festival = 19,
    search = 20,
    brightness = 21,
    setting = 22,
    count = 23,
};

// The picture as an icon with a tile of every size; a tile is drawn when first shown.
QIcon icon(int picture);
// One tile of a picture drawn at `size` pixels.
QPixmap tile(int picture, int size);

} // namespace tool_icons
