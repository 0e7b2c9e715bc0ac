/*
 * Rebuilds a border's colour pattern from its three bit planes, shifted for the given time, and
 * lays it around the part's area of the frame.
 */
#include "player/playback_border.h"

#include "compiler/border_part_layout.h"

#include "player/playback_timing.h"
#include "regions/render/region_border.h"

#include <QPainter>

namespace {

namespace layout = compiled::border_block;
constexpr int pattern_rows = layout::pattern_rows;
constexpr int pattern_columns = layout::pattern_columns;

bool pattern_bit(const QByteArray& planes, int plane, int row, int column) {
    const qsizetype at = plane * layout::plane_size + row * layout::plane_row_bytes + column / 8;
    return at < planes.size() && (uint8_t(planes.at(at)) >> (column % 8)) & 1;
}

} // namespace

void border_pattern(const DecodedPart& part, int shift, int32_t (&pattern)[8][64]) {
    for (int row = 0; row < pattern_rows; ++row) {
        for (int i = 0; i < pattern_columns; ++i) {
            // The remainder of a negative number is negative in C++, so the length is added and
            // reduced again: i = 0 with shift 3 gives the third column from the end.
            const int column = ((i - shift) % pattern_columns + pattern_columns) % pattern_columns;
            int32_t colour = 0;
            // Plane 0 fills the low byte, which is red in this order; planes 0 and 1 together give
            // 0x00FFFF, yellow.
            if (pattern_bit(part.frame_planes, 0, row, column))
                colour |= 0x0000FF;
            if (pattern_bit(part.frame_planes, 1, row, column))
                colour |= 0x00FF00;
            if (pattern_bit(part.frame_planes, 2, row, column))
                colour |= 0xFF0000;
            pattern[row][i] = colour;
        }
    }
}

void draw_border_part(QImage& frame, const DecodedPart& part, qint64 ms) {
    const QRect area(part.x, part.y, part.width, part.height);
    if (area.isEmpty() || !frame.rect().contains(area))
        return;
    int32_t pattern[8][64];
    border_pattern(part, border_shift_at(part, ms), pattern);
    // The border is drawn on a copy and painted back only on success, so a refused border leaves
    // the frame unchanged.
    QImage bordered = frame.copy(area);
    if (!draw_region_border(bordered, pattern, part.frame_width))
        return;
    QPainter painter(&frame);
    painter.drawImage(area.topLeft(), bordered);
}
