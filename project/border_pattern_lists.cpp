#include "project/border_pattern_lists.h"

#include "model/colour_codes.h"
#include "model/tables.h"

#include <algorithm>

namespace {

border_pattern_lists g_lists;

int patternCount(bool dual) {
    return dual ? dual_colour_pattern_count : single_colour_pattern_count;
}

// The row count an item gives: its integer value, 1 when it is none, at most 8.
int rowsOfItem(const QString& item) {
    bool ok = false;
    const int rows = item.trimmed().toInt(&ok);
    return std::clamp(ok ? rows : 1, 0, max_border_rows);
}

uint8_t borderColourCode(uint8_t colourMode, uint8_t paletteIndex) {
    return colour_to_code(colour_palette[colourMode % 3][std::min<int>(paletteIndex, 6)]);
}

// A single-colour pattern puts the picture's red intensity into the channels of the
// border colour; a dual-colour one keeps red and green as they are.
int32_t patternValue(QRgb pixel, bool dual, uint8_t code) {
    const int32_t red = qRed(pixel);
    if (dual)
        return red + 256 * qGreen(pixel);
    return ((code & 1) ? red : 0) + ((code & 2) ? 256 * red : 0) + ((code & 4) ? 65536 * red : 0);
}

void fillPatternRows(int32_t (&rows)[8][64], const QImage& picture, int height, bool dual,
                     uint8_t code) {
    for (int r = 0; r < height && r < max_border_rows; ++r) {
        for (int x = 0; x < 64; ++x) {
            const QRgb pixel = picture.valid(x, r) ? picture.pixel(x, r) : 0;
            rows[r][x] = patternValue(pixel, dual, code);
        }
    }
}

} // namespace

void set_border_pattern_lists(border_pattern_lists lists) {
    g_lists = std::move(lists);
}

bool border_pattern_lists_installed() {
    return g_lists.picture && g_lists.row_count;
}

void rebuild_program_border(program_struct& program, uint8_t colourMode, uint8_t storedWidth) {
    const bool listed = program.frame_mode != 3 && program.frame_mode != 4;
    if (!listed || !border_pattern_lists_installed()) {
        program.frame_width = std::min<uint8_t>(storedWidth, max_border_rows);
        return;
    }
    const bool dual = program.frame_mode == 2;
    const int style = program.frame_style;
    // The row count is looked up at the style itself: a style past the list's end finds no
    // item and gives one row, while the picture index wraps.
    program.frame_width = uint8_t(rowsOfItem(g_lists.row_count(dual, false, style)));
    const QImage picture = g_lists.picture(dual, style % patternCount(dual));
    fillPatternRows(program.frame_pattern, picture, program.frame_width, dual,
                    borderColourCode(colourMode, program.frame_color));
}

void rebuild_region_border(window_struct& region, uint8_t colourMode) {
    if (region.frame_width == 0 || !border_pattern_lists_installed())
        return;
    const bool dual = region.frame_mode == 2;
    region.frame_style = uint8_t(region.frame_style % patternCount(dual));
    const int rows = rowsOfItem(g_lists.row_count(dual, true, region.frame_style));
    const QImage picture = g_lists.picture(dual, region.frame_style);
    fillPatternRows(region.frame_pattern, picture, rows, dual,
                    borderColourCode(colourMode, region.frame_color));
}
