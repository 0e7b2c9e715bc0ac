#pragma once

#include <QIcon>

// The pictures of the tool bar, the menus and the program tree, drawn at 16 and 24 pixels.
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

QIcon icon(int picture);

} // namespace tool_icons
