#include "project/project_reader.h"

#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/packed_values.h"
#include "model/tables.h"
#include "platform/log_sink.h"
#include "platform/translation.h"
#include "project/attribute_breaks.h"
#include "project/border_rebuild.h"
#include "project/new_project.h"
#include "project/project_attributes.h"
#include "project/project_card_fields.h"
#include "project/project_load_observer.h"
#include "project/project_read_error.h"
#include "project/timer_target_text.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

using form = project_attributes::form;

const QString broken_file_message = QStringLiteral("文件已损坏无法识别的格式");
const QString wrong_version_message = QStringLiteral("无法识别的版本");

// The date a program gets when its file gives none: 2013-12-10.
constexpr uint32_t fallback_packed_date = 131927050;
// Panel_Type of a region kind nobody draws: skipped without a word.
constexpr int64_t silent_panel_type = 'F';
constexpr int max_palette_index = 6;
constexpr int max_colour_mode = 2;

void logRefused(const char* name, int64_t value) {
    log_prompt(
        log_colour::red,
        QStringLiteral("属性 %1 的值 %2 超出范围, 未采用").arg(QLatin1String(name)).arg(value));
}

bool inRange(const char* name, int64_t value, int64_t low, int64_t high) {
    if (value >= low && value <= high)
        return true;
    logRefused(name, value);
    return false;
}

template <std::size_t N>
void storeFixedText(const char* name, char16_t (&field)[N], const QString& value) {
    if (!set_fixed_text(field, value))
        log_prompt(log_colour::red,
                   QStringLiteral("属性 %1 的文字过长, 未采用").arg(QLatin1String(name)));
}

template <std::size_t N>
void readFixedText(const project_attributes& a, const char* name, char16_t (&field)[N]) {
    if (const std::optional<QString> value = a.optionalText(name))
        storeFixedText(name, field, *value);
}

void readString(const project_attributes& a, const char* name, QString& field) {
    if (std::optional<QString> value = a.optionalText(name))
        field = std::move(*value);
}

template <typename Field>
void readNumber(const project_attributes& a, const char* name, form valueForm, Field& field) {
    if (const std::optional<int64_t> value = a.optionalNumber(name, valueForm))
        field = Field(*value);
}

template <typename Field>
void readBounded(const project_attributes& a, const char* name, form valueForm, int64_t low,
                 int64_t high, Field& field) {
    const std::optional<int64_t> value = a.optionalNumber(name, valueForm);
    if (value && inRange(name, *value, low, high))
        field = Field(*value);
}

void storePaletteIndex(const char* name, int64_t value, uint8_t& field) {
    if (inRange(name, value, 0, max_palette_index))
        field = uint8_t(value);
}

void readPaletteIndex(const project_attributes& a, const char* name, form valueForm,
                      uint8_t& field) {
    readBounded(a, name, valueForm, 0, max_palette_index, field);
}

uint8_t byteOf(int64_t value, int shift) {
    return uint8_t((uint64_t(value) >> shift) & 0xFF);
}

// Palette indexes packed into bits 24.., 16.., 8.. and 0.. of one number, from `shift` down.
void readPackedPalette(const project_attributes& a, const char* name, int shift, uint8_t* fields,
                       int count) {
    const std::optional<int64_t> value = a.optionalNumber(name, form::uint32);
    for (int i = 0; i < count; ++i)
        storePaletteIndex(name, value ? byteOf(*value, shift - 8 * i) : 0, fields[i]);
}

void readPackedBytes(const project_attributes& a, const char* name, uint8_t (&fields)[3]) {
    const int64_t value = a.optionalNumber(name, form::uint32).value_or(0);
    for (int i = 0; i < 3; ++i)
        fields[i] = byteOf(value, 16 - 8 * i);
}

void readPackedDate(const project_attributes& a, const char* name, uint16_t (&date)[3]) {
    if (std::optional<uint32_t> packed = a.optionalPacked(name)) {
        if (*packed == 0)
            packed = fallback_packed_date;
        unpack_three(int32_t(*packed), date[0], date[1], date[2]);
    }
}

