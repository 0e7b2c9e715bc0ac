/*
 * Builds a project whose records hold values unlike those of new records, turns it into project
 * XML, reads that back into a second document and compares the two. Text maps made through the
 * attribute tables prove that the built values differ from a new record's; direct field
 * comparisons, which do not go through those tables, then judge what was read. The document hangs
 * on one global root, so order matters: new records are captured first, the root is replaced
 * before the project is built, and the written document is set aside only once its bytes exist.
 */
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "project/border_rebuild.h"
#include "project/project_file_tables.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "support/every_kind_project.h"
#include "support/project_fixture.h"

#include <QMap>
#include <QRegularExpression>

namespace {

using namespace project_file;

// The text of every attribute that the writer writes for the record and the reader takes
// back, by name, as the table converts the record's fields.
template <typename Record>
QMap<QString, QString> carried(const attribute_table<Record>& table, const Record& record,
                               const QString& path) {
    QMap<QString, QString> texts;
    for (const attribute_group<Record>& group : table) {
        if (group.written && !group.written(record))
            continue;
        for (const attribute_rule<Record>& rule : group.rules) {
            if (rule.write && rule.read)
                texts.insert(QString::fromLatin1(rule.name),
                             rule.write(record, {path}).value_or(QStringLiteral("<none>")));
        }
    }
    return texts;
}

// What every record of a project carries: one map per element, keyed by its place.
using carried_project = QMap<QString, QMap<QString, QString>>;

// The keys name both the place and the kind, as in "program 0 region 3 (kind 3) item 1", because
// newRecordKey drops the place and looks up by kind. Changing the wording here means changing the
// patterns there. The lists are walked by their counts, so an empty one adds nothing and no null
// end is needed.
carried_project carried_of(const screen_struct& screen, const QString& path) {
    carried_project all;
    all.insert(QStringLiteral("screen"), carried(screen_attributes(), screen, path));
    const program_struct* program = screen.play_list->first_program;
    for (int p = 0; p < screen.play_list->program_count; ++p, program = program->next) {
        const QString where = QStringLiteral("program %1").arg(p);
        all.insert(where, carried(program_attributes(), *program, path));
        const window_struct* region = program->first_window;
        for (int r = 0; r < program->window_count; ++r, region = region->next) {
            const QString at =
                where + QStringLiteral(" region %1 (kind %2)").arg(r).arg(region->kind);
            all.insert(at, carried(region_attributes(), *region, path));
            if (const attribute_table<window_struct>* table = kind_attributes(region->kind))
                all.insert(at + QStringLiteral(" attribute"), carried(*table, *region, path));
            const file_item_struct* item = region->first_file;
            // A kind without an item table gives null here, which keeps the loop below from
            // running whatever file_count says.
            const attribute_table<file_item_struct>* items = media_item_attributes(region->kind);
            for (int i = 0; items && i < region->file_count; ++i, item = item->next)
                all.insert(at + QStringLiteral(" item %1").arg(i), carried(*items, *item, path));
        }
    }
    return all;
}

// Several numbers lie outside 16 bits, such as 650000 against a limit of 65535, so a conversion
// that narrows them gives another value and the comparison fails.
void setCard(screen_struct& screen) {
    control_card_struct& c = screen.play_list->card;
    // The angle brackets, ampersand and quote have a meaning in XML, so this name survives only if
    // the writer escapes it.
    c.screen_name = QStringLiteral("屏 <&\">");
    c.width = 8192;
    c.height = 1;
    c.controller_model = QStringLiteral("型号");
    c.scan_name = QStringLiteral("扫描");
    c.comm_mode = -500005;
    c.controller_ip = QStringLiteral("10.1.2.3");
    c.net_mode = net_fixed;
    c.dhcp = 100007;
    c.static_ip = QStringLiteral("10.1.2.4");
    c.gateway = QStringLiteral("10.1.2.254");
    c.subnet_mask = QStringLiteral("255.0.0.0");
    c.controller_port = 650000;
    c.server_used = -100002;
    c.server_mode = 3000003;
    c.server_ip = QStringLiteral("127.0.0.9");
    c.server_domain = QStringLiteral("域名");
    c.server_port = 2147483647;
    c.server_user = QStringLiteral("用户");
    // An XML parser turns a literal tab or line break in an attribute into a blank. This text
    // comes back unchanged only if those characters are written as character references.
    c.server_password = QStringLiteral("\t密码\r\n");
    // The smallest int, spelt as a sum because 2147483648 alone does not fit an int.
    c.heartbeat = -2147483647 - 1;
    c.com_port = QStringLiteral("/dev/ttyUSB9");
    c.baud_rate = QStringLiteral("9600");
    c.colour_mode = colour_two;
    c.oe_polarity = 200; // int8: written "-56"
    c.data_polarity = 127;
    screen.max_regions = 40;
    screen.max_programs = 200;
    c.brightness.mode = 255;
    // Every slot gets a different value, so swapped slots are noticed: 3, 20, 37 and so on up to
    // 241 for slot 14. Slot 15 would be 258 and wraps to 2 in a byte.
    for (int i = 0; i < 16; ++i)
        c.brightness.slots[i] = uint8_t(17 * i + 3);
    c.switch_enabled = 1;
    const uint16_t markers[3] = {85, 0, 170};
    // The minutes differ from switch to switch, with the off times counting down from 65535, the
    // top of the 16-bit range.
    for (int k = 0; k < 3; ++k) {
        c.switches[k].marker = markers[k];
        c.switches[k].on_minutes = uint16_t(100 + k);
        c.switches[k].off_minutes = uint16_t(65535 - k);
    }
}

// A border mode of 0 leaves the border off.
void setProgram(program_struct& p, const QString& name, uint8_t frameMode, uint8_t colourMode) {
    // Expects a program that was just added, since the border fields are left untouched when
    // frameMode is 0. Everything after the border block is set the same way for each program.
    set_fixed_text(p.name, name);
    if (frameMode != 0) {
        p.frame = 1;
        p.frame_mode = frameMode;
        p.frame_color = 4;
        p.frame_style = 3;
        p.frame_width = 6; // kept for modes without a pattern list, rebuilt for the others
        for (int i = 0; i < 4; ++i) {
            p.frame_action[i] = 2;
            p.frame_speed[i] = 12;
        }
        // Comes after the mode, colour, style and width, so that the pattern belongs to the values
        // set above. Without it the document would hold a pattern that does not match its own
        // border fields.
        rebuild_program_border(p, colourMode, p.frame_width);
    }
    p.play_mode = play_seconds;
    p.play_counts = -2; // uint32: written "4294967294"
    p.time_type = 65535;
    set_three<uint16_t>(p.start_date, 2030, 11, 28);
    set_three<uint16_t>(p.end_date, 2031, 1, 2);
    set_three<uint16_t>(p.start_time, 13, 14, 15);
    set_three<uint16_t>(p.end_time, 1, 2, 3);
    // This is 341, more than a byte can hold: a conversion cut to 8 bits would give 85.
    p.week = 0x155;
    p.tts.enable = 1;
    p.tts.text = QStringLiteral("第一\r\n第二\t<&>");
    p.tts.play_counts = -70007;
    p.tts.restart = 200;
}

// Adds a region to the current program and returns it for the settings of its kind. It relies on
// add_region making the new region the current one. The offset n makes neighbouring regions differ
// in name, place, size and style, so regions read back in the wrong order do not compare equal.
window_struct& addRegion(screen_struct& screen, int kind, int n, uint8_t colourMode) {
    add_region(&screen, kind);
    window_struct& r = *screen.play_list->current_program->current_window;
    set_fixed_text(r.name, QStringLiteral("区域 %1").arg(n));
    r.left = 8192 - n;
    r.top = 17 + n;
    r.width = 300 + n;
    r.height = 40 + n;
    r.frame_width = 8;
    r.frame_name = QStringLiteral("边框%1.bmp").arg(n);
    r.frame_mode = 2;
    r.frame_color = 5;
    r.frame_style = uint8_t(10 + n);
    r.frame_action[0] = 2;
    r.frame_speed[0] = 9;
    rebuild_region_border(r, colourMode);
    return r;
}

// The settings shared by the kinds that show text in a font. The size stays above 127 but must fit
// a byte, so n may not exceed 55. The template and glyph texts contain line breaks and a tab,
// which need the same care in XML as the server password.
void setTextGroup(window_struct& r, int n) {
    set_fixed_text(r.font_name, QStringLiteral("字体%1").arg(n));
    r.font_size = uint8_t(200 + n);
    r.font_para = 0x20;
    set_fixed_text(r.template_text, QStringLiteral("[S0]\r\n[C%1]x").arg(n % 8));
    set_fixed_text(r.glyph_list, QStringLiteral("a\tb\r\nc%1").arg(n));
}

// Works on the current region and fills the item that add_media_file has made current. With n and
// n + 1 for the two items of a region, each number differs by one between them, so exchanged items
// are noticed.
void addMediaItem(screen_struct& screen, const QString& path, int n) {
    add_media_file(&screen, path);
    file_item_struct& item = *screen.play_list->current_program->current_window->current_file;
    // Beyond 16 bits, so that a narrower form would show.
    item.in_action = -70003 - n;
    item.in_speed = 70000 + n;
    item.stay = 123456 + n;
    item.v_align = 700007 + n;
    item.align = -300002 - n;
    item.rotate = 300003 + n;
    item.enter_stay = 99999 + n;
}

// Every attribute of every record kind away from what a new record holds.
void buildEveryAttributeProject(screen_struct& screen) {
    // Must come first, because the colour mode read on the next line is used to rebuild every
    // border, and because the limits on programs and regions are set here too.
    setCard(screen);
    const uint8_t colourMode = screen.play_list->card.colour_mode;
    add_program(&screen);
    setProgram(*screen.play_list->current_program, QStringLiteral("节目 甲"), 2, colourMode);

    int n = 0;
    // Puts one region of each kind into the first program, with n equal to the kind. A kind that
    // gets no case below keeps its own attributes at the values of a new region, which the test
    // then reports.
    for (int kind = 0; kind < region_kind_count; ++kind, ++n) {
        window_struct& r = addRegion(screen, kind, n, colourMode);
        switch (kind) {
        case kind_image_text:
        case kind_subtitle:
            addMediaItem(screen, QStringLiteral("/媒体/%1 a.bmp").arg(n), n);
            addMediaItem(screen, QStringLiteral("/媒体/%1 b.rtf").arg(n), n + 1);
            break;
        case kind_time:
            setTextGroup(r, n);
            r.show_type = 200; // int8: written "-56"
            r.action = 200;    // the other kinds of the group do not read theirs back
            set_three<uint8_t>(r.show_flags, 201, 202, 203);
            set_three<uint8_t>(r.styles, 250, 251, 252);
            r.colors[0] = 4, r.colors[1] = 5, r.colors[2] = 6;
            r.diff_sign = 1, r.diff_hours = 23, r.diff_minutes = 59;
            break;
        // The braces are needed: without them the later case labels would jump over the
        // initialisation of the array, which C++ does not allow.
        case kind_dial: {
            setTextGroup(r, n);
            const uint8_t colours[7] = {6, 5, 4, 3, 2, 1, 6};
            std::copy(colours, colours + 7, r.dial_colors);
            set_three<uint8_t>(r.dial_mark_type, 200, 201, 202);
            set_three<uint8_t>(r.dial_mark_size, 3, 4, 5);
            set_three<uint8_t>(r.dial_hand_width, 7, 8, 9);
            set_three<uint8_t>(r.show_flags, 0, 0, 1);
            set_three<uint8_t>(r.styles, 0, 240, 241);
            r.colors[0] = 6, r.colors[1] = 4, r.colors[2] = 2;
            r.diff_sign = 1, r.diff_hours = 12, r.diff_minutes = 45;
            break;
        }
        case kind_timer: {
            setTextGroup(r, n);
            r.show_type = 200; // int8: written "-56"
            r.show_flags[0] = 150;
            r.colors[0] = 3, r.colors[1] = 6;
            // Has to be a real date and time, here 2031-12-31 23:59:58, because the writer leaves
            // out a target that does not exist, and the attribute would then not be tested.
            const uint16_t target[6] = {2031, 12, 31, 23, 59, 58};
            std::copy(target, target + 6, r.target);
            break;
        }
        case kind_sensor: {
            setTextGroup(r, n);
            r.show_type = 200; // int8: written "-56"
            set_three<uint8_t>(r.show_flags, 210, 211, 212);
            const uint8_t colours[6] = {6, 5, 4, 3, 2, 1};
            std::copy(colours, colours + 6, r.colors);
            break;
        }
        case kind_dynamic_font:
            r.font_size = 99;
            r.font_para = 2;
            r.show_type = 200;
            set_fixed_text(r.template_text, QStringLiteral("c"));
            set_fixed_text(r.glyph_list, QStringLiteral("默认\r\n文字"));
            r.action = effect_random;
            r.speed = 15;
            r.stay = 65535;
            break;
        case kind_multi_function:
            setTextGroup(r, n);
            r.show_type = 200;                               // int8: written "-56"
            set_three<uint8_t>(r.show_flags, 200, 150, 100); // unsigned in Show
            break;
        case kind_festival:
            r.festival_action = 200;
            set_fixed_text(r.festival_font_name, QStringLiteral("节日字体"));
            r.festival_font_size = 99;
            r.festival_color = 6;
            set_fixed_text(r.festival_list, QStringLiteral("0|?|0101|?|元旦\r\n1|?|0101|?|春节"));
            break;
        case kind_dynamic_draw:
            set_fixed_text(r.template_text, QStringLiteral("f"));
            break;
        }
    }
    // A border mode without a pattern list keeps the stored width; a program with the border
    // off writes none of it.
    add_program(&screen);
    setProgram(*screen.play_list->current_program, QStringLiteral("节目 乙"), 3, colourMode);
    add_program(&screen);
    setProgram(*screen.play_list->current_program, QStringLiteral("节目 丙"), 0, colourMode);
}

// Field by field, what the file carries of each record.
class SameFields {
public:
    // The place is put in front of the field name in each failure message, as in "program 0 region
    // 3 font_size".
    explicit SameFields(QString where) : m_where(std::move(where)) {}

