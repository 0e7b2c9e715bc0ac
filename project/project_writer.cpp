#include "project/project_writer.h"

#include "platform/local_time_text.h"

#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/packed_values.h"
#include "model/tables.h"
#include "platform/clock.h"
#include "project/system_description.h"
#include "project/timer_target_text.h"

#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// The value forms of the file: each field is written as the number its form reads it as.
void putText(QXmlStreamWriter& xml, const char* name, const QString& value) {
    xml.writeAttribute(QLatin1String(name), value);
}
void putNumber(QXmlStreamWriter& xml, const char* name, qint64 value) {
    xml.writeAttribute(QLatin1String(name), QString::number(value));
}
void putInt8(QXmlStreamWriter& xml, const char* name, uint8_t value) {
    putNumber(xml, name, int8_t(value));
}
void putUint8(QXmlStreamWriter& xml, const char* name, uint8_t value) {
    putNumber(xml, name, value);
}
void putUint32(QXmlStreamWriter& xml, const char* name, uint32_t value) {
    putNumber(xml, name, value);
}
void putBool(QXmlStreamWriter& xml, const char* name, bool value) {
    putText(xml, name, value ? QStringLiteral("true") : QStringLiteral("false"));
}
void putDate(QXmlStreamWriter& xml, const char* name, const uint16_t (&date)[3]) {
    putUint32(xml, name, uint32_t(pack_three(date[0], date[1], date[2])));
}
void putTime(QXmlStreamWriter& xml, const char* name, const uint16_t (&time)[3]) {
    putUint32(xml, name,
              uint32_t(pack_three(uint16_t(time[0] % 24), uint16_t(time[1] % 60),
                                  uint16_t(time[2] % 60))));
}

// Four bytes of the brightness block, least significant first.
uint32_t brightnessSlot(const brightness_struct& brightness, int slot) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | brightness.slots[slot * 4 + i];
    return value;
}

uint32_t switchGlobal(const control_card_struct& card) {
    const uint32_t enabled = card.switch_enabled == 1 ? 1 : 0;
    return enabled << 24 | uint32_t(card.switches[0].marker & 0xFF) << 16 |
           uint32_t(card.switches[1].marker & 0xFF) << 8 | uint32_t(card.switches[2].marker & 0xFF);
}

uint32_t switchTimes(const switch_entry_struct& entry) {
    return uint32_t(entry.on_minutes) << 16 | entry.off_minutes;
}

uint32_t packBytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d = 0) {
    return uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(c) << 8 | d;
}

// Two palette indexes in one number, each taken as a signed byte.
qint64 colourPair(uint8_t high, uint8_t low) {
    return qint64(int8_t(high)) * 256 + int8_t(low);
}

uint32_t timeDifference(const window_struct& region) {
    return packBytes(region.diff_sign, region.diff_hours, region.diff_minutes);
}

void writeScreen(QXmlStreamWriter& xml, const screen_struct& screen, const QString& path) {
    const control_card_struct& card = screen.play_list->card;
    putText(xml, "Screen_Name", card.screen_name);
    putNumber(xml, "Screen_Width", card.width);
    putNumber(xml, "Screen_Height", card.height);
    putText(xml, "Screen_Control", card.controller_model);
    putText(xml, "Screen_Type", card.scan_name);
    putNumber(xml, "Screen_Mode", card.comm_mode);
    putText(xml, "Screen_IP", card.controller_ip);
    putNumber(xml, "Screen_dhcp", card.dhcp);
    putText(xml, "Screen_Stitic_IP", card.static_ip);
    putText(xml, "Screen_Stitic_GW", card.gateway);
    putText(xml, "Screen_Stitic_NM", card.subnet_mask);
    putNumber(xml, "Screen_Stitic_Port", card.controller_port);
    putNumber(xml, "Screen_Server_Used", card.server_used);
    putNumber(xml, "Screen_Server_Mode", card.server_mode);
    putText(xml, "Screen_Server_IP", card.server_ip);
    putText(xml, "Screen_Server_Domain", card.server_domain);
    putNumber(xml, "Screen_Server_Port", card.server_port);
    putText(xml, "Screen_Server_Name", card.server_user);
    putText(xml, "Screen_Server_Password", card.server_password);
    putNumber(xml, "Screen_Server_Beattim", card.heartbeat);
    putText(xml, "Screen_Com", card.com_port);
    putText(xml, "Screen_ComB", card.baud_rate);
    putInt8(xml, "Screen_Color", card.colour_mode);
    putInt8(xml, "Screen_Oe", card.oe_polarity);
    putInt8(xml, "Screen_Da", card.data_polarity);
    putNumber(xml, "Screen_W_Max", screen.max_regions);
    putNumber(xml, "Screen_P_Max", screen.max_programs);
    putInt8(xml, "Screen_B_Mode", card.brightness.mode);
    putUint32(xml, "Screen_B_1", brightnessSlot(card.brightness, 0));
    putUint32(xml, "Screen_B_2", brightnessSlot(card.brightness, 1));
    putUint32(xml, "Screen_B_3", brightnessSlot(card.brightness, 2));
    putUint32(xml, "Screen_B_4", brightnessSlot(card.brightness, 3));
    putUint32(xml, "Screen_Timer_Global", switchGlobal(card));
    putUint32(xml, "Screen_Timer_1", switchTimes(card.switches[0]));
    putUint32(xml, "Screen_Timer_2", switchTimes(card.switches[1]));
    putUint32(xml, "Screen_Timer_3", switchTimes(card.switches[2]));
    putText(xml, "Prj_File", path);
}

