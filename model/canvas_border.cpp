/*
 * Paints the border as four bands, top, right, bottom, then left, each later band overwriting the
 * corner it shares with the one before. Feeding the stepped phase into the next drawing moves the
 * pattern clockwise, repeating after 64 steps.
 */
#include "model/canvas_border.h"

#include "model/border_rows.h"
#include "platform/colour.h"

#include <algorithm>

namespace {

constexpr int pattern_length = 64;

QRgb patternPixel(const program_struct& program, int row, int k) {
    // The second modulo keeps negative positions in range: k = -1 gives column 63.
    const int column = ((k % pattern_length) + pattern_length) % pattern_length;
    return colour::toRgb(quint32(program.frame_pattern[row][column]));
}

} // namespace

int next_canvas_border_phase(int phase) {
    return phase > 0 ? phase - 1 : pattern_length - 1;
}

void draw_canvas_border(QImage& canvas, const program_struct& program, int phase) {
    const int fw = std::min<int>(program.frame_width, max_border_rows);
    const int w = canvas.width();
    const int h = canvas.height();
    if (fw <= 0 || w < fw || h < fw)
        return;
    for (int y = 0; y < fw; ++y)
        for (int x = 0; x < w; ++x)
            canvas.setPixel(x, y, patternPixel(program, y, x + phase));
    // Adding the pattern length keeps offsets non-negative on tiny canvases; w = 128, fw = 8,
    // phase 0 gives 180, so column 52 at y = 0.
    const int sw = phase + w + pattern_length - fw - fw / 2;
    const int sh = phase + h + pattern_length - fw - fw / 2;
    for (int x = w - fw; x < w; ++x) {
        // Counted from the edge inward, so row 0 lies outermost.
        const int r = w - 1 - x;
        for (int y = 0; y < h; ++y)
            canvas.setPixel(x, y, patternPixel(program, r, y + sw));
    }
    for (int r = 0; r < fw; ++r) {
        const int y = h - 1 - r;
        for (int j = 0; j < w; ++j)
            canvas.setPixel(w - 1 - j, y, patternPixel(program, r, j + sh));
    }
    for (int x = 0; x < fw; ++x) {
        for (int j = 0; j < h - fw; ++j)
            canvas.setPixel(x, h - 1 - j, patternPixel(program, x, j + sw));
    }
}