    // Uses EXPECT, so that one run reports all differing fields and not just the first. Both
    // values must have the same type, as T is deduced from each of them.
    template <typename T> void operator()(const char* field, const T& a, const T& b) const {
        EXPECT_EQ(a, b) << m_where.toStdString() << " " << field;
    }
    // Chosen over the plain form for arrays, since it is the more specialised template. It
    // compares the elements one by one; comparing the arrays directly would compare their
    // addresses.
    template <typename T, std::size_t N>
    void operator()(const char* field, const T (&a)[N], const T (&b)[N]) const {
        for (std::size_t i = 0; i < N; ++i)
            (*this)(field, a[i], b[i]);
    }
    // More specialised again, for fixed-length texts: they are compared as whole strings, so a
    // difference is reported once and in readable form instead of once per character.
    template <std::size_t N>
    void operator()(const char* field, const char16_t (&a)[N], const char16_t (&b)[N]) const {
        (*this)(field, fixed_text(a), fixed_text(b));
    }

private:
    QString m_where;
};

// The border fields programs and regions share.
template <typename Record>
void expectSameBorder(const SameFields& same, const Record& a, const Record& b) {
    // Only what both record types have. The callers compare the rest of the border themselves: the
    // frame switch of a program and the frame_name of a region.
    same("frame_width", a.frame_width, b.frame_width);
    same("frame_mode", a.frame_mode, b.frame_mode);
    same("frame_color", a.frame_color, b.frame_color);
    same("frame_style", a.frame_style, b.frame_style);
    same("frame_action", a.frame_action, b.frame_action);
    same("frame_speed", a.frame_speed, b.frame_speed);
    for (int row = 0; row < 8; ++row)
        same("frame_pattern", a.frame_pattern[row], b.frame_pattern[row]);
}

void expectSameScreen(const screen_struct& a, const screen_struct& b) {
    const SameFields same(QStringLiteral("screen"));
    same("max_regions", a.max_regions, b.max_regions);
    same("max_programs", a.max_programs, b.max_programs);
    const control_card_struct& x = a.play_list->card;
    const control_card_struct& y = b.play_list->card;
    same("screen_name", x.screen_name, y.screen_name);
    same("width", x.width, y.width);
    same("height", x.height, y.height);
    same("controller_model", x.controller_model, y.controller_model);
    same("scan_name", x.scan_name, y.scan_name);
    same("comm_mode", x.comm_mode, y.comm_mode);
    same("controller_ip", x.controller_ip, y.controller_ip);
    same("net_mode", x.net_mode, y.net_mode);
    same("dhcp", x.dhcp, y.dhcp);
    same("static_ip", x.static_ip, y.static_ip);
    same("gateway", x.gateway, y.gateway);
    same("subnet_mask", x.subnet_mask, y.subnet_mask);
    same("controller_port", x.controller_port, y.controller_port);
    same("server_used", x.server_used, y.server_used);
    same("server_mode", x.server_mode, y.server_mode);
    same("server_ip", x.server_ip, y.server_ip);
    same("server_domain", x.server_domain, y.server_domain);
    same("server_port", x.server_port, y.server_port);
    same("server_user", x.server_user, y.server_user);
    same("server_password", x.server_password, y.server_password);
    same("heartbeat", x.heartbeat, y.heartbeat);
    same("com_port", x.com_port, y.com_port);
    same("baud_rate", x.baud_rate, y.baud_rate);
    same("colour_mode", x.colour_mode, y.colour_mode);
    same("oe_polarity", x.oe_polarity, y.oe_polarity);
    same("data_polarity", x.data_polarity, y.data_polarity);
    same("brightness.mode", x.brightness.mode, y.brightness.mode);
    same("brightness.slots", x.brightness.slots, y.brightness.slots);
    same("switch_enabled", x.switch_enabled, y.switch_enabled);
    for (int k = 0; k < 3; ++k) {
        same("switches.marker", x.switches[k].marker, y.switches[k].marker);
        same("switches.on_minutes", x.switches[k].on_minutes, y.switches[k].on_minutes);
        same("switches.off_minutes", x.switches[k].off_minutes, y.switches[k].off_minutes);
    }
}

void expectSameProgram(const QString& where, const program_struct& a, const program_struct& b) {
    const SameFields same(where);
    same("name", a.name, b.name);
    same("frame", a.frame, b.frame);
    expectSameBorder(same, a, b);
    same("play_mode", a.play_mode, b.play_mode);
    same("play_counts", a.play_counts, b.play_counts);
    same("time_type", a.time_type, b.time_type);
    same("start_date", a.start_date, b.start_date);
    same("end_date", a.end_date, b.end_date);
    same("start_time", a.start_time, b.start_time);
    same("end_time", a.end_time, b.end_time);
    same("week", a.week, b.week);
    same("tts.enable", a.tts.enable, b.tts.enable);
    same("tts.text", a.tts.text, b.tts.text);
    same("tts.play_counts", a.tts.play_counts, b.tts.play_counts);
    same("tts.restart", a.tts.restart, b.tts.restart);
}

void expectSameRegion(const QString& where, const window_struct& a, const window_struct& b) {
    const SameFields same(where);
    // Compares the fields of all kinds, also those that the file does not carry for this one. They
    // match only as long as the project builder leaves them alone: a field set there but not
    // written for its kind comes back with the value of a new region and fails here.
    same("name", a.name, b.name);
    same("kind", a.kind, b.kind);
    same("left", a.left, b.left);
    same("top", a.top, b.top);
    same("width", a.width, b.width);
    same("height", a.height, b.height);
    same("frame_name", a.frame_name, b.frame_name);
    expectSameBorder(same, a, b);
    same("festival_font_size", a.festival_font_size, b.festival_font_size);
    same("festival_action", a.festival_action, b.festival_action);
    same("festival_color", a.festival_color, b.festival_color);
    same("festival_font_name", a.festival_font_name, b.festival_font_name);
    same("festival_list", a.festival_list, b.festival_list);
    same("font_size", a.font_size, b.font_size);
    same("font_para", a.font_para, b.font_para);
    same("action", a.action, b.action);
    same("speed", a.speed, b.speed);
    same("stay", a.stay, b.stay);
    same("font_name", a.font_name, b.font_name);
    same("template_text", a.template_text, b.template_text);
    same("glyph_list", a.glyph_list, b.glyph_list);
    same("show_type", a.show_type, b.show_type);
    same("show_flags", a.show_flags, b.show_flags);
    same("colors", a.colors, b.colors);
    same("styles", a.styles, b.styles);
    same("diff_sign", a.diff_sign, b.diff_sign);
    same("diff_hours", a.diff_hours, b.diff_hours);
    same("diff_minutes", a.diff_minutes, b.diff_minutes);
    same("target", a.target, b.target);
    same("dial_colors", a.dial_colors, b.dial_colors);
    same("dial_mark_type", a.dial_mark_type, b.dial_mark_type);
    same("dial_mark_size", a.dial_mark_size, b.dial_mark_size);
    same("dial_hand_width", a.dial_hand_width, b.dial_hand_width);
    same("file_count", a.file_count, b.file_count);
    const file_item_struct* x = a.first_file;
    const file_item_struct* y = b.first_file;
    // A differing item count has been reported above without leaving the function, so the loop
    // stops at the shorter list and does not run past its end.
    for (int i = 0; i < std::min(a.file_count, b.file_count); ++i, x = x->next, y = y->next) {
        const SameFields item(where + QStringLiteral(" item %1").arg(i));
        item("file_name", ansi_text(x->file_name), ansi_text(y->file_name));
        item("in_action", x->in_action, y->in_action);
        item("in_speed", x->in_speed, y->in_speed);
        item("stay", x->stay, y->stay);
        item("v_align", x->v_align, y->v_align);
        if (a.kind == kind_subtitle) { // the image/text form keeps no more
            item("align", x->align, y->align);
            item("rotate", x->rotate, y->rotate);
            item("enter_stay", x->enter_stay, y->enter_stay);
        }
    }
}

// Every record the file carries, field by field.
void expectSameProject(const screen_struct& a, const screen_struct& b) {
    // The lists are walked in step by the counts of the first document, so each count is asserted
    // before its loop. A failed ASSERT leaves only this function, and the calling test goes on.
    expectSameScreen(a, b);
    ASSERT_EQ(a.play_list->program_count, b.play_list->program_count);
    const program_struct* p = a.play_list->first_program;
    const program_struct* q = b.play_list->first_program;
    for (int i = 0; i < a.play_list->program_count; ++i, p = p->next, q = q->next) {
        const QString where = QStringLiteral("program %1").arg(i);
        expectSameProgram(where, *p, *q);
        ASSERT_EQ(p->window_count, q->window_count) << where.toStdString();
        const window_struct* r = p->first_window;
        const window_struct* s = q->first_window;
        for (int k = 0; k < p->window_count; ++k, r = r->next, s = s->next)
            expectSameRegion(where + QStringLiteral(" region %1").arg(k), *r, *s);
    }
}

// Keeps the current document while a new one takes its place, and frees it at the end.
class DocumentSetAside {
public:
    // Clears the global root before ensure_media_root, so that a new document is made and the old
    // one is neither reused nor freed. A document must exist beforehand, as screen() follows the
    // kept pointer without a check.
    DocumentSetAside() : m_root(media_root) {
        media_root = nullptr;
        media_root_created = false;
        ensure_media_root();
    }
    // destroy_media_root works on the global root, so the kept document is put there for the call
    // and the current one is restored afterwards. The created flag is set again to match the
    // restored pointer.
    ~DocumentSetAside() {
        media_edt_struct* const current = media_root;
        media_root = m_root;
        destroy_media_root();
        media_root = current;
        media_root_created = current != nullptr;
    }
    // A copy would free the same document a second time.
    DocumentSetAside(const DocumentSetAside&) = delete;
    DocumentSetAside& operator=(const DocumentSetAside&) = delete;

