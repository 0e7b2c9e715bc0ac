/*
 * Builds the bytes of the template part and the dial part and hands each to `PartOutput` in one
 * write, once the part is complete. Both read the region's text into a `TextSection` and work out
 * the glyph table and image offsets from its counts before the text is appended. The line records,
 * codes, end records and glyph records must therefore follow in exactly the order and number that
 * the layout formulas assume. Parsing, measuring and drawing come in as callbacks of
 * `CompileSources`; an unset one leaves its result empty or zero instead of failing the part.
 */
#include "compiler/template_part.h"

#include "regions/render/dial_renderer.h"

#include "compiler/bit_planes.h"
#include "compiler/compile_messages.h"
#include "compiler/template_part_layout.h"
#include "model/colour_codes.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "regions/template/template_layout.h"

#include <QPainter>

#include <cmath>

using namespace compiled;

namespace {

// The region's text, parsed once so that the offsets and the appended bytes come from the same
// data. `codeCount` is the total over all lines: lines of 3 and 2 codes give 5.
struct TextSection {
    QStringList glyphs;
    QList<QList<uint32_t>> lines;
    int codeCount = 0;
    int lineHeight = 0;
    TextFont font;
};

TextSection read_text_section(const window_struct& region, const CompileSources& sources) {
    TextSection section;
    section.glyphs = template_lines(fixed_text(region.glyph_list));
    section.font = TextFont{fixed_text(region.font_name), region.font_size};
    for (const QString& line : template_lines(fixed_text(region.template_text))) {
        // A line without a single code still gets its entry here, and so later a line record with
        // a code count of 0.
        section.lines << line_token_codes(sources, line);
        section.codeCount += int(section.lines.back().size());
    }
    // Measuring an empty text gives one height for the font, whatever the lines hold. Without a
    // measurer it stays 0, and template lines are then spaced by the gap alone.
    if (sources.measure_text)
        section.lineHeight = sources.measure_text(section.font, QString()).height();
    return section;
}

// A default `QSize` is -1 by -1, so callers must clamp both sides to 0 before storing them.
QSize measured(const CompileSources& sources, const TextFont& font, const QString& text) {
    return sources.measure_text ? sources.measure_text(font, text) : QSize();
}

// A glyph's width in its glyph record, from its measured size: the width the controller
// advances by after drawing it.
int glyph_record_width(const QSize& size, int widthLimit) {
    // With a limit of 2048 a glyph measured at 3000 is recorded as 2048; the dial part's limit of
    // 4096 would keep 3000.
    return std::clamp(size.width(), 0, widthLimit);
}

// The width of a line as the controller draws it with the preview's digit values: its
// glyphs one after the other.
int drawn_line_width(const TextSection& section, const CompileSources& sources,
                     const QList<uint32_t>& codes, int widthLimit) {
    // Set anew on each call, so every line is measured from the start colour and not from what an
    // earlier line ended with.
    int32_t colour = template_start_colour;
    const TemplateLine shown =
        template_line_glyphs(codes, section.glyphs, sources.digit_groups, colour);
    // Uses the same measurement and cap as the glyph records; otherwise centred and right-aligned
    // lines would be placed for widths other than the recorded ones.
    return template_line_width(shown, [&](const QString& glyph) {
        return glyph_record_width(measured(sources, section.font, glyph), widthLimit);
    });
}

// The left bit wins over the centre bit, and with neither set the text is right-aligned. In a
// region 64 wide, a text of 20 starts at 0, 22 or 44. Text as wide as the region or wider starts
// at 0, so x is never negative.
int aligned_x(uint8_t fontPara, int regionWidth, int textWidth) {
    if (fontPara & align_left)
        return 0;
    if (fontPara & align_centre)
        return textWidth < regionWidth ? (regionWidth - textWidth) / 2 : 0;
    return textWidth < regionWidth ? regionWidth - textWidth : 0;
}

QByteArray line_record_bytes(int x, int y, int codes) {
    namespace f = line_record;
    QByteArray record(record_size, '\0');
    put(record, f::marker, line_marker);
    // The fields are unsigned, so a negative position would turn into a huge one; it is moved to
    // the edge instead.
    put(record, f::x, uint32_t(std::max(x, 0)));
    put(record, f::y, uint32_t(std::max(y, 0)));
    put(record, f::code_count, uint32_t(codes));
    return record;
}

// Four bytes per code, the size `glyph_table_at` reckons with.
QByteArray codes_bytes(const QList<uint32_t>& codes) {
    QByteArray bytes;
    for (uint32_t code : codes)
        append32(bytes, code);
    return bytes;
}

// The glyph table from `tableOffset` on, its end record and the glyph images.
QByteArray glyph_section(const TextSection& section, const CompileSources& sources, int tableOffset,
                         int widthLimit) {
    // Must agree with the images offset in the offsets record, so both come from
    // `glyph_images_at`. A table at 196 with two glyphs puts the images at 196 + 32 + 16 = 244.
    const int imagesOffset = int(glyph_images_at(tableOffset, section.glyphs.size()));
    QByteArray table;
    QByteArray images;
    for (qsizetype k = 0; k < section.glyphs.size(); ++k) {
        const QSize size = measured(sources, section.font, section.glyphs.at(k));
        const int w = glyph_record_width(size, widthLimit);
        const int h = std::max(size.height(), 0);
        namespace f = glyph_record;
        QByteArray record(record_size, '\0');
        put(record, f::marker, page_marker);
        put(record, f::index, uint32_t(k));
        put(record, f::width, uint32_t(w));
        put(record, f::height, uint32_t(h));
        put(record, f::row_bytes, uint32_t(row_bytes(w)));
        // Counted from the start of the part and taken before this glyph's bytes are appended, so
        // it points at the image's marker byte, not at its first row.
        put(record, f::image_offset, uint32_t(imagesOffset + images.size()));
        table += record;
        QImage drawn;
        // A glyph with no area is not drawn, but its record and marker are still written. Skipping
        // them would shift the index of the glyphs after it and break the count in the header
        // block.
        if (sources.draw_text && w > 0 && h > 0)
            drawn = sources.draw_text(section.font, section.glyphs.at(k));
        images += char(glyph_image_marker);
        images += bit_planes::red_plane(drawn, w, h);
    }
    return table + QByteArray(record_size, '\0') + images;
}

// The two offsets, as the template part's offsets record and the dial text record begin.
QByteArray offsets_record_bytes(int tableOffset, int glyphCount) {
    // Only the first eight bytes are set here. The dial part fills its counts and variant into the
    // zero bytes behind them; the template part leaves those zero.
    QByteArray record(record_size, '\0');
    put(record, offsets_record::glyph_table, uint32_t(tableOffset));
    put(record, offsets_record::glyph_images, uint32_t(glyph_images_at(tableOffset, glyphCount)));
    return record;
}

QByteArray template_header_bytes(const window_struct& region) {
    namespace f = template_header;
    QByteArray header = file_header(kind_part, type_template, variant_template);
    // In other kinds the target date and timer flags stay 0, whatever the region holds.
    // `target[0]` takes two bytes, and entries 1 to 5 go one byte each into bytes 18 to 22.
    if (region.kind == kind_timer) {
        put(header, f::target_year, region.target[0]);
        for (int i = 1; i < 6; ++i)
            put8(header, f::target_rest.at + i - 1, region.target[i]);
        put(header, f::timer_flags, region.show_flags[0]);
    }
    put(header, f::diff_sign, region.diff_sign);
    put(header, f::diff_hours, region.diff_hours);
    put(header, f::diff_minutes, region.diff_minutes);
    return header;
}

// Time and timer regions have one fixed bit. A sensor region combines a bit per reading, judged by
// the lowest bit of its show flag: temperature and noise give 0x04 | 0x10 = 0x14. Any other kind
// gives 0.
uint8_t template_kind_flags(const window_struct& region) {
    namespace f = template_block;
    switch (region.kind) {
    case kind_time:
        return f::kind_time;
    case kind_timer:
        return f::kind_timer;
    case kind_sensor:
        return uint8_t(((region.show_flags[0] & 1) ? f::shows_temperature : 0) |
                       ((region.show_flags[1] & 1) ? f::shows_humidity : 0) |
                       ((region.show_flags[2] & 1) ? f::shows_noise : 0));
    default:
        return 0;
    }
}

// At least one pixel each way, since a `QImage` with a zero side is null and cannot be painted on.
QImage black_canvas(int width, int height) {
    QImage canvas(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    return canvas;
}

// Red pixels of `label` laid onto the canvas at (x, y); black stays transparent.
void lay_red_pixels(QImage& canvas, const QImage& label, int x, int y) {
    // A fixed pixel format lets the test below mask off the top byte and compare colour alone.
    const QImage image = label.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < image.height(); ++row) {
        for (int col = 0; col < image.width(); ++col) {
            const QRgb px = image.pixel(col, row);
            if ((px & 0xFFFFFF) != 0 && canvas.rect().contains(x + col, y + row))
                canvas.setPixel(x + col, y + row, px);
        }
    }
}

// Draws the twelve hour marks, type 0 as dots and type 1 as number labels; another type leaves the
// plane black. The image is written even when hour marks are not shown, because the text record's
// offset counts both mark planes.
QByteArray hour_mark_image(const window_struct& region, const CompileSources& sources, int width,
                           int height) {
    QImage canvas = black_canvas(width, height);
    const int type = region.dial_mark_type[1];
    const int size = region.dial_mark_size[1];
    const TextFont labelFont{QStringLiteral("宋体"), 10};
    QPainter painter(&canvas);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    for (int f = 0; f < 60; f += 5) {
        const QPoint at = dial_mark_position(f, width, height);
        if (type == 0) {
            // The size is a radius: size 3 gives a dot 6 across, centred on the mark position.
            painter.drawEllipse(QRect(at.x() - size, at.y() - size, 2 * size, 2 * size));
        } else if (type == 1 && sources.draw_text) {
            const QImage label =
                sources.draw_text(labelFont, QString::number(dial_hour_labels[f / 5]));
            lay_red_pixels(canvas, label, at.x() - label.width() / 2, at.y() - label.height() / 2);
        }
    }
    // Painting must be finished before the canvas is read into a bit plane.
    painter.end();
    return QByteArray(dial_mark_marker_size, char(page_marker)) +
           bit_planes::red_plane(canvas, width, height);
}

// Marks are single pixels, drawn only for a size of exactly 1. Otherwise the plane stays black but
// still takes its place in the part.
QByteArray minute_mark_image(const window_struct& region, int width, int height) {
    QImage canvas = black_canvas(width, height);
    if (region.dial_mark_size[2] == 1) {
        for (int f = 0; f < 60; ++f) {
            const QPoint at = dial_mark_position(f, width, height);
            // Every fifth position belongs to an hour mark, which leaves 48 minute marks. The
            // bounds test is needed because `setPixel` must not be given a point outside the
            // image.
            if (f % 5 != 0 && canvas.rect().contains(at))
                canvas.setPixel(at, qRgb(255, 0, 0));
        }
    }
    return QByteArray(dial_mark_marker_size, char(page_marker)) +
           bit_planes::red_plane(canvas, width, height);
}

int dial_line_y(const window_struct& region, int line, int height, int lineHeight) {
    // Dividing first rounds down to whole sevenths: a height of 64 gives 9 * 5 = 45.
    int y = (height / 7) * 5;
    // With both lower rows shown, the pair moves up by half a line.
    if (region.show_flags[1] && region.show_flags[2])
        y -= lineHeight / 2;
    if (region.show_flags[0]) {
        const int rows[3] = {height / 6, y, y + lineHeight};
        if (line < 3)
            return rows[line];
    } else if (line < 2) {
        return line == 0 ? y : y + lineHeight;
    }
    return 16 * line;
}

} // namespace

