/*
 * Gives a new region record its starting values and supplies the words that default names are
 * built from. apply_region_defaults places the region from the card's size and the program's
 * frame, resets the region's own frame, then hands over to a switch on the kind, which fills that
 * kind's group of fields. Captions inside the glyph lists come from the language file when there
 * is one. Fields not written here keep what the record held, so the record is expected to arrive
 * zero-filled.
 */
#include "model/region_defaults.h"

#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/ini_file.h"
#include "platform/log_sink.h"
#include "platform/translation.h"

#include <QStringList>

QString region_name_word(int kind) {
    const QString key = region_word_key(kind);
    // An empty key marks a kind without a name word, and the answer is then empty too.
    if (key.isEmpty())
        return QString();
    return translation::text(QStringLiteral("button"), key, key, builtin_region_word(kind));
}

QString program_name_word() {
    return translation::text(QStringLiteral("button"), QStringLiteral("Program"),
                             QStringLiteral("Program"), QStringLiteral("Program"));
}

// Multiplies in 128 bits, since the product can exceed 64, and cuts off the fraction. The factor
// lies just below 0.7, so positive multiples of ten come out one below the exact seven tenths: 10
// gives 6 and 100 gives 69, while 128 gives 89.
int32_t seventy_percent(int32_t size) {
    // The double nearest to 0.7 is 3152519739159347 / 2^52.
    const __int128 product = __int128(size) * 3152519739159347LL;
    return int32_t(product / (__int128(1) << 52));
}