void readPackedTime(const project_attributes& a, const char* name, uint16_t (&time)[3]) {
    if (const std::optional<uint32_t> packed = a.optionalPacked(name))
        unpack_three(int32_t(*packed), time[0], time[1], time[2]);
}

void readTimeDifference(const project_attributes& a, window_struct& region) {
    if (const std::optional<int64_t> diff = a.optionalNumber("Diff", form::uint32)) {
        region.diff_sign = byteOf(*diff, 24);
        region.diff_hours = byteOf(*diff, 16);
        region.diff_minutes = byteOf(*diff, 8);
    }
}

// Font, template and line mode, read by time, timer, sensor and multi-function regions.
void readTextGroup(const project_attributes& a, window_struct& region) {
    readNumber(a, "Font_Size", form::uint8, region.font_size);
    readNumber(a, "Font_Para", form::uint8, region.font_para);
    readFixedText(a, "Font_Name", region.font_name);
    readFixedText(a, "Custom_Com", region.template_text);
    readFixedText(a, "Custom_Str", region.glyph_list);
}

void readShowFlag(const project_attributes& a, const char* name, uint8_t& flag) {
    readNumber(a, name, form::int8, flag);
}

void readTimeAttributes(const project_attributes& a, window_struct& region) {
    readNumber(a, "Action", form::uint8, region.action);
    readTextGroup(a, region);
    readNumber(a, "Show_Type", form::int8, region.show_type);
    readShowFlag(a, "Date_Show", region.show_flags[0]);
    readShowFlag(a, "Week_Show", region.show_flags[1]);
    readShowFlag(a, "Time_Show", region.show_flags[2]);
    readNumber(a, "Date_Style", form::int8, region.styles[0]);
    readNumber(a, "Week_Style", form::int8, region.styles[1]);
    readNumber(a, "Time_Style", form::int8, region.styles[2]);
    readPaletteIndex(a, "Date_Color", form::int8, region.colors[0]);
    readPaletteIndex(a, "Week_Color", form::int8, region.colors[1]);
    readPaletteIndex(a, "Time_Color", form::int8, region.colors[2]);
    readTimeDifference(a, region);
}

void readTimerAttributes(const project_attributes& a, window_struct& region) {
    readTextGroup(a, region);
    readNumber(a, "Show_Type", form::int8, region.show_type);
    readShowFlag(a, "Show_Info", region.show_flags[0]);
    readPaletteIndex(a, "Text_Color", form::int8, region.colors[0]);
    readPaletteIndex(a, "Time_Color", form::int8, region.colors[1]);
    // A target that does not parse leaves the target as it is.
    if (const std::optional<QString> date = a.optionalText("Target_Date"))
        read_target_date(*date, region.target);
    if (const std::optional<QString> time = a.optionalText("Target_Time"))
        read_target_time(*time, region.target);
}

void readSensorAttributes(const project_attributes& a, window_struct& region) {
    readTextGroup(a, region);
    readNumber(a, "Show_Type", form::int8, region.show_type);
    readShowFlag(a, "Show_Temp", region.show_flags[0]);
    readShowFlag(a, "Show_Humi", region.show_flags[1]);
    readShowFlag(a, "Show_Noise", region.show_flags[2]);
    const char* const pairs[3] = {"Temp_Color", "Humi_Color", "Noise_Color"};
    for (int i = 0; i < 3; ++i) {
        if (a.has(pairs[i]))
            readPackedPalette(a, pairs[i], 8, &region.colors[2 * i], 2);
    }
}

void readMultiFunctionAttributes(const project_attributes& a, window_struct& region) {
    readTextGroup(a, region);
    readNumber(a, "Show_Type", form::int8, region.show_type);
    if (const std::optional<int64_t> show = a.optionalNumber("Show", form::uint32)) {
        for (int i = 0; i < 3; ++i)
            region.show_flags[i] = byteOf(*show, 24 - 8 * i);
    }
}

