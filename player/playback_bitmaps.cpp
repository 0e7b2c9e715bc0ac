/*
 * Paints one-bit pictures onto a SignCanvas by testing each visible pixel's bit and writing only
 * the lit ones. Each drawing function first asks the canvas for the part of the block that can be
 * seen, so a huge or far-off block costs no more than its visible pixels.
 */
#include "player/playback_bitmaps.h"

#include "model/colour_codes.h"
#include "platform/colour.h"

#include <algorithm>

namespace {

bool bit_at(const QByteArray& bits, qint64 index, int bit) {
    return index >= 0 && index < bits.size() && (uint8_t(bits.at(qsizetype(index))) >> bit) & 1;
}

int column_bytes(int rows) {
    // Rounds up to whole bytes: 16 rows take 2, 17 take 3, and a negative count takes none.
    return (std::max(rows, 0) + 7) / 8;
}

} // namespace

bool row_bit(const QByteArray& bits, qint64 offset, const BitRows& rows, int x, int y) {
    // The row offset is multiplied in 64 bits, so large sizes from a file do not overflow int.
    // Pixel x = 10 is bit 2 of the row's byte 1.
    return bit_at(bits, offset + qint64(y) * rows.row_bytes + x / 8, x % 8);
}

void draw_page_planes(SignCanvas& canvas, qint64 atX, qint64 atY, const QByteArray& planes,
                      int planeCount, qint64 planeSize, const BitRows& rows) {
    // When nothing is visible this is a null QRect, whose right and bottom are -1, so the loops do
    // not run.
    const QRect visible = canvas.visiblePart(atX, atY, rows.width, rows.height);
    // The clamp keeps p inside lit[3]; colours without a plane stay off.
    const int count = std::clamp(planeCount, 0, 3);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        for (int x = visible.left(); x <= visible.right(); ++x) {
            bool lit[3] = {false, false, false};
            for (int p = 0; p < count; ++p)
                lit[p] = row_bit(planes, p * planeSize, rows, x, y);
            if (lit[0] || lit[1] || lit[2])
                canvas.put(int(atX + x), int(atY + y),
                           qRgb(lit[0] ? 255 : 0, lit[1] ? 255 : 0, lit[2] ? 255 : 0));
        }
    }
}

void draw_bit_rows(SignCanvas& canvas, qint64 atX, qint64 atY, const QByteArray& bits,
                   const BitRows& rows, QRgb colour) {
    const QRect visible = canvas.visiblePart(atX, atY, rows.width, rows.height);
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x)
            if (row_bit(bits, 0, rows, x, y))
                canvas.put(int(atX + x), int(atY + y), colour);
}

void draw_subtitle_character(SignCanvas& canvas, qint64 atX, qint64 atY,
                             const DecodedCharacter& character) {
    const QRect visible = canvas.visiblePart(atX, atY, character.columns, character.rows);
    const int perColumn = column_bytes(character.rows);
    const QRgb colour = colour_of_code(character.colour_code);
    for (int x = visible.left(); x <= visible.right(); ++x)
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            if (bit_at(character.bits, qint64(x) * perColumn + y / 8, 7 - y % 8))
                canvas.put(int(atX + x), int(atY + y), colour);
}

QRgb colour_of_code(uint8_t code) {
    return colour::toRgb(quint32(code_to_colour(code)));
}
