/*
 * Builds one project in memory by walking the screen's "current" pointers. The card is filled
 * first, then a program is added, and each helper adds a region to the current program, some of
 * them with media items in the current region. Nothing is passed between helpers except the
 * screen: they find what was just added through current_program, current_window and current_file.
 * The order of calls therefore decides which program owns a region and which region owns an item.
 */
#include "every_kind_project.h"

#include "model/document_rings.h"
#include "model/fixed_text.h"

#include <QString>

namespace {

void setCard(screen_struct& screen) {
    control_card_struct& card = screen.play_list->card;
    card.screen_name = QStringLiteral("屏A");
    card.width = 256;
    card.height = 64;
    card.controller_model = QStringLiteral("MN-2K4");
    card.scan_name = QStringLiteral("扫描1");
    card.comm_mode = 1;
    card.controller_ip = QStringLiteral("10.0.0.9");
    card.net_mode = net_fixed;
    card.dhcp = 1;
    card.static_ip = QStringLiteral("10.0.0.8");
    card.gateway = QStringLiteral("10.0.0.1");
    card.subnet_mask = QStringLiteral("255.255.0.0");
    card.controller_port = 50612;
    card.server_used = 1;
    card.server_mode = 1;
    card.server_ip = QStringLiteral("127.0.0.1");
    card.server_domain = QStringLiteral("srv.example");
    card.server_port = 50615;
    card.server_user = QStringLiteral("u");
    // The ampersand, less-than sign and quote must be escaped in an XML attribute, so this text
    // survives a round trip only if writing and reading agree on the escaping.
    card.server_password = QStringLiteral("p&<\"");
    card.heartbeat = 30;
    card.com_port = QStringLiteral("COM3");
    card.baud_rate = QStringLiteral("57600");
    card.colour_mode = 1;
    card.oe_polarity = 1;
    card.data_polarity = 2;
    // Both limits are above the ten regions and two programs added later; keep them so when adding
    // more.
    screen.max_regions = 16;
    screen.max_programs = 8;
    card.brightness.mode = 2;
    const uint8_t slots[16] = {1, 16, 0x2C, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 16; ++i)
        card.brightness.slots[i] = slots[i];
    card.switch_enabled = 1;
    // The middle marker differs from its neighbours, so entries shifted by one place would read
    // differently.
    card.switches[0].marker = 85;
    card.switches[1].marker = 0;
    card.switches[2].marker = 85;
}

void setFirstProgram(program_struct& program) {
    set_fixed_text(program.name, QStringLiteral("节目A"));
    program.frame = 1;
    program.frame_width = 2; // border pattern 2 uses two rows
    program.frame_mode = 1;
    program.frame_color = 1;
    program.frame_style = 2;
    for (int i = 0; i < 4; ++i) {
        program.frame_action[i] = 1;
        program.frame_speed[i] = 7;
    }
    program.play_mode = 2;
    program.play_counts = 30;
    program.time_type = 7;
    // The type argument is needed: T would otherwise be deduced as uint16_t from the array and as
    // int from the literals, and the call would not compile.
    set_three<uint16_t>(program.start_date, 2014, 9, 25);
    set_three<uint16_t>(program.end_date, 2015, 9, 25);
    set_three<uint16_t>(program.start_time, 0, 0, 15);
    set_three<uint16_t>(program.end_time, 23, 59, 59);
    program.week = 127;
    program.tts.enable = 1;
    // An XML parser turns a raw line break or tab in an attribute into a space, so these
    // characters come back only if they are written as character references.
    program.tts.text = QStringLiteral("第一行\r\n第二行\t!");
    program.tts.play_counts = 2;
    program.tts.restart = 1;
}

// Adds a region to the current program, so a program must have been added before. The new region
// is taken from current_window, and it stays the target of addItem until the next addRegion.
window_struct& addRegion(screen_struct& screen, int kind, const QString& name, int left, int top,
                         int width, int height) {
    add_region(&screen, kind);
    window_struct& region = *screen.play_list->current_program->current_window;
    set_fixed_text(region.name, name);
    region.left = left;
    region.top = top;
    region.width = width;
    region.height = height;
    return region;
}

// Fills the text fields that the time, dial, timer, sensor and multi-function regions set alike,
// with the same font_para for all five. The dynamic font region sets its own, since it uses
// another font_para and names no font.
void setTextGroup(window_struct& region, const QString& font, uint8_t size, const QString& text,
                  const QString& glyphs) {
    set_fixed_text(region.font_name, font);
    region.font_size = size;
    region.font_para = 0x40;
    set_fixed_text(region.template_text, text);
    set_fixed_text(region.glyph_list, glyphs);
}

// The item goes to whichever region is current, so call this after the owner's addRegion and
// before the next one.
file_item_struct& addItem(screen_struct& screen, const QString& path) {
    add_media_file(&screen, path);
    return *screen.play_list->current_program->current_window->current_file;
}

void addImageText(screen_struct& screen) {
    window_struct& r = addRegion(screen, kind_image_text, QStringLiteral("图文-1"), 0, 0, 64, 32);
    r.frame_width = 2;
    r.frame_name = QStringLiteral("b.bmp");
    r.frame_color = 2;
    r.frame_style = 5;
    // Only the first entry is set here, unlike the program's border, where all four are; the
    // others keep what add_region left in them.
    r.frame_action[0] = 3;
    r.frame_speed[0] = 4;
    file_item_struct& a = addItem(screen, QStringLiteral("/tmp/a.bmp"));
    a.in_action = 5;
    a.in_speed = 2;
    a.stay = 9;
    a.v_align = 1;
    // This call moves current_file on, but a still refers to the first item. The path holds a
    // space and a non-ASCII character.
    file_item_struct& b = addItem(screen, QStringLiteral("/tmp/b 图.png"));
    b.in_action = 255;
    b.in_speed = 0;
    b.stay = 3;
    b.v_align = 3;
}

void addTime(screen_struct& screen) {
    window_struct& r = addRegion(screen, kind_time, QStringLiteral("时间-1"), 64, 0, 64, 16);
    r.action = 0x85;
    setTextGroup(r, QStringLiteral("宋体"), 12, QStringLiteral("T\r\nX"), QStringLiteral("a\tb"));
    r.show_type = 1;
    set_three<uint8_t>(r.show_flags, 1, 0, 1);
    set_three<uint8_t>(r.styles, 3, 3, 0);
    r.colors[0] = 1;
    r.colors[1] = 2;
    r.colors[2] = 0;
    r.diff_sign = 1;
    r.diff_hours = 8;
    r.diff_minutes = 30;
}

void addSubtitle(screen_struct& screen) {
    // The returned region is not kept because only its items get further values.
    addRegion(screen, kind_subtitle, QStringLiteral("字幕-1"), 0, 32, 256, 16);
    file_item_struct& a = addItem(screen, QStringLiteral("/tmp/s.rtf"));
    a.align = 2;
    a.v_align = 1;
    a.rotate = 3;
    a.in_action = 30;
    a.in_speed = 15;
    a.stay = 10;
    a.enter_stay = 4;
    // Fields not set here, such as rotate and stay, keep what add_media_file gave them, so the two
    // items differ in more than the values below.
    file_item_struct& b = addItem(screen, QStringLiteral("/tmp/t.rtf"));
    b.align = 0;
    b.in_speed = 1;
}

void addDial(screen_struct& screen) {
    window_struct& r = addRegion(screen, kind_dial, QStringLiteral("表盘-1"), 128, 0, 64, 64);
    const uint8_t colours[7] = {1, 1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 7; ++i)
        r.dial_colors[i] = colours[i];
    set_three<uint8_t>(r.dial_mark_type, 0, 1, 0);
    set_three<uint8_t>(r.dial_mark_size, 2, 2, 1);
    set_three<uint8_t>(r.dial_hand_width, 3, 2, 1);
    setTextGroup(r, QStringLiteral("Tahoma"), 10, QStringLiteral("D"), QStringLiteral("12"));
    set_three<uint8_t>(r.show_flags, 1, 1, 0);
    set_three<uint8_t>(r.styles, 0, 2, 1);
    set_three<uint8_t>(r.dial_mark_type, 0, 1, 0);
    r.colors[0] = 0;
    r.colors[1] = 1;
    r.colors[2] = 2;
}

void addTimer(screen_struct& screen) {
    window_struct& r = addRegion(screen, kind_timer, QStringLiteral("计时-1"), 192, 0, 64, 16);
    setTextGroup(r, QStringLiteral("宋体"), 12, QStringLiteral("TT"), QStringLiteral("g"));
    r.show_flags[0] = 6;
    r.colors[0] = 1;
    r.colors[1] = 2;
    // All six values differ, so two entries swapped on the way to the file or back would show.
    const uint16_t target[6] = {2015, 3, 7, 9, 5, 1};
    for (int i = 0; i < 6; ++i)
        r.target[i] = target[i];
}

void addSensor(screen_struct& screen) {
    window_struct& r = addRegion(screen, kind_sensor, QStringLiteral("传感-1"), 192, 16, 64, 16);
    setTextGroup(r, QStringLiteral("宋体"), 12, QStringLiteral("S"), QStringLiteral("h"));
    set_three<uint8_t>(r.show_flags, 7, 6, 6);
    // Six colour entries are filled here, against three for the time and dial regions and two for
    // the timer.
    const uint8_t colours[6] = {1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 6; ++i)
        r.colors[i] = colours[i];
}

void addDynamicFont(screen_struct& screen) {
    window_struct& r =
        addRegion(screen, kind_dynamic_font, QStringLiteral("字库-1"), 0, 48, 128, 16);
    r.font_size = 16;
    r.font_para = 1;
    r.show_type = 2;
    set_fixed_text(r.template_text, QStringLiteral("3"));
    set_fixed_text(r.glyph_list, QStringLiteral("默认文字"));
    r.action = 30;
    r.speed = 5;
    r.stay = 10;
}

void addMultiFunction(screen_struct& screen) {
    window_struct& r =
        addRegion(screen, kind_multi_function, QStringLiteral("万能-1"), 128, 48, 64, 16);
    setTextGroup(r, QStringLiteral("宋体"), 12, QStringLiteral("M"), QStringLiteral("m"));
    set_three<uint8_t>(r.show_flags, 0, 0, 1);
}

void addFestival(screen_struct& screen) {
    window_struct& r = addRegion(screen, kind_festival, QStringLiteral("节日-1"), 192, 32, 64, 16);
    // The festival region has action, font size and colour fields of its own; the general action,
    // font_size and colors stay as add_region left them.
    r.festival_action = 0x81;
    r.festival_font_size = 16;
    r.festival_color = 2;
    // Two entries in one text, separated by a carriage return and line feed.
    set_fixed_text(r.festival_list, QStringLiteral("元旦\r\n春节"));
}

void addDynamicDrawing(screen_struct& screen) {
    // This rectangle ends at 192 + 64 = 256 and 48 + 16 = 64, exactly the card's width and height.
    // The others stay inside too, though some overlap: the dial covers rows 0 to 63 and crosses
    // the subtitle's rows 32 to 47.
    window_struct& r =
        addRegion(screen, kind_dynamic_draw, QStringLiteral("绘图-1"), 192, 48, 64, 16);
    set_fixed_text(r.template_text, QStringLiteral("7"));
}

} // namespace

void build_every_kind_project(screen_struct& screen) {
    setCard(screen);
    add_program(&screen);
    setFirstProgram(*screen.play_list->current_program);
    // The order of these calls is the order in which the regions are added, so moving one changes
    // the position at which a test finds it.
    addImageText(screen);
    addTime(screen);
    addSubtitle(screen);
    addDial(screen);
    addTimer(screen);
    addSensor(screen);
    addDynamicFont(screen);
    addMultiFunction(screen);
    addFestival(screen);
    addDynamicDrawing(screen);
    // Must follow all the regions: it makes the second program current, and a region added
    // afterwards would land there instead of in the first.
    add_program(&screen);
    set_fixed_text(screen.play_list->current_program->name, QStringLiteral("节目B"));
}