void readDialAttributes(const project_attributes& a, window_struct& region) {
    // The packed dial values are the only ones whose absence clears the fields.
    readPackedPalette(a, "C03", 24, &region.dial_colors[0], 4);
    readPackedPalette(a, "C46", 16, &region.dial_colors[4], 3);
    readPackedBytes(a, "MT03", region.dial_mark_type);
    readPackedBytes(a, "MS03", region.dial_mark_size);
    readPackedBytes(a, "LW03", region.dial_hand_width);
    readTextGroup(a, region);
    readShowFlag(a, "Text_Show", region.show_flags[0]);
    readShowFlag(a, "Date_Show", region.show_flags[1]);
    readShowFlag(a, "Week_Show", region.show_flags[2]);
    readNumber(a, "Date_Style", form::int8, region.styles[1]);
    readNumber(a, "Week_Style", form::int8, region.styles[2]);
    readPaletteIndex(a, "Text_Color", form::int8, region.colors[0]);
    readPaletteIndex(a, "Date_Color", form::int8, region.colors[1]);
    readPaletteIndex(a, "Week_Color", form::int8, region.colors[2]);
    readTimeDifference(a, region);
}

void readFestivalAttributes(const project_attributes& a, window_struct& region) {
    readNumber(a, "Action", form::uint8, region.festival_action);
    readFixedText(a, "Font_Name", region.festival_font_name);
    readNumber(a, "Font_Size", form::uint8, region.festival_font_size);
    readPaletteIndex(a, "Font_Color", form::uint8, region.festival_color);
    readFixedText(a, "Text", region.festival_list);
}

void readDynamicFontAttributes(const project_attributes& a, window_struct& region) {
    readNumber(a, "Font_Size", form::uint8, region.font_size);
    readNumber(a, "Win_Type", form::int8, region.show_type);
    readNumber(a, "Align", form::uint8, region.font_para);
    readNumber(a, "Def_Action", form::uint8, region.action);
    readNumber(a, "Def_Action_Speed", form::uint8, region.speed);
    readNumber(a, "Def_Stay", form::uint16, region.stay);
    readFixedText(a, "Win_NO", region.template_text);
    readFixedText(a, "Def_Txt", region.glyph_list);
}

void readDynamicDrawingAttributes(const project_attributes& a, window_struct& region) {
    readFixedText(a, "Win_NO", region.template_text);
}

void readKindAttributes(const project_attributes& a, window_struct& region) {
    switch (region.kind) {
    case kind_time:
        return readTimeAttributes(a, region);
    case kind_dial:
        return readDialAttributes(a, region);
    case kind_timer:
        return readTimerAttributes(a, region);
    case kind_sensor:
        return readSensorAttributes(a, region);
    case kind_dynamic_font:
        return readDynamicFontAttributes(a, region);
    case kind_multi_function:
        return readMultiFunctionAttributes(a, region);
    case kind_festival:
        return readFestivalAttributes(a, region);
    case kind_dynamic_draw:
        return readDynamicDrawingAttributes(a, region);
    default:
        return;
    }
}

// The region kind whose letter code a Panel_Type holds, or -1.
int kindOfPanelType(int64_t code) {
    for (int kind = 0; kind < region_kind_count; ++kind) {
        if (region_kind_letter(kind).unicode() == code)
            return kind;
    }
    return -1;
}

bool holdsMediaItems(int kind) {
    return kind == kind_image_text || kind == kind_subtitle;
}

// The program limit, at most max_programs_per_screen so that a file cannot make the
// editor hold programs without end.
void readProgramLimit(const project_attributes& a, screen_struct& screen) {
    const std::optional<int64_t> limit = a.optionalNumber("Screen_P_Max", form::int32);
    if (!limit || !inRange("Screen_P_Max", *limit, 1, INT32_MAX))
        return;
    if (*limit > max_programs_per_screen)
        log_prompt(log_colour::red, QStringLiteral("属性 Screen_P_Max 的值 %1 超出范围, 改为 %2")
                                        .arg(*limit)
                                        .arg(max_programs_per_screen));
    screen.max_programs = int32_t(std::min<int64_t>(*limit, max_programs_per_screen));
}