QStringList template_lines(const QString& text) {
    // glyph_lines breaks at LF and CR LF; a lone CR ends a line too.
    QString breaks = text;
    // CR LF has to go first: replacing lone CRs before it would turn each CR LF into two breaks
    // and add an empty line.
    breaks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    breaks.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return glyph_lines(breaks);
}

QList<uint32_t> line_token_codes(const CompileSources& sources, const QString& line) {
    QList<uint32_t> codes;
    if (!sources.parse_format_token)
        return codes;
    QString rest = line;
    // Every call takes something off the text; the bound guards against a parser that
    // does not.
    for (qsizetype turns = 0; turns <= line.size(); ++turns) {
        uint32_t code = 0;
        // A positive result yields a code and 0 ends the line. A negative one yields no code, and
        // reading goes on only if the parser took something off the text.
        const QString before = rest;
        const int found = sources.parse_format_token(rest, code);
        if (found > 0)
            codes << code;
        else if (found == 0 || rest == before)
            break;
    }
    return codes;
}

// Each position is 6 degrees, so j = 15 is 90. The radii are half the side less a share of it: at
// width 140 the divisors 4, 5 and 7 give 35, 42 and 70 - 20 = 50, so a larger divisor means a
// longer hand.
QPoint dial_hand_tip(int j, int divisor, int width, int height) {
    return dial_hand_end(j * 6, width / 2 - width / divisor, height / 2 - height / divisor, width,
                         height);
}