void writeProgramBorder(QXmlStreamWriter& xml, const program_struct& program) {
    putUint8(xml, "Frame", program.frame);
    putUint8(xml, "Frame_Width", program.frame_width);
    putText(xml, "Frame_Name", program.frame_name);
    putUint8(xml, "Frame_Mode", program.frame_mode);
    putUint8(xml, "Frame_Color", program.frame_color);
    putUint8(xml, "Frame_Style", program.frame_style);
    putUint8(xml, "Frame_Action", program.frame_action[0]);
    putUint8(xml, "Frame_Speed", program.frame_speed[0]);
}

void writeProgramAttributes(QXmlStreamWriter& xml, const program_struct& program) {
    putText(xml, "Program_Name", fixed_text(program.name));
    if (program.frame != 0)
        writeProgramBorder(xml, program);
    putUint8(xml, "Play_Mode", program.play_mode);
    putUint32(xml, "Play_Counts", uint32_t(program.play_counts));
    putNumber(xml, "Play_Time_Type", program.time_type);
    putDate(xml, "Play_Start_Date", program.start_date);
    putDate(xml, "Play_End_Date", program.end_date);
    putTime(xml, "Play_Start_Time", program.start_time);
    putTime(xml, "Play_End_Time", program.end_time);
    putNumber(xml, "Play_Week", program.week);
    putBool(xml, "TTS_Enable", program.tts.enable != 0);
    putText(xml, "TTS_Text", program.tts.text);
    putNumber(xml, "TTS_Play_Counts", program.tts.play_counts);
    putInt8(xml, "TTS_Restart", program.tts.restart);
}

void writeRegionBorder(QXmlStreamWriter& xml, const window_struct& region) {
    putUint8(xml, "Panel_Frame", region.frame_width);
    putText(xml, "Panel_Frame_Name", region.frame_name);
    putUint8(xml, "Panel_Frame_Mode", region.frame_mode);
    putUint8(xml, "Panel_Frame_Color", region.frame_color);
    putUint8(xml, "Panel_Frame_Style", region.frame_style);
    putUint8(xml, "Panel_Frame_Action", region.frame_action[0]);
    putUint8(xml, "Panel_Frame_Speed", region.frame_speed[0]);
}

using kind_writer = void (*)(const window_struct&, QXmlStreamWriter&);

kind_writer writerForKind(int kind) {
    static const kind_writer writers[region_kind_count] = {
        write_image_text_xml,     write_time_xml,           write_subtitle_xml,
        write_dial_xml,           write_timer_xml,          write_sensor_xml,
        write_dynamic_font_xml,   write_multi_function_xml, write_festival_xml,
        write_dynamic_drawing_xml};
    return kind >= 0 && kind < region_kind_count ? writers[kind] : nullptr;
}

void writeRegion(QXmlStreamWriter& xml, const window_struct& region) {
    xml.writeStartElement(QStringLiteral("Panel"));
    putText(xml, "Panel_Name", fixed_text(region.name));
    putNumber(xml, "Panel_Left", region.left);
    putNumber(xml, "Panel_Top", region.top);
    putNumber(xml, "Panel_Width", region.width);
    putNumber(xml, "Panel_Height", region.height);
    putInt8(xml, "Panel_Type", uint8_t(region_kind_letter(region.kind).unicode()));
    // Attributes precede children in XML, so the border follows the type here and the
    // kind's children come after it.
    writeRegionBorder(xml, region);
    if (kind_writer writer = writerForKind(region.kind))
        writer(region, xml);
    xml.writeEndElement();
}