namespace {

QString replaceGlyphLines(const QString& list, int firstLine, int minimumLines,
                          const QStringList& keys) {
    const IniFile* language = translation::languageFile();
    if (!language)
        return list;
    QStringList lines = glyph_lines(list);
    // Both callers pass as minimumLines the index of the last line to be replaced, firstLine +
    // keys.size() - 1. The strict comparison therefore keeps every write inside the list; a
    // shorter list keeps its own captions.
    if (lines.size() > minimumLines) {
        for (int i = 0; i < keys.size(); ++i)
            lines[firstLine + i] =
                language->readString(QStringLiteral("attribute"), keys.at(i), keys.at(i));
    }
    return glyph_list_text(lines);
}

// Date, week and time formats of a new time or multi-function region: an English-style
// language file (one whose Language menu caption is not the Chinese one) gets 3, 3, 0.
void applyTimeStyles(window_struct& region) {
    const IniFile* language = translation::languageFile();
    // Without a language file all three formats are 0. A file that lacks the caption yields the
    // empty default, which differs from the Chinese one, and so gets 3, 3, 0.
    const bool westernStyles =
        language && language->readString(QStringLiteral("menu"), QStringLiteral("Language"),
                                         QString()) != QStringLiteral("语言&");
    region.styles[0] = westernStyles ? 3 : 0;
    region.styles[1] = westernStyles ? 3 : 0;
    region.styles[2] = 0;
}

// Shared by the time, multi-function, dial, timer and sensor kinds. Speed, stay and colours are
// not written, and what differs between the kinds is set by the caller afterwards.
void setTextGroup(window_struct& region, const QString& templateText, const QString& glyphs,
                  uint8_t fontSize) {
    set_fixed_text(region.template_text, templateText);
    // A language file's glyph texts can be long; a list that does not fit is left empty.
    if (!set_fixed_text(region.glyph_list, glyphs))
        log_prompt(log_colour::red,
                   translation::text(QStringLiteral("Message"), QStringLiteral("GlyphListTooLong"),
                                     QStringLiteral("The list of characters is too long!"),
                                     QStringLiteral("字符列表过长!")));
    set_fixed_text(region.font_name, QStringLiteral("宋体"));
    region.font_size = fontSize;
    region.font_para = 0x40;
    region.action = 0;
    region.show_type = 0;
}

void setShowFlags(window_struct& region, uint8_t a, uint8_t b, uint8_t c) {
    region.show_flags[0] = a;
    region.show_flags[1] = b;
    region.show_flags[2] = c;
}

void applyKindDefaults(window_struct& region, int kind) {
    switch (kind) {
    case kind_image_text:
    case kind_subtitle:
        region.first_file = nullptr;
        region.current_file = nullptr;
        // No item is current: index -1 goes together with the null current_file and a count of 0.
        region.current_file_index = -1;
        region.file_count = 0;
        break;
    case kind_time:
    case kind_multi_function:
        setTextGroup(region, time_template, time_glyph_list, 12);
        setShowFlags(region, 0, 0, 1);
        applyTimeStyles(region);
        break;
    case kind_dial:
        setTextGroup(region, dial_template, dial_glyph_list, 10);
        setShowFlags(region, 1, 1, 0);
        region.styles[1] = 2;
        for (int i = 0; i < 3; ++i) {
            // Entries 0 and 1 get 2, entry 2 gets 1.
            region.dial_mark_size[i] = i < 2 ? 2 : 1;
            region.dial_hand_width[i] = i < 2 ? 2 : 1;
        }
        break;
    case kind_timer: {
        setTextGroup(region, timer_template, new_timer_glyph_list(), 12);
        setShowFlags(region, 6, 0, 0);
        const uint16_t target[6] = {2012, 4, 6, 0, 0, 0};
        for (int i = 0; i < 6; ++i)
            region.target[i] = target[i];
        break;
    }
    case kind_sensor:
        setTextGroup(region, sensor_template, new_sensor_glyph_list(), 12);
        setShowFlags(region, 7, 6, 6);
        break;
    case kind_dynamic_font:
        // This kind bypasses setTextGroup, so font_name is not written, and it is the only kind
        // here that is given a stay.
        region.font_size = 12;
        region.show_type = 0;
        region.font_para = 0;
        region.action = 0;
        region.speed = 0;
        region.stay = 5;
        set_fixed_text(region.glyph_list, QString());
        set_fixed_text(region.template_text, QStringLiteral("0"));
        break;
    case kind_festival:
        set_fixed_text(region.festival_font_name, QStringLiteral("宋体"));
        region.festival_font_size = 12;
        region.festival_font_para = 0;
        region.festival_action = 0;
        region.festival_color = 0;
        region.festival_selected = 0;
        set_fixed_text(region.festival_list, QString());
        break;
    case kind_dynamic_draw:
        set_fixed_text(region.glyph_list, QString());
        set_fixed_text(region.template_text, QStringLiteral("0"));
        break;
    default:
        break;
    }
}

} // namespace

QString new_timer_glyph_list() {
    return replaceGlyphLines(timer_glyph_list, 12, 15,
                             {QStringLiteral("Days"), QStringLiteral("Hours"),
                              QStringLiteral("Minutes"), QStringLiteral("Seconds")});
}

QString new_sensor_glyph_list() {
    return replaceGlyphLines(
        sensor_glyph_list, 14, 16,
        {QStringLiteral("Temperature"), QStringLiteral("Humidity"), QStringLiteral("Noise")});
}

void apply_region_defaults(window_struct& region, int kind, const control_card_struct& card,
                           const program_struct& program) {
    // On a card of 128 by 32 the region becomes 89 by 22 with left at 128 - 89 = 39; a program
    // frame 2 wide moves left to 35.
    region.width = seventy_percent(card.width);
    region.height = seventy_percent(card.height);
    region.top = 0;
    region.left = card.width - region.width;
    // The program's frame takes its width from both sides, so the right-aligned region shifts left
    // by twice that width; its size stays the same.
    if (program.frame != 0)
        region.left -= 2 * program.frame_width;

    region.frame_name.clear();
    region.frame_width = 0;
    region.frame_mode = 1;
    region.frame_style = 0;
    region.frame_color = 0;
    for (int i = 0; i < 4; ++i) {
        region.frame_action[i] = i == 0 ? 1 : 0;
        region.frame_speed[i] = 0;
    }
    applyKindDefaults(region, kind);
}