    // The reference is valid only while this object lives.
    const screen_struct& screen() const { return *m_root->current_screen; }

private:
    // Owned by this object until its destructor frees it.
    media_edt_struct* m_root;
};

class ProjectRoundTrip : public ProjectFixture {
protected:
    // What new records carry: a new screen, a new program, a new region of every kind and a
    // new media item of each media kind.
    carried_project carriedByNewRecords() {
        // Expects an empty document, since program(0) has to be the program added here. It leaves
        // its records behind, so the caller must replace the document before building anything
        // else.
        carried_project all;
        all.insert(QStringLiteral("screen"),
                   carried(screen_attributes(), screen(), QStringLiteral("/new.led")));
        // Changed only after the screen has been captured, so the map holds the limit of a new
        // screen.
        screen().max_regions = max_regions_per_program;
        add_program(&screen());
        all.insert(QStringLiteral("program"),
                   carried(program_attributes(), program(0), QStringLiteral("/new.led")));
        for (int kind = 0; kind < region_kind_count; ++kind) {
            add_region(&screen(), kind);
            const window_struct& r = *program(0).current_window;
            const QString at = QStringLiteral("region (kind %1)").arg(kind);
            all.insert(at, carried(region_attributes(), r, QString()));
            if (const attribute_table<window_struct>* table = kind_attributes(kind))
                all.insert(at + QStringLiteral(" attribute"), carried(*table, r, QString()));
            if (const attribute_table<file_item_struct>* items = media_item_attributes(kind)) {
                // The new item becomes the region's current_file, which the next statement reads.
                add_media_file(&screen(), QStringLiteral("/new.bmp"));
                all.insert(at + QStringLiteral(" item"),
                           carried(*items, *r.current_file, QString()));
            }
        }
        return all;
    }
};

// The key of the new record that a record of the built project is compared with.
QString newRecordKey(const QString& key) {
    // Example: "program 0 region 3 (kind 3) item 1" first becomes "region (kind 3) item 1" and
    // then "region (kind 3) item". The region keys lose their "program " start here, so the test
    // for it further down catches only the programs themselves.
    static const QRegularExpression place(QStringLiteral("program \\d+ region \\d+ "));
    static const QRegularExpression item(QStringLiteral(" item \\d+$"));
    QString k = key;
    k.replace(place, QStringLiteral("region "));
    k.replace(item, QStringLiteral(" item"));
    if (k.startsWith(QStringLiteral("program ")))
        k = QStringLiteral("program");
    return k;
}

} // namespace