bool write_template_region_part(const window_struct& region, PartOutput& out,
                                const CompileSources& sources) {
    const TextSection section = read_text_section(region, sources);
    const int width = std::max(region.inner_width, 0);
    const int height = std::max(region.inner_height, 0);
    const int lineCount = int(section.lines.size());
    const int glyphCount = int(section.glyphs.size());

    namespace f = template_block;
    QByteArray block(f::block.size, '\0');
    put(block, f::width, uint32_t(width));
    put(block, f::height, uint32_t(height));
    put(block, f::glyph_count, uint32_t(glyphCount));
    put(block, f::action, region.action);
    put(block, f::line_count, uint32_t(lineCount));
    put(block, f::font_para, region.font_para);
    put(block, f::kind_flags, template_kind_flags(region));
    // Two lines with five codes in all, starting at 128, put the table at 128 + 32 + 20 + 16 =
    // 196.
    const int tableOffset = int(glyph_table_at(template_lines_at, lineCount, section.codeCount));

    QByteArray bytes = template_header_bytes(region) + name_field(fixed_text(region.name)) + block +
                       offsets_record_bytes(tableOffset, glyphCount);
    const int h = section.lineHeight;
    // Spare height is shared evenly above, between and below the lines: height 64 with two lines
    // of 16 leaves 32, a gap of 10, and lines at 10 and 36. If the lines do not fit, the gap is 0
    // and they stack from the top. The `+ 1` also keeps the division valid with no lines.
    const int spare = height - lineCount * h;
    const int gap = spare > 0 ? spare / (lineCount + 1) : 0;
    int y = gap;
    for (const QList<uint32_t>& codes : section.lines) {
        const int w = drawn_line_width(section, sources, codes, max_template_glyph_width);
        bytes += line_record_bytes(aligned_x(region.font_para, width, w), y, int(codes.size()));
        bytes += codes_bytes(codes);
        y += h + gap;
    }
    bytes += QByteArray(record_size, '\0');
    bytes += glyph_section(section, sources, tableOffset, max_template_glyph_width);
    return out.write(bytes);
}

