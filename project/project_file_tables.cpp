#include "project/project_file_tables.h"

#include "model/media_item_rules.h"
#include "model/tables.h"
#include "project/border_rebuild.h"
#include "project/project_messages.h"
#include "project/project_reader.h"
#include "project/timer_target_text.h"

#include <algorithm>

namespace project_file {

namespace {

using enum value_form;

// Attributes that the reader takes outside the tables.
const char* const panel_type_name = "Panel_Type";
const char* const media_path_name = "Name";
// The program border is read only when this attribute is 1.
const char* const program_border_switch = "Frame";

// The longest texts the attributes take, where the record's field does not give it by its
// size.  Each is what the control that edits the field holds, so that whatever the editor
// writes reads back.
// A dotted IPv4 address, as the address edits take it.
constexpr int address_length = 15;
// The screen's name: the screen record's name field, which holds more than the name edit.
constexpr int screen_name_length = name_capacity - 1;
// The speech text: the memo's characters, and the CR LF the page keeps after its last line.
constexpr int speech_text_length = speech_text_limit + 2;
// Any other setting the editor takes from an edit or a list with no length of its own: an
// edit holds at most this many characters.
constexpr int edit_text_length = 32767;
// The project's own path and the border pictures' names: the longest path the system opens.
constexpr int path_length = 4096;
// A timer target in the system's date or time format.
constexpr int date_text_length = 64;

template <typename Record>
std::vector<attribute_rule<Record>>
joined(std::initializer_list<std::vector<attribute_rule<Record>>> parts) {
    std::vector<attribute_rule<Record>> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Bytes of a number from bit `top` down, one per field.
int64_t packed_bytes(std::initializer_list<uint8_t> bytes, int top) {
    int64_t value = 0;
    int shift = top;
    for (uint8_t b : bytes) {
        value |= int64_t(b) << shift;
        shift -= 8;
    }
    return value;
}

// ---- Screen ----------------------------------------------------------------------------

using screen_rules = rules<screen_struct>;

template <typename Field> auto card(Field control_card_struct::*member) {
    return [member](auto& s) -> auto& {
        return s.play_list->card.*member;
    };
}

auto brightness_mode() {
    return [](auto& s) -> auto& {
        return s.play_list->card.brightness.mode;
    };
}

// Four bytes of the brightness block, least significant first.
number_rule<screen_struct> brightness_slot(const char* name, int slot) {
    return screen_rules::packed(
        name, uint32,
        [slot](const screen_struct& s) {
            int64_t value = 0;
            for (int i = 3; i >= 0; --i)
                value = value << 8 | s.play_list->card.brightness.slots[slot * 4 + i];
            return value;
        },
        [slot](screen_struct& s, int64_t value, const value_store&) {
            for (int i = 0; i < 4; ++i)
                s.play_list->card.brightness.slots[4 * slot + i] = byte_at(value, 8 * i);
        });
}

// The switching times of one entry: on << 16 | off.
number_rule<screen_struct> switch_times(const char* name, int entry) {
    return screen_rules::packed(
        name, uint32,
        [entry](const screen_struct& s) {
            const switch_entry_struct& e = s.play_list->card.switches[entry];
            return int64_t(e.on_minutes) << 16 | e.off_minutes;
        },
        [entry](screen_struct& s, int64_t value, const value_store&) {
            switch_entry_struct& e = s.play_list->card.switches[entry];
            e.on_minutes = uint16_t(uint64_t(value) >> 16);
            e.off_minutes = uint16_t(value & 0xFFFF);
        });
}

// Timed switching on in the top byte (1 only when the card says exactly 1), then the three
// entries' markers.
number_rule<screen_struct> switch_global() {
    return screen_rules::packed(
        "Screen_Timer_Global", uint32,
        [](const screen_struct& s) {
            const control_card_struct& c = s.play_list->card;
            return packed_bytes(
                {uint8_t(c.switch_enabled == 1 ? 1 : 0), uint8_t(c.switches[0].marker & 0xFF),
                 uint8_t(c.switches[1].marker & 0xFF), uint8_t(c.switches[2].marker & 0xFF)},
                24);
        },
        [](screen_struct& s, int64_t value, const value_store&) {
            control_card_struct& c = s.play_list->card;
            c.switch_enabled = byte_at(value, 24) != 0 ? 1 : 0;
            for (int k = 0; k < 3; ++k)
                c.switches[k].marker = byte_at(value, 16 - 8 * k);
        });
}

// At most max_programs_per_screen, so that a file cannot make the editor hold programs
// without end.
number_rule<screen_struct> program_limit() {
    return screen_rules::packed(
        "Screen_P_Max", int32, [](const screen_struct& s) { return int64_t(s.max_programs); },
        [](screen_struct& s, int64_t value, const value_store& store) {
            if (!store.accepts(value, 1, INT32_MAX))
                return;
            if (value > max_programs_per_screen)
                store.refuse(project_messages::programLimitTaken(value, max_programs_per_screen));
            s.max_programs = int32_t(std::min<int64_t>(value, max_programs_per_screen));
        });
}

attribute_table<screen_struct> make_screen_table() {
    using R = screen_rules;
    using C = control_card_struct;
    return {{{
        R::text("Screen_Name", screen_name_length, card(&C::screen_name)),
        R::number("Screen_Width", int32, card(&C::width)).bounded(1, max_screen_side),
        R::number("Screen_Height", int32, card(&C::height)).bounded(1, max_screen_side),
        R::text("Screen_Control", edit_text_length, card(&C::controller_model)),
        R::text("Screen_Type", edit_text_length, card(&C::scan_name)),
        R::number("Screen_Mode", int32, card(&C::comm_mode)),
        R::text("Screen_IP", address_length, card(&C::controller_ip)),
        // The user's choice of a fixed controller address over a temporary one, so that it
        // survives a restart; files without it read as before, and older readers pass it over.
        R::number("Screen_Net_Mode", int32, card(&C::net_mode)).bounded(net_direct, net_fixed),
        R::number("Screen_dhcp", int32, card(&C::dhcp)),
        R::text("Screen_Stitic_IP", address_length, card(&C::static_ip)),
        R::text("Screen_Stitic_GW", address_length, card(&C::gateway)),
        R::text("Screen_Stitic_NM", address_length, card(&C::subnet_mask)),
        R::number("Screen_Stitic_Port", int32, card(&C::controller_port)),
        R::number("Screen_Server_Used", int32, card(&C::server_used)),
        R::number("Screen_Server_Mode", int32, card(&C::server_mode)),
        R::text("Screen_Server_IP", address_length, card(&C::server_ip)),
        // An older name of the server address, never written; read after the one above,
        // so that it wins when both stand.
        R::text_with("Screen_Server", address_length, nullptr,
                     [](screen_struct& s, const QString& value, const value_store&) {
                         s.play_list->card.server_ip = value;
                     }),
        R::text("Screen_Server_Domain", edit_text_length, card(&C::server_domain)),
        R::number("Screen_Server_Port", int32, card(&C::server_port)),
        R::text("Screen_Server_Name", edit_text_length, card(&C::server_user)),
        R::text("Screen_Server_Password", edit_text_length, card(&C::server_password)),
        R::number("Screen_Server_Beattim", int32, card(&C::heartbeat)),
        R::text("Screen_Com", edit_text_length, card(&C::com_port)),
        R::text("Screen_ComB", edit_text_length, card(&C::baud_rate)),
        R::number("Screen_Color", int8, card(&C::colour_mode)).bounded(0, colour_full),
        R::number("Screen_Oe", int8, card(&C::oe_polarity)),
        R::number("Screen_Da", int8, card(&C::data_polarity)),
        // A model may allow more regions than the canvas has boxes; the add operation holds
        // the canvas's limit, so only a limit below one is refused.
        R::number("Screen_W_Max", int32, &screen_struct::max_regions).bounded(1, INT32_MAX),
        program_limit(),
        R::number("Screen_B_Mode", int8, brightness_mode()),
        brightness_slot("Screen_B_1", 0),
        brightness_slot("Screen_B_2", 1),
        brightness_slot("Screen_B_3", 2),
        brightness_slot("Screen_B_4", 3),
        switch_global(),
        switch_times("Screen_Timer_1", 0),
        switch_times("Screen_Timer_2", 1),
        switch_times("Screen_Timer_3", 2),
        // The path being written; when read, replaced by the opened path once the read is
        // complete.
        R::text_with(
            "Prj_File", path_length,
            [](const screen_struct&, const write_context& context) {
                return std::optional<QString>(context.project_path);
            },
            [](screen_struct& s, const QString& value, const value_store&) {
                s.play_list->card.project_path = value;
            }),
    }}};
}

// ---- Program ---------------------------------------------------------------------------

using program_rules = rules<program_struct>;

template <typename Field> auto speech(Field tts_struct::*member) {
    return [member](auto& p) -> auto& {
        return p.tts.*member;
    };
}

// The border editor sets one movement and one speed for all four sides; the file keeps
// the first.
number_rule<program_struct> every_side(const char* name, uint8_t (program_struct::*sides)[4],
                                       int64_t absent) {
    return program_rules::packed(
               name, uint8, [sides](const program_struct& p) { return int64_t((p.*sides)[0]); },
               [sides](program_struct& p, int64_t value, const value_store&) {
                   std::fill(std::begin(p.*sides), std::end(p.*sides), uint8_t(value));
               })
        .when_absent(absent);
}

attribute_table<program_struct> make_program_table() {
    using R = program_rules;
    using P = program_struct;
    attribute_group<P> name{{R::fixed_text("Program_Name", &P::name).required()}};
    // A border read from the file is rebuilt from the pattern lists; the attributes it does
    // not give take the border editor's defaults.
    attribute_group<P> border{
        {
            R::number(program_border_switch, uint8, &P::frame).write_only(),
            // The rows come from the pattern list; modes without one keep these.
            R::number("Frame_Width", uint8, &P::frame_width).when_absent(0),
            R::text("Frame_Name", path_length, &P::frame_name).write_only(),
            R::number("Frame_Mode", uint8, &P::frame_mode).when_absent(1),
            R::palette("Frame_Color", uint8, &P::frame_color),
            R::number("Frame_Style", uint8, &P::frame_style).when_absent(1),
            every_side("Frame_Action", &P::frame_action, 1),
            every_side("Frame_Speed", &P::frame_speed, 7),
        },
        [](const P& p) { return p.frame != 0; },
        [](const project_attributes& a) {
            return a.optionalNumber(program_border_switch, int32) == 1;
        },
        [](P& p) {
            p.frame = 1;
            p.frame_color = 0;
        },
        [](P& p, const read_context& context) {
            rebuild_program_border(p, context.colour_mode, p.frame_width);
        },
    };
    attribute_group<P> play{{
        // A program read without these plays once by count; the editor's make plays always.
        R::number("Play_Mode", uint8, &P::play_mode).when_absent(play_times),
        R::number("Play_Counts", uint32, &P::play_counts).when_absent(1),
        R::number("Play_Time_Type", uint16, &P::time_type),
        R::date("Play_Start_Date", &P::start_date),
        R::date("Play_End_Date", &P::end_date),
        R::time("Play_Start_Time", &P::start_time),
        R::time("Play_End_Time", &P::end_time),
        R::number("Play_Week", uint16, &P::week),
        R::number("TTS_Enable", truth, speech(&tts_struct::enable)),
        R::text("TTS_Text", speech_text_length, speech(&tts_struct::text)),
        R::number("TTS_Play_Counts", int32, speech(&tts_struct::play_counts)),
        R::number("TTS_Restart", int8, speech(&tts_struct::restart)),
    }};
    return {name, border, play};
}

// ---- Region ----------------------------------------------------------------------------

using region_rules = rules<window_struct>;

attribute_table<window_struct> make_region_table() {
    using R = region_rules;
    using W = window_struct;
    attribute_group<W> head{{
        R::fixed_text("Panel_Name", &W::name).required(),
        R::number("Panel_Left", int32, &W::left).required().bounded(0, max_screen_side),
        R::number("Panel_Top", int32, &W::top).required().bounded(0, max_screen_side),
        R::number("Panel_Width", int32, &W::width).required().bounded(0, max_screen_side),
        R::number("Panel_Height", int32, &W::height).required().bounded(0, max_screen_side),
        // The letter of the kind, as its character code; read by panel_type().
        R::packed(
            panel_type_name, int8,
            [](const W& r) { return int64_t(region_kind_letter(r.kind).unicode()); }, nullptr),
    }};
    attribute_group<W> border{
        {
            R::number("Panel_Frame", uint8, &W::frame_width).bounded(0, max_border_rows),
            R::text("Panel_Frame_Name", path_length, &W::frame_name),
            R::number("Panel_Frame_Mode", uint8, &W::frame_mode),
            R::palette("Panel_Frame_Color", uint8, &W::frame_color),
            R::number("Panel_Frame_Style", uint8, &W::frame_style),
            R::number("Panel_Frame_Action", uint8, element(&W::frame_action, 0)),
            R::number("Panel_Frame_Speed", uint8, element(&W::frame_speed, 0)),
        },
        nullptr,
        nullptr,
        nullptr,
        [](W& r, const read_context& context) { rebuild_region_border(r, context.colour_mode); },
    };
    return {head, border};
}

// ---- Media items -----------------------------------------------------------------------

using item_rules = rules<file_item_struct>;

// The path, kept in the ANSI code page, where every character takes at least one byte; the
// reader adds the item with it (media_item_path()).
constexpr int media_path_length = file_name_capacity - 1;

attribute_rule<file_item_struct> media_path() {
    return item_rules::text_with(
        media_path_name, media_path_length,
        [](const file_item_struct& item, const write_context&) {
            return std::optional<QString>(ansi_text(item.file_name));
        },
        nullptr);
}

attribute_table<file_item_struct> make_image_text_item_table() {
    using R = item_rules;
    using F = file_item_struct;
    return {{{
        R::number("In_Action", int32, &F::in_action),
        R::number("In_Speed", int32, &F::in_speed),
        R::number("Stay", int32, &F::stay),
        media_path(),
        R::number("V_Align", int32, &F::v_align),
    }}};
}

attribute_table<file_item_struct> make_subtitle_item_table() {
    using R = item_rules;
    using F = file_item_struct;
    return {{{
        R::number("Algin", int32, &F::align).required(),
        R::number("V_Align", int32, &F::v_align),
        R::number("Rotate", int32, &F::rotate).required(),
        R::number("In_Action", int32, &F::in_action).required(),
        R::number("In_Speed", int32, &F::in_speed).required(),
        R::number("Stay", int32, &F::stay).required(),
        R::number("Enter_Stay", int32, &F::enter_stay),
        media_path(),
    }}};
}

// ---- Attribute elements by kind --------------------------------------------------------

using W = window_struct;
using kind_rules = std::vector<attribute_rule<W>>;

std::vector<attribute_rule<W>> font_and_template() {
    using R = region_rules;
    return {
        R::fixed_text("Font_Name", &W::font_name),
        R::number("Font_Size", uint8, &W::font_size),
        R::number("Font_Para", uint8, &W::font_para),
        R::fixed_text("Custom_Com", &W::template_text),
        R::fixed_text("Custom_Str", &W::glyph_list),
    };
}

// The seven attributes time, timer, sensor and multi-function regions begin with.  Only
// time regions read their Action back; the others keep their creation value.
kind_rules text_group(bool actionRead) {
    using R = region_rules;
    auto action = R::number("Action", uint8, &W::action);
    if (!actionRead)
        action.write_only();
    return joined<W>(
        {{action}, font_and_template(), {R::number("Show_Type", int8, &W::show_type)}});
}

attribute_rule<W> time_difference() {
    return region_rules::packed(
        "Diff", uint32,
        [](const W& r) {
            return packed_bytes({r.diff_sign, r.diff_hours, r.diff_minutes}, 24);
        },
        [](W& r, int64_t value, const value_store&) {
            r.diff_sign = byte_at(value, 24);
            r.diff_hours = byte_at(value, 16);
            r.diff_minutes = byte_at(value, 8);
        });
}

// Three show flags, styles or palette indexes under their three names.
kind_rules three_flags(const char* const (&names)[3], uint8_t (W::*member)[3]) {
    kind_rules all;
    for (int i = 0; i < 3; ++i)
        all.push_back(region_rules::number(names[i], int8, element(member, std::size_t(i))));
    return all;
}

attribute_table<W> make_time_table() {
    using R = region_rules;
    return {{joined<W>({
        text_group(true),
        three_flags({"Date_Show", "Week_Show", "Time_Show"}, &W::show_flags),
        three_flags({"Date_Style", "Week_Style", "Time_Style"}, &W::styles),
        {R::palette("Date_Color", int8, element(&W::colors, 0)),
         R::palette("Week_Color", int8, element(&W::colors, 1)),
         R::palette("Time_Color", int8, element(&W::colors, 2)), time_difference()},
    })}};
}

attribute_table<W> make_timer_table() {
    using R = region_rules;
    // The target as a date and a time text; written only when it makes a valid date (and,
    // for the time, a valid time too).  A text that does not parse leaves the target.
    const auto targetDate = R::text_with(
        "Target_Date", date_text_length,
        [](const W& r, const write_context&) -> std::optional<QString> {
            const QString date = target_date_text(r.target);
            return date.isEmpty() ? std::nullopt : std::optional<QString>(date);
        },
        [](W& r, const QString& value, const value_store&) { read_target_date(value, r.target); });
    const auto targetTime = R::text_with(
        "Target_Time", date_text_length,
        [](const W& r, const write_context&) -> std::optional<QString> {
            const QString time = target_time_text(r.target);
            if (target_date_text(r.target).isEmpty() || time.isEmpty())
                return std::nullopt;
            return time;
        },
        [](W& r, const QString& value, const value_store&) { read_target_time(value, r.target); });
    return {{joined<W>({
        text_group(false),
        {R::number("Show_Info", int8, element(&W::show_flags, 0)),
         R::palette("Text_Color", int8, element(&W::colors, 0)),
         R::palette("Time_Color", int8, element(&W::colors, 1)), targetDate, targetTime},
    })}};
}

// Two palette indexes in one number, each taken as a signed byte when written; read as an
// unsigned number whose bits 8..15 and 0..7 are the two indexes.
attribute_rule<W> colour_pair(const char* name, int first) {
    return region_rules::packed(
               name, int32,
               [first](const W& r) {
                   return int64_t(int8_t(r.colors[first])) * 256 + int8_t(r.colors[first + 1]);
               },
               [first](W& r, int64_t value, const value_store& store) {
                   store.palette(r.colors[first], byte_at(value, 8));
                   store.palette(r.colors[first + 1], byte_at(value, 0));
               })
        .read_as(uint32);
}

attribute_table<W> make_sensor_table() {
    return {{joined<W>({
        text_group(false),
        three_flags({"Show_Temp", "Show_Humi", "Show_Noise"}, &W::show_flags),
        {colour_pair("Temp_Color", 0), colour_pair("Humi_Color", 2), colour_pair("Noise_Color", 4)},
    })}};
}

attribute_table<W> make_multi_function_table() {
    // Unsigned bytes: the reader takes Show as an unsigned number, so a flag above 127
    // taken as signed would make a file that cannot be read back.
    const auto show = region_rules::packed(
        "Show", uint32,
        [](const W& r) {
            return packed_bytes({r.show_flags[0], r.show_flags[1], r.show_flags[2]}, 24);
        },
        [](W& r, int64_t value, const value_store&) {
            for (int i = 0; i < 3; ++i)
                r.show_flags[i] = byte_at(value, 24 - 8 * i);
        });
    return {{joined<W>({text_group(false), {show}})}};
}

// `count` dial bytes from entry `first` of `member` on, packed from bit `top` down; a
// missing attribute clears them.  Colours are palette indexes, refused one by one.
enum class dial_bytes_are { numbers, palette_indexes };

template <std::size_t N>
attribute_rule<W> dial_bytes(const char* name, uint8_t (W::*member)[N], int first, int count,
                             int top, dial_bytes_are kind) {
    return region_rules::packed(
               name, uint32,
               [=](const W& r) {
                   int64_t value = 0;
                   for (int i = 0; i < count; ++i)
                       value |= int64_t((r.*member)[first + i]) << (top - 8 * i);
                   return value;
               },
               [=](W& r, int64_t value, const value_store& store) {
                   for (int i = 0; i < count; ++i) {
                       uint8_t& field = (r.*member)[first + i];
                       const uint8_t byte = byte_at(value, top - 8 * i);
                       if (kind == dial_bytes_are::palette_indexes)
                           store.palette(field, byte);
                       else
                           field = byte;
                   }
               })
        .when_absent(0);
}

attribute_table<W> make_dial_table() {
    using R = region_rules;
    // The dial keeps its date format in styles[1] and its week format in styles[2].
    return {{joined<W>({
        {dial_bytes("C03", &W::dial_colors, 0, 4, 24, dial_bytes_are::palette_indexes),
         dial_bytes("C46", &W::dial_colors, 4, 3, 16, dial_bytes_are::palette_indexes),
         dial_bytes("MT03", &W::dial_mark_type, 0, 3, 16, dial_bytes_are::numbers),
         dial_bytes("MS03", &W::dial_mark_size, 0, 3, 16, dial_bytes_are::numbers),
         dial_bytes("LW03", &W::dial_hand_width, 0, 3, 16, dial_bytes_are::numbers)},
        font_and_template(),
        three_flags({"Text_Show", "Date_Show", "Week_Show"}, &W::show_flags),
        {R::number("Date_Style", int8, element(&W::styles, 1)),
         R::number("Week_Style", int8, element(&W::styles, 2)),
         R::palette("Text_Color", int8, element(&W::colors, 0)),
         R::palette("Date_Color", int8, element(&W::colors, 1)),
         R::palette("Week_Color", int8, element(&W::colors, 2)), time_difference()},
    })}};
}

attribute_table<W> make_dynamic_font_table() {
    using R = region_rules;
    return {{{
        R::number("Font_Size", uint8, &W::font_size),
        // Kind 6 keeps its alignment index in font_para.
        R::number("Align", uint8, &W::font_para),
        R::number("Win_Type", int8, &W::show_type),
        R::fixed_text("Win_NO", &W::template_text), // the region's number
        R::fixed_text("Def_Txt", &W::glyph_list),   // the default text
        R::number("Def_Action", uint8, &W::action),
        R::number("Def_Action_Speed", uint8, &W::speed),
        R::number("Def_Stay", uint16, &W::stay),
    }}};
}

attribute_table<W> make_festival_table() {
    using R = region_rules;
    return {{{
        R::number("Action", uint8, &W::festival_action),
        R::fixed_text("Font_Name", &W::festival_font_name),
        R::number("Font_Size", uint8, &W::festival_font_size),
        R::number("Font_Para", uint8, &W::festival_font_para).write_only(),
        R::palette("Font_Color", uint8, &W::festival_color),
        R::fixed_text("Text", &W::festival_list),
    }}};
}

attribute_table<W> make_dynamic_drawing_table() {
    return {{{region_rules::fixed_text("Win_NO", &W::template_text)}}};
}

} // namespace

const attribute_table<screen_struct>& screen_attributes() {
    static const attribute_table<screen_struct> table = make_screen_table();
    return table;
}

const attribute_table<program_struct>& program_attributes() {
    static const attribute_table<program_struct> table = make_program_table();
    return table;
}

const attribute_table<window_struct>& region_attributes() {
    static const attribute_table<window_struct> table = make_region_table();
    return table;
}

const attribute_table<file_item_struct>* media_item_attributes(int kind) {
    static const attribute_table<file_item_struct> imageText = make_image_text_item_table();
    static const attribute_table<file_item_struct> subtitle = make_subtitle_item_table();
    switch (kind) {
    case kind_image_text:
        return &imageText;
    case kind_subtitle:
        return &subtitle;
    default:
        return nullptr;
    }
}

const attribute_table<window_struct>* kind_attributes(int kind) {
    static const attribute_table<W> tables[region_kind_count] = {
        {},
        make_time_table(),
        {},
        make_dial_table(),
        make_timer_table(),
        make_sensor_table(),
        make_dynamic_font_table(),
        make_multi_function_table(),
        make_festival_table(),
        make_dynamic_drawing_table(),
    };
    if (kind < 0 || kind >= region_kind_count || tables[kind].empty())
        return nullptr;
    return &tables[kind];
}

int64_t panel_type(const project_attributes& a) {
    return a.number(panel_type_name, uint8);
}

std::optional<QString> media_item_path(const project_attributes& a, read_refusals& refusals) {
    QString path = a.text(media_path_name);
    if (path.size() <= media_path_length)
        return path;
    refusals.refuse(read_refusals::media_item,
                    project_messages::pathTooLong(path.size(), media_path_length));
    return std::nullopt;
}

} // namespace project_file