TEST_F(ProjectRoundTrip, EveryAttributeOfEveryRecordKindComesBackAsWritten) {
    const carried_project fresh = carriedByNewRecords();
    // Starts over with an empty document. The program added for the new records would otherwise be
    // part of the project and upset the counts below.
    destroy_media_root();
    ensure_media_root();

    buildEveryAttributeProject(screen());
    const QString path = QStringLiteral("/prj/every attribute.led");
    // One map per record: the screen, three programs, ten regions, eight further maps for the
    // kinds that have their own attribute table, and four items, 26 in all.
    const carried_project written = carried_of(screen(), path);

    // The project leaves no attribute at a new record's value, so that a conversion that
    // loses it cannot go unseen.  Three programs, ten regions and four media items.
    ASSERT_EQ(written.size(), 1 + 3 + 10 + 8 + 4);
    for (auto element = written.cbegin(); element != written.cend(); ++element) {
        // value() returns a copy, which the reference keeps alive. An unknown key gives an empty
        // map, so a key that newRecordKey reduces wrongly is caught by the next check instead of
        // passing unnoticed.
        const QMap<QString, QString>& before = fresh.value(newRecordKey(element.key()));
        ASSERT_FALSE(before.isEmpty()) << element.key().toStdString();
        for (auto a = element->cbegin(); a != element->cend(); ++a) {
            // An attribute that the new record does not write is looked up as an empty text, so it
            // passes as long as the built project writes something for it.
            EXPECT_NE(a.value(), before.value(a.key()))
                << element.key().toStdString() << " " << a.key().toStdString();
        }
    }

    const QByteArray bytes = project_xml(screen(), path, QStringLiteral("round trip"));
    ASSERT_FALSE(bytes.isEmpty());
    // Must follow project_xml: from here on screen() and card() refer to the new document, and the
    // written one is reached through this object.
    const DocumentSetAside written_document;
    const project_load_result result = open_project_bytes(bytes, path, nullptr);
    ASSERT_EQ(result.status, project_load_status::loaded) << result.message.toStdString();
    for (const RecordingLogSink::Line& line : log.lines)
        EXPECT_NE(line.colour, quint32(log_colour::red)) << line.text.toStdString(); // no refusal
    expectSameProject(written_document.screen(), screen());
    // The path comes from the argument of open_project_bytes, and card() is that of the document
    // just read.
    EXPECT_EQ(card().project_path, path);
}
