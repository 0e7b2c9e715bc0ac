/*
 * Both rebuilds fill their rows through buildPattern(), which picks the dual-colour or
 * single-colour builder by mode; a program border takes its height from the result, while a region
 * border drops it and keeps its width.
 */
#include "project/border_rebuild.h"

#include "model/border_patterns.h"
#include "model/tables.h"

#include <algorithm>

namespace {

int buildPattern(int32_t (&rows)[8][64], uint8_t mode, int style, uint8_t colourMode,
                 uint8_t colourIndex) {
    if (mode == border_dual)
        return build_dual_border_pattern(rows, style);
    return build_single_border_pattern(rows, style, palette_colour(colourMode, colourIndex));
}

} // namespace

void rebuild_program_border(program_struct& program, uint8_t colourMode, uint8_t storedWidth) {
    if (program.frame_mode == 3 || program.frame_mode == 4) {
        program.frame_width = std::min<uint8_t>(storedWidth, max_border_rows);
        return;
    }
    // The style goes in unreduced, because one past the list's end has to give one row; wrapping
    // it here would give it another style's height.
    program.frame_width =
        uint8_t(buildPattern(program.frame_pattern, program.frame_mode, program.frame_style,
                             colourMode, program.frame_color));
}

void rebuild_region_border(window_struct& region, uint8_t colourMode) {
    if (region.frame_width == 0)
        return;
    // Any mode but dual counts as single, as in buildPattern(), so the style wraps by the list it
    // is drawn from.
    const int mode = region.frame_mode == border_dual ? border_dual : border_single;
    region.frame_style = uint8_t(region.frame_style % border_pattern_count(mode));
    buildPattern(region.frame_pattern, region.frame_mode, region.frame_style, colourMode,
                 region.frame_color);
}