void readScreenAttributes(const project_attributes& a, screen_struct& screen) {
    control_card_struct& card = screen.play_list->card;
    readString(a, "Screen_Name", card.screen_name);
    readBounded(a, "Screen_Width", form::int32, 1, max_screen_side, card.width);
    readBounded(a, "Screen_Height", form::int32, 1, max_screen_side, card.height);
    readString(a, "Screen_Control", card.controller_model);
    readNumber(a, "Screen_Mode", form::int32, card.comm_mode);
    readString(a, "Screen_IP", card.controller_ip);
    readNumber(a, "Screen_dhcp", form::int32, card.dhcp);
    readString(a, "Screen_Stitic_IP", card.static_ip);
    readString(a, "Screen_Stitic_GW", card.gateway);
    readString(a, "Screen_Stitic_NM", card.subnet_mask);
    readNumber(a, "Screen_Stitic_Port", form::int32, card.controller_port);
    readNumber(a, "Screen_Server_Used", form::int32, card.server_used);
    readNumber(a, "Screen_Server_Mode", form::int32, card.server_mode);
    readString(a, "Screen_Server_IP", card.server_ip);
    readString(a, "Screen_Server_Domain", card.server_domain);
    readNumber(a, "Screen_Server_Port", form::int32, card.server_port);
    readString(a, "Screen_Server_Name", card.server_user);
    readString(a, "Screen_Server_Password", card.server_password);
    readNumber(a, "Screen_Server_Beattim", form::int32, card.heartbeat);
    // An older name of the server address; when both stand, this one wins.
    readString(a, "Screen_Server", card.server_ip);
    readString(a, "Screen_Type", card.scan_name);
    readString(a, "Screen_Com", card.com_port);
    readString(a, "Screen_ComB", card.baud_rate);
    readBounded(a, "Screen_Color", form::int8, 0, max_colour_mode, card.colour_mode);
    readNumber(a, "Screen_Oe", form::int8, card.oe_polarity);
    readNumber(a, "Screen_Da", form::int8, card.data_polarity);
    // A model may allow more regions than the canvas has boxes; the add operation holds
    // the canvas's limit, so only a limit below one is refused.
    readBounded(a, "Screen_W_Max", form::int32, 1, INT32_MAX, screen.max_regions);
    readProgramLimit(a, screen);
    readString(a, "Prj_File", card.project_path);
    readNumber(a, "Screen_B_Mode", form::int8, card.brightness.mode);
    const char* const slots[4] = {"Screen_B_1", "Screen_B_2", "Screen_B_3", "Screen_B_4"};
    for (int k = 0; k < 4; ++k) {
        if (const std::optional<int64_t> slot = a.optionalNumber(slots[k], form::uint32)) {
            for (int i = 0; i < 4; ++i)
                card.brightness.slots[4 * k + i] = byteOf(*slot, 8 * i);
        }
    }
    if (const std::optional<int64_t> global =
            a.optionalNumber("Screen_Timer_Global", form::uint32)) {
        card.switch_enabled = byteOf(*global, 24) != 0 ? 1 : 0;
        for (int k = 0; k < 3; ++k)
            card.switches[k].marker = byteOf(*global, 16 - 8 * k);
    }
    const char* const timers[3] = {"Screen_Timer_1", "Screen_Timer_2", "Screen_Timer_3"};
    for (int k = 0; k < 3; ++k) {
        if (const std::optional<int64_t> times = a.optionalNumber(timers[k], form::uint32)) {
            card.switches[k].on_minutes = uint16_t(*times >> 16);
            card.switches[k].off_minutes = uint16_t(*times & 0xFFFF);
        }
    }
}

