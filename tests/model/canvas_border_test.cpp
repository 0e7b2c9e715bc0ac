#include "model/canvas_border.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program whose pattern entry k of row r is the colour 0x00BBGGRR with red = k and
// green = r, so every drawn pixel says which entry it came from.
std::unique_ptr<program_struct> patternedProgram(int rows) {
    auto program = std::make_unique<program_struct>();
    program->frame = 1;
    program->frame_width = uint8_t(rows);
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 64; ++k)
            program->frame_pattern[r][k] = k | (r << 8);
    return program;
}

struct Entry {
    int row, k;
};

Entry entryAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qGreen(p), qRed(p)};
}

TEST(CanvasBorder, BandsTakeTheirRowsAndShiftedColumns) {
    // Canvas 100 x 20, border 2 rows, phase 3: s = 3 + W + 64 - 2 - 1 for the side bands.
    QImage canvas(100, 20, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    const auto program = patternedProgram(2);
    draw_canvas_border(canvas, *program, 3);
    const int sw = 3 + 100 + 64 - 2 - 1; // 164
    const int sh = 3 + 20 + 64 - 2 - 1;  // 84
    // Top band: row y, entry x + phase (the right band later covers x >= 98).
    EXPECT_EQ(entryAt(canvas, 0, 0).k, 3);
    EXPECT_EQ(entryAt(canvas, 70, 1).row, 1);
    EXPECT_EQ(entryAt(canvas, 70, 1).k, (70 + 3) % 64);
    // Right band: outermost column row 0, entry y + sw.
    EXPECT_EQ(entryAt(canvas, 99, 10).row, 0);
    EXPECT_EQ(entryAt(canvas, 99, 10).k, (10 + sw) % 64);
    EXPECT_EQ(entryAt(canvas, 98, 10).row, 1);
    // Bottom band runs right to left: pixel (W-1-j, H-1-r) = P[r][j + sh].
    EXPECT_EQ(entryAt(canvas, 99 - 40, 19).k, (40 + sh) % 64);
    EXPECT_EQ(entryAt(canvas, 99 - 40, 18).row, 1);
    // Left band runs upward from the bottom and stops below the top band.
    EXPECT_EQ(entryAt(canvas, 0, 19 - 5).k, (5 + sw) % 64);
    EXPECT_EQ(entryAt(canvas, 1, 19 - 5).row, 1);
    EXPECT_EQ(entryAt(canvas, 0, 1).k, 3); // still the top band
    // Inside stays black.
    EXPECT_EQ(canvas.pixel(50, 10), QColor(Qt::black).rgb());
}

TEST(CanvasBorder, HeightBeyondThePatternAndTinyCanvasesAreSafe) {
    const auto program = patternedProgram(8);
    program->frame_width = 200; // more rows than a pattern holds
    QImage canvas(30, 20, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    draw_canvas_border(canvas, *program, 0);
    EXPECT_EQ(entryAt(canvas, 15, 7).row, 7);
    EXPECT_EQ(canvas.pixel(15, 10), QColor(Qt::black).rgb());
    QImage tiny(4, 4, QImage::Format_RGB32);
    tiny.fill(Qt::black);
    draw_canvas_border(tiny, *program, 0);
    EXPECT_EQ(tiny.pixel(0, 0), QColor(Qt::black).rgb());
}

TEST(CanvasBorder, PhaseStepsBackAndWraps) {
    EXPECT_EQ(next_canvas_border_phase(5), 4);
    EXPECT_EQ(next_canvas_border_phase(1), 0);
    EXPECT_EQ(next_canvas_border_phase(0), 63);
}

} // namespace