bool write_dial_region_part(const window_struct& region, PartOutput& out,
                            const CompileSources& sources, uint8_t colourMode) {
    const int width = std::max(region.inner_width, 0);
    const int height = std::max(region.inner_height, 0);
    const int stride = row_bytes(width);
    const int64_t planeSize = int64_t(height) * stride;
    // The plane size is capped before the narrowing to `int`, because the size check comes only
    // afterwards. A plane of 512 bytes puts the text record at 848 + 2 * 513 = 1874.
    const int textOffset = int(dial_text_record_at(std::min<int64_t>(planeSize, page_buffer_size)));
    // Checked before the marks are drawn, so an oversized dial fails with a message naming the
    // region and writes no bytes.
    if (planeSize > page_buffer_size) {
        out.fail(compile_messages::regionTooLarge(fixed_text(region.name)));
        return false;
    }

    QByteArray header = file_header(kind_part, type_dial);
    put(header, dial_header::text_record_offset, uint32_t(textOffset));
    put(header, dial_header::diff_sign, region.diff_sign);
    put(header, dial_header::diff_hours, region.diff_hours);
    put(header, dial_header::diff_minutes, region.diff_minutes);

    namespace f = dial_block;
    QByteArray block(f::block.size, '\0');
    put(block, f::width, uint32_t(width));
    put(block, f::height, uint32_t(height));
    put(block, f::row_bytes, uint32_t(stride));
    put(block, f::plane_size, uint32_t(planeSize));
    put(block, f::shown,
        uint32_t((region.dial_mark_size[1] > 0 ? f::shows_hour_marks : 0) |
                 (region.dial_mark_size[2] > 0 ? f::shows_minute_marks : 0) |
                 (region.dial_hand_width[0] > 0 ? f::shows_hour_hand : 0) |
                 (region.dial_hand_width[1] > 0 ? f::shows_minute_hand : 0) |
                 (region.dial_hand_width[2] > 0 ? f::shows_second_hand : 0)));
    const int paletteRow = colourMode % 3;
    for (int k = 0; k < f::colours.size; ++k) {
        // An index of 7 or more falls back to colour 0 of the chosen palette row.
        const int index = region.dial_colors[k] < 7 ? region.dial_colors[k] : 0;
        put8(block, f::colours.at + k, colour_to_code(colour_palette[paletteRow][index]));
    }
    for (int k = 0; k < f::hand_widths.size; ++k)
        put8(block, f::hand_widths.at + k, region.dial_hand_width[k]);

    QByteArray bytes = header + name_field(fixed_text(region.name)) + block;
    // The order is hour, minute, second hand, as `hand_tables` indexes them. The 3 * 60 entries of
    // 4 bytes fill 128 to 848, where the mark images must begin.
    for (int divisor : {4, 5, 7}) {
        for (int j = 0; j < hand_tables::positions; ++j) {
            const QPoint tip = dial_hand_tip(j, divisor, width, height);
            append16(bytes, uint32_t(tip.x()));
            append16(bytes, uint32_t(tip.y()));
        }
    }
    bytes += hour_mark_image(region, sources, width, height);
    bytes += minute_mark_image(region, width, height);

    const TextSection section = read_text_section(region, sources);
    const int lineCount = int(section.lines.size());
    const int glyphCount = int(section.glyphs.size());
    // Dial lines start behind the text record, so its size is added to the offset first.
    const int tableOffset =
        int(glyph_table_at(textOffset + record_size, lineCount, section.codeCount));
    QByteArray textRecord = offsets_record_bytes(tableOffset, glyphCount);
    put(textRecord, dial_text_record::line_count, uint32_t(lineCount));
    put(textRecord, dial_text_record::glyph_count, uint32_t(glyphCount));
    put(textRecord, dial_text_record::variant, dial_text_record::variant_value);
    bytes += textRecord;
    for (int i = 0; i < lineCount; ++i) {
        const QList<uint32_t>& codes = section.lines.at(i);
        // Dial lines are not aligned: x is 0 and only y is worked out.
        bytes += line_record_bytes(0, dial_line_y(region, i, height, section.lineHeight),
                                   int(codes.size()));
        bytes += codes_bytes(codes);
    }
    bytes += QByteArray(record_size, '\0');
    bytes += glyph_section(section, sources, tableOffset, max_dial_glyph_width);
    return out.write(bytes);
}