void readProgramBorder(const project_attributes& a, program_struct& program, uint8_t colourMode) {
    program.frame = 1;
    program.frame_mode = uint8_t(a.optionalNumber("Frame_Mode", form::uint8).value_or(1));
    program.frame_color = 0;
    readPaletteIndex(a, "Frame_Color", form::uint8, program.frame_color);
    program.frame_style = uint8_t(a.optionalNumber("Frame_Style", form::uint8).value_or(1));
    const uint8_t speed = uint8_t(a.optionalNumber("Frame_Speed", form::uint8).value_or(7));
    const uint8_t action = uint8_t(a.optionalNumber("Frame_Action", form::uint8).value_or(1));
    std::fill(std::begin(program.frame_speed), std::end(program.frame_speed), speed);
    std::fill(std::begin(program.frame_action), std::end(program.frame_action), action);
    const uint8_t storedWidth = uint8_t(a.optionalNumber("Frame_Width", form::uint8).value_or(0));
    rebuild_program_border(program, colourMode, storedWidth);
}

void readProgramAttributes(const project_attributes& a, program_struct& program,
                           uint8_t colourMode) {
    storeFixedText("Program_Name", program.name, a.text("Program_Name"));
    program.play_mode = uint8_t(a.optionalNumber("Play_Mode", form::uint8).value_or(1));
    program.play_counts = int32_t(a.optionalNumber("Play_Counts", form::uint32).value_or(1));
    readNumber(a, "Play_Time_Type", form::uint16, program.time_type);
    readPackedDate(a, "Play_Start_Date", program.start_date);
    readPackedDate(a, "Play_End_Date", program.end_date);
    readPackedTime(a, "Play_Start_Time", program.start_time);
    readPackedTime(a, "Play_End_Time", program.end_time);
    readNumber(a, "Play_Week", form::uint16, program.week);
    if (const std::optional<bool> enable = a.optionalTruth("TTS_Enable"))
        program.tts.enable = *enable ? 1 : 0;
    readString(a, "TTS_Text", program.tts.text);
    readNumber(a, "TTS_Play_Counts", form::int32, program.tts.play_counts);
    readNumber(a, "TTS_Restart", form::int8, program.tts.restart);
    if (a.optionalNumber("Frame", form::int32) == 1)
        readProgramBorder(a, program, colourMode);
}

void readRegionGeometry(const project_attributes& a, window_struct& region) {
    storeFixedText("Panel_Name", region.name, a.text("Panel_Name"));
    const char* const names[4] = {"Panel_Left", "Panel_Top", "Panel_Height", "Panel_Width"};
    int32_t* const fields[4] = {&region.left, &region.top, &region.height, &region.width};
    for (int i = 0; i < 4; ++i) {
        const int64_t value = a.number(names[i], form::int32);
        if (inRange(names[i], value, 0, max_screen_side))
            *fields[i] = int32_t(value);
    }
}

void readRegionBorder(const project_attributes& a, window_struct& region, uint8_t colourMode) {
    readBounded(a, "Panel_Frame", form::uint8, 0, max_border_rows, region.frame_width);
    readString(a, "Panel_Frame_Name", region.frame_name);
    readNumber(a, "Panel_Frame_Mode", form::uint8, region.frame_mode);
    readPaletteIndex(a, "Panel_Frame_Color", form::uint8, region.frame_color);
    readNumber(a, "Panel_Frame_Style", form::uint8, region.frame_style);
    readNumber(a, "Panel_Frame_Action", form::uint8, region.frame_action[0]);
    readNumber(a, "Panel_Frame_Speed", form::uint8, region.frame_speed[0]);
    rebuild_region_border(region, colourMode);
}

void readImageTextItem(const project_attributes& a, file_item_struct& item) {
    readNumber(a, "In_Action", form::int32, item.in_action);
    readNumber(a, "In_Speed", form::int32, item.in_speed);
    readNumber(a, "Stay", form::int32, item.stay);
    readNumber(a, "V_Align", form::int32, item.v_align);
}

