#pragma once

// What a compiled program file holds, as the decoder reads it back: the program's head and,
// per part, its index entry and the content of its type.

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

struct DecodedMediaItem {
    uint8_t effect = 0;
    uint8_t speed = 0;
    uint8_t align = 0;
    uint8_t rotate = 0;
    uint16_t stay = 0;
    uint16_t enter_stay = 0;
    uint8_t segmenting = 0; // subtitle items
};

struct DecodedPage {
    QByteArray planes; // planes × plane size, plane 0 (red) first
};

struct DecodedCharacter {
    char16_t character = 0;
    int columns = 0;
    int rows = 0;
    uint8_t colour_code = 0;
    int line_width = 0;
    QByteArray bits; // columns × ceil(rows / 8), top row in bit 7
};

struct DecodedImageItem {
    DecodedMediaItem item;
    QList<DecodedPage> pages;
};

struct DecodedSubtitleItem {
    DecodedMediaItem item;
    QList<DecodedCharacter> characters;
};

struct DecodedLine {
    int x = 0;
    int y = 0;
    QList<uint32_t> codes;
};

struct DecodedGlyph {
    int width = 0;
    int height = 0;
    int row_bytes = 0;
    QByteArray image; // height rows of row_bytes, leftmost pixel in bit 0
};

struct DecodedTextSection {
    QList<DecodedLine> lines;
    QList<DecodedGlyph> glyphs;
};

struct DecodedPoint {
    int x = 0;
    int y = 0;
};

struct DecodedPart {
    // From the index entry.
    char type = 0;
    int x = 0, y = 0, width = 0, height = 0;
    qint64 size = 0;
    QString file_name; // storage 1 entries

    QString name; // the name field (UTF-16LE), for region parts
    int content_width = 0;
    int content_height = 0;

    // 'B'
    int planes = 0;
    int row_bytes = 0;
    qint64 plane_size = 0;
    QList<DecodedImageItem> image_items;
    // 'S'
    QList<DecodedSubtitleItem> subtitle_items;
    uint32_t total = 0; // pages ('B') or characters ('S') as the part states them
    // 'C' and 'D': the time difference from the header
    uint8_t diff_sign = 0; // 0 add, 1 subtract
    uint8_t diff_hours = 0;
    uint8_t diff_minutes = 0;
    // 'C' of timer regions: the target (year, month, day, hour, minute, second) and the
    // timer's display flags, from the header
    std::array<uint16_t, 6> target{};
    uint8_t timer_flags = 0;
    // 'C' and 'D'
    uint8_t action = 0;
    uint8_t font_para = 0;
    uint8_t kind_flags = 0;
    DecodedTextSection text;
    // 'D'
    uint8_t shown = 0;
    std::array<uint8_t, 7> dial_colours{};
    std::array<uint8_t, 3> hand_widths{};
    std::array<std::array<DecodedPoint, 60>, 3> hands{};
    QByteArray hour_marks;   // one plane
    QByteArray minute_marks; // one plane
    // 'K' and 'W'
    QByteArray region_number;
    uint8_t font_size = 0;
    uint8_t show_type = 0;
    uint8_t speed = 0;
    uint16_t stay = 0;
    QByteArray text_bytes; // 'K' default text, 'O' announcement, in the ANSI code page
    // 'F'
    int frame_width = 0;
    std::array<uint8_t, 4> frame_action{};
    std::array<uint8_t, 4> frame_speed{};
    QByteArray frame_planes; // red, green, blue, 64 bytes each
    // 'O'
    int play_count = 0;
    uint8_t restart = 0;
};

struct DecodedProgram {
    QString name;
    QByteArray schedule; // the 16-byte schedule block
    int width = 0;
    int height = 0;
    uint8_t colour_mode = 0;
    uint8_t play_mode = 0;
    int play_counts = 0;
    int border_width = 0;
    QList<DecodedPart> parts;
};