void writeProgram(QXmlStreamWriter& xml, const program_struct& program) {
    xml.writeStartElement(QStringLiteral("Program"));
    writeProgramAttributes(xml, program);
    const window_struct* region = program.first_window;
    for (int i = 0; i < program.window_count && region; ++i, region = region->next)
        writeRegion(xml, *region);
    xml.writeEndElement();
}

void writeFontAndTemplate(QXmlStreamWriter& xml, const window_struct& region) {
    putText(xml, "Font_Name", fixed_text(region.font_name));
    putUint8(xml, "Font_Size", region.font_size);
    putUint8(xml, "Font_Para", region.font_para);
    putText(xml, "Custom_Com", fixed_text(region.template_text));
    putText(xml, "Custom_Str", fixed_text(region.glyph_list));
}

// The seven attributes that time, timer, sensor and multi-function regions begin with.
void writeTextGroup(QXmlStreamWriter& xml, const window_struct& region) {
    putUint8(xml, "Action", region.action);
    writeFontAndTemplate(xml, region);
    putInt8(xml, "Show_Type", region.show_type);
}

template <typename Write> void writeAttributeElement(QXmlStreamWriter& xml, Write write) {
    xml.writeStartElement(QStringLiteral("Attribute"));
    write();
    xml.writeEndElement();
}

void writeMediaItems(const window_struct& region, QXmlStreamWriter& xml,
                     void (*writeItem)(const file_item_struct&, QXmlStreamWriter&)) {
    const file_item_struct* item = region.first_file;
    for (int i = 0; i < region.file_count && item; ++i, item = item->next) {
        xml.writeStartElement(QStringLiteral("File"));
        writeItem(*item, xml);
        xml.writeEndElement();
    }
}

void writeImageTextItem(const file_item_struct& item, QXmlStreamWriter& xml) {
    putNumber(xml, "In_Action", item.in_action);
    putNumber(xml, "In_Speed", item.in_speed);
    putNumber(xml, "Stay", item.stay);
    putText(xml, "Name", ansi_text(item.file_name));
    putNumber(xml, "V_Align", item.v_align);
}

void writeSubtitleItem(const file_item_struct& item, QXmlStreamWriter& xml) {
    putNumber(xml, "Algin", item.align);
    putNumber(xml, "V_Align", item.v_align);
    putNumber(xml, "Rotate", item.rotate);
    putNumber(xml, "In_Action", item.in_action);
    putNumber(xml, "In_Speed", item.in_speed);
    putNumber(xml, "Stay", item.stay);
    putNumber(xml, "Enter_Stay", item.enter_stay);
    putText(xml, "Name", ansi_text(item.file_name));
}

// XML forbids "--" inside a comment and a "-" at its end; the writer does not check.
QString commentSafe(QString comment) {
    while (comment.contains(QLatin1String("--")))
        comment.replace(QLatin1String("--"), QLatin1String("- "));
    if (comment.endsWith(QLatin1Char('-')))
        comment += QLatin1Char(' ');
    return comment;
}

} // namespace

void write_image_text_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeMediaItems(region, xml, writeImageTextItem);
}

void write_subtitle_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeMediaItems(region, xml, writeSubtitleItem);
}

void write_time_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeAttributeElement(xml, [&] {
        writeTextGroup(xml, region);
        putInt8(xml, "Date_Show", region.show_flags[0]);
        putInt8(xml, "Week_Show", region.show_flags[1]);
        putInt8(xml, "Time_Show", region.show_flags[2]);
        putInt8(xml, "Date_Style", region.styles[0]);
        putInt8(xml, "Week_Style", region.styles[1]);
        putInt8(xml, "Time_Style", region.styles[2]);
        putInt8(xml, "Date_Color", region.colors[0]);
        putInt8(xml, "Week_Color", region.colors[1]);
        putInt8(xml, "Time_Color", region.colors[2]);
        putUint32(xml, "Diff", timeDifference(region));
    });
}