void readSubtitleItem(const project_attributes& a, file_item_struct& item) {
    item.in_action = int32_t(a.number("In_Action", form::int32));
    item.in_speed = int32_t(a.number("In_Speed", form::int32));
    item.stay = int32_t(a.number("Stay", form::int32));
    item.align = int32_t(a.number("Algin", form::int32));
    item.rotate = int32_t(a.number("Rotate", form::int32));
    readNumber(a, "Enter_Stay", form::int32, item.enter_stay);
    readNumber(a, "V_Align", form::int32, item.v_align);
}

// Walks the root's children: screens, their programs, regions and media items.  Elements
// are taken by position, never by name; comments and other non-elements are passed over.
class project_walk {
public:
    project_walk(QXmlStreamReader& xml, screen_struct& screen, project_load_observer* observer)
        : m_xml(xml), m_screen(screen), m_observer(observer) {}

    // True when programs, regions or items were left out at the model's limits.
    bool readRootChildren() {
        while (m_xml.readNextStartElement()) {
            readScreenAttributes(attributes(), m_screen);
            while (m_xml.readNextStartElement())
                readProgram();
        }
        return m_dropped;
    }

private:
    project_attributes attributes() const { return project_attributes(m_xml.attributes()); }
    uint8_t colourMode() const { return m_screen.play_list->card.colour_mode; }
    program_struct& currentProgram() const { return *m_screen.play_list->current_program; }

    void readProgram() {
        const project_attributes a = attributes();
        // A program past the screen's limit is left out with everything in it; the add has
        // said so in the log.
        if (!add_program(&m_screen)) {
            m_dropped = true;
            m_xml.skipCurrentElement();
            return;
        }
        program_struct& program = currentProgram();
        readProgramAttributes(a, program, colourMode());
        if (m_observer)
            m_observer->programAdded(program);
        while (m_xml.readNextStartElement())
            readRegion(program);
    }

    bool addRegion(program_struct& program, int64_t panelType) {
        const int kind = kindOfPanelType(panelType);
        if (kind < 0) {
            if (panelType != silent_panel_type)
                log_prompt(log_colour::blue, QStringLiteral("unknow"));
            return false;
        }
        if (program.window_count >= region_limit(&m_screen)) {
            log_prompt(log_colour::red,
                       translation::text(QStringLiteral("Message"), QStringLiteral("MaxmumRegion"),
                                         QStringLiteral("Number of region has reached its maxmum!"),
                                         QStringLiteral("窗口数量已满!")));
            m_dropped = true;
            return false;
        }
        if (!add_region(&m_screen, kind)) {
            m_dropped = true;
            return false;
        }
        if (m_observer && !m_observer->regionAdded(*program.current_window)) {
            delete_region(&m_screen);
            m_dropped = true;
            return false;
        }
        return true;
    }

    void readRegion(program_struct& program) {
        const project_attributes a = attributes();
        if (!addRegion(program, a.number("Panel_Type", form::uint8))) {
            m_xml.skipCurrentElement();
            return;
        }
        window_struct& region = *program.current_window;
        readRegionGeometry(a, region);
        if (holdsMediaItems(region.kind)) {
            while (m_xml.readNextStartElement())
                readMediaItem(region);
        } else {
            readContentElement(region);
        }
        readRegionBorder(a, region, colourMode());
    }

    void readContentElement(window_struct& region) {
        if (!m_xml.readNextStartElement()) {
            if (m_xml.hasError())
                return;
            throw project_read_error(
                QStringLiteral("区域 %1 缺少属性元素").arg(fixed_text(region.name)));
        }
        readKindAttributes(attributes(), region);
        m_xml.skipCurrentElement();
        while (m_xml.readNextStartElement())
            m_xml.skipCurrentElement();
    }

    void readMediaItem(window_struct& region) {
        const project_attributes a = attributes();
        m_xml.skipCurrentElement();
        // A refused item (the region is full, the path too long) has been reported by the
        // add; the next one is tried.
        if (!add_media_file(&m_screen, a.text("Name"))) {
            m_dropped = true;
            return;
        }
        if (region.kind == kind_subtitle)
            readSubtitleItem(a, *region.current_file);
        else
            readImageTextItem(a, *region.current_file);
        if (m_observer)
            m_observer->mediaItemRead(region);
    }

    QXmlStreamReader& m_xml;
    screen_struct& m_screen;
    project_load_observer* m_observer;
    bool m_dropped = false;
};

// Advances to the root element; false when the document has none.
bool findRoot(QXmlStreamReader& xml) {
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

void readToEnd(QXmlStreamReader& xml) {
    while (!xml.atEnd())
        xml.readNext();
}

// The screen's settings as they were before a read, put back when the read fails.
struct screen_settings {
    control_card_struct card;
    int32_t max_programs;
    int32_t max_regions;

    static screen_settings of(const screen_struct& screen) {
        return {screen.play_list->card, screen.max_programs, screen.max_regions};
    }
    void restore(screen_struct& screen) const {
        screen.play_list->card = card;
        screen.max_programs = max_programs;
        screen.max_regions = max_regions;
    }
};

project_load_result fail(project_load_status status, const QString& message) {
    if (!message.isEmpty())
        show_message(message);
    return {status, message};
}

project_load_result readDocument(QXmlStreamReader& xml, screen_struct& screen,
                                 project_load_observer* observer) {
    if (!findRoot(xml))
        return fail(project_load_status::unreadable, broken_file_message);
    if (xml.name() != QLatin1String("Media")) {
        readToEnd(xml);
        if (xml.hasError())
            return fail(project_load_status::unreadable, broken_file_message);
        return {project_load_status::not_a_project, QString()};
    }
    if (xml.attributes().value(QLatin1String("Version")) != QLatin1String("1.0.0"))
        return fail(project_load_status::wrong_version, wrong_version_message);
    bool dropped = false;
    try {
        dropped = load_screens_from_xml(xml, screen, observer);
        readToEnd(xml);
    } catch (const project_read_error& error) {
        if (!xml.hasError())
            return fail(project_load_status::bad_content, error.text());
    }
    if (xml.hasError())
        return fail(project_load_status::unreadable, broken_file_message);
    return {project_load_status::loaded, QString(), dropped};
}

} // namespace

bool load_screens_from_xml(QXmlStreamReader& xml, screen_struct& screen,
                           project_load_observer* observer) {
    return project_walk(xml, screen, observer).readRootChildren();
}

project_load_result open_project_bytes(const QByteArray& bytes, const QString& path,
                                       project_load_observer* observer) {
    ensure_media_root();
    screen_struct* screen = media_root->current_screen;
    clear_project(screen);
    if (observer)
        observer->documentCleared();

    const screen_settings before = screen_settings::of(*screen);
    const QByteArray escaped = keep_attribute_breaks(bytes);
    QXmlStreamReader xml(escaped);
    project_load_result result = readDocument(xml, *screen, observer);
    if (result.status == project_load_status::loaded) {
        derive_card_fields(screen->play_list->card);
        // A project cut down to the limits must never be saved over the file it came from.
        screen->play_list->card.project_path = result.dropped ? QString() : path;
        if (result.dropped)
            log_prompt(
                log_colour::red,
                QStringLiteral("节目文件 %1 未完整读入: 超出数量限制的节目、区域或文件已略去, "
                               "关闭时不会保存到该文件")
                    .arg(path));
    } else {
        // Nothing of a failed read stays, so closing cannot save over the file.
        before.restore(*screen);
        clear_project(screen);
        if (observer)
            observer->documentCleared();
    }
    if (observer)
        observer->finished(result);
    return result;
}

project_load_result OpenProjectFile(const QString& path, project_load_observer* observer) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ensure_media_root();
        clear_project(media_root->current_screen);
        if (observer)
            observer->documentCleared();
        const project_load_result result =
            fail(project_load_status::unreadable, broken_file_message);
        if (observer)
            observer->finished(result);
        return result;
    }
    return open_project_bytes(file.readAll(), path, observer);
}