void write_dial_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeAttributeElement(xml, [&] {
        const uint8_t* c = region.dial_colors;
        putUint32(xml, "C03", packBytes(c[0], c[1], c[2], c[3]));
        putUint32(xml, "C46", packBytes(0, c[4], c[5], c[6]));
        const auto three = [](const uint8_t(&v)[3]) { return packBytes(0, v[0], v[1], v[2]); };
        putUint32(xml, "MT03", three(region.dial_mark_type));
        putUint32(xml, "MS03", three(region.dial_mark_size));
        putUint32(xml, "LW03", three(region.dial_hand_width));
        writeFontAndTemplate(xml, region);
        putInt8(xml, "Text_Show", region.show_flags[0]);
        putInt8(xml, "Date_Show", region.show_flags[1]);
        putInt8(xml, "Week_Show", region.show_flags[2]);
        putInt8(xml, "Date_Style", region.styles[1]);
        putInt8(xml, "Week_Style", region.styles[2]);
        putInt8(xml, "Text_Color", region.colors[0]);
        putInt8(xml, "Date_Color", region.colors[1]);
        putInt8(xml, "Week_Color", region.colors[2]);
        putUint32(xml, "Diff", timeDifference(region));
    });
}

void write_timer_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeAttributeElement(xml, [&] {
        writeTextGroup(xml, region);
        putInt8(xml, "Show_Info", region.show_flags[0]);
        putInt8(xml, "Text_Color", region.colors[0]);
        putInt8(xml, "Time_Color", region.colors[1]);
        const QString date = target_date_text(region.target);
        if (date.isEmpty())
            return;
        putText(xml, "Target_Date", date);
        const QString time = target_time_text(region.target);
        if (!time.isEmpty())
            putText(xml, "Target_Time", time);
    });
}

void write_sensor_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeAttributeElement(xml, [&] {
        writeTextGroup(xml, region);
        putInt8(xml, "Show_Temp", region.show_flags[0]);
        putInt8(xml, "Show_Humi", region.show_flags[1]);
        putInt8(xml, "Show_Noise", region.show_flags[2]);
        putNumber(xml, "Temp_Color", colourPair(region.colors[0], region.colors[1]));
        putNumber(xml, "Humi_Color", colourPair(region.colors[2], region.colors[3]));
        putNumber(xml, "Noise_Color", colourPair(region.colors[4], region.colors[5]));
    });
}

void write_multi_function_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeAttributeElement(xml, [&] {
        writeTextGroup(xml, region);
        // Unsigned bytes: the reader takes Show as an unsigned number, so a flag above 127
        // taken as signed would make a file that cannot be read back.
        const uint8_t* f = region.show_flags;
        putUint32(xml, "Show", packBytes(f[0], f[1], f[2]));
    });
}

void write_dynamic_font_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeAttributeElement(xml, [&] {
        putUint8(xml, "Font_Size", region.font_size);
        putUint8(xml, "Align", region.font_para);
        putInt8(xml, "Win_Type", region.show_type);
        putText(xml, "Win_NO", fixed_text(region.template_text));
        putText(xml, "Def_Txt", fixed_text(region.glyph_list));
        putUint8(xml, "Def_Action", region.action);
        putUint8(xml, "Def_Action_Speed", region.speed);
        putNumber(xml, "Def_Stay", region.stay);
    });
}

void write_festival_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeAttributeElement(xml, [&] {
        putUint8(xml, "Action", region.festival_action);
        putText(xml, "Font_Name", fixed_text(region.festival_font_name));
        putUint8(xml, "Font_Size", region.festival_font_size);
        putUint8(xml, "Font_Para", region.festival_font_para);
        putUint8(xml, "Font_Color", region.festival_color);
        putText(xml, "Text", fixed_text(region.festival_list));
    });
}

void write_dynamic_drawing_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeAttributeElement(xml, [&] { putText(xml, "Win_NO", fixed_text(region.template_text)); });
}

QString project_file_name(const QString& chosen) {
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QStringLiteral(".led");
}

QString project_comment_text(const QDateTime& now) {
    return system_description_text() + short_date_long_time_text(now);
}

QByteArray project_xml(const screen_struct& screen, const QString& projectPath,
                       const QString& comment) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeComment(commentSafe(comment));
    xml.writeStartElement(QStringLiteral("Media"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0.0"));
    xml.writeStartElement(QStringLiteral("Screen"));
    writeScreen(xml, screen, projectPath);
    const play_list_struct* list = screen.play_list;
    const program_struct* program = list->first_program;
    for (int i = 0; i < list->program_count && program; ++i, program = program->next)
        writeProgram(xml, *program);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return xml.hasError() ? QByteArray() : bytes;
}

project_save_result SaveProjectXml(const QString& path) {
    ensure_media_root();
    screen_struct* screen = media_root->current_screen;
    const QByteArray bytes = project_xml(*screen, path, project_comment_text(clock_source::now()));
    if (bytes.isEmpty())
        return {false, QStringLiteral("项目含有无法写入文件的字符")};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {false, file.errorString()};
    screen->play_list->card.project_path = path;
    return {true, QString()};
}
