#include "model/region_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

std::ostream& operator<<(std::ostream& out, const box_rect& r) {
    return out << '(' << r.x << ',' << r.y << ' ' << r.w << 'x' << r.h << ')';
}

namespace {

using namespace region_geometry;

TEST(RegionGeometry, HandlesRunClockwiseAroundTheBox) {
    const box_rect box{10, 20, 100, 50};
    const box_rect expected[8] = {{10, 20, 6, 6},   {16, 20, 88, 2}, {104, 20, 6, 6},
                                  {108, 26, 2, 38}, {104, 64, 6, 6}, {16, 68, 88, 2},
                                  {10, 64, 6, 6},   {10, 26, 2, 38}};
    for (int tag = 0; tag < 8; ++tag)
        EXPECT_EQ(handle_rect(tag, box, 6), expected[tag]) << "tag " << tag;
}

struct DragCase {
    int tag;
    int dx, dy;
    box_rect expected;
};

TEST(RegionGeometry, HandleDragKeepsTheBoxInsideAndAtLeastTwoPixels) {
    const box_rect start{10, 10, 50, 40}; // parent 100 x 80
    const DragCase cases[] = {
        {handle_left, -5, 0, {5, 10, 55, 40}},
        {handle_left, -30, 0, {0, 10, 60, 40}}, // not below 0
        {handle_left, 100, 0, {58, 10, 2, 40}}, // not closer than 2 to the right
        {handle_top, 0, 100, {10, 48, 50, 2}},
        {handle_right, 200, 0, {10, 10, 90, 40}}, // not past the parent
        {handle_right, -100, 0, {10, 10, 2, 40}}, // at least 2
        {handle_bottom, 0, 100, {10, 10, 50, 70}},
        {handle_bottom_right, 5, 6, {10, 10, 55, 46}},
        {handle_top_left, -3, -4, {7, 6, 53, 44}},
        {handle_bottom_left, 4, 4, {14, 10, 46, 44}},
    };
    for (const DragCase& c : cases)
        EXPECT_EQ(drag_handle(c.tag, start, c.dx, c.dy, 100, 80), c.expected)
            << "tag " << c.tag << " by " << c.dx << "," << c.dy;
}

TEST(RegionGeometry, MovedBoxStaysInsideItsParent) {
    const box_rect parent{0, 0, 100, 80};
    EXPECT_EQ(keep_inside({90, 70, 20, 20}, parent), (box_rect{80, 60, 20, 20}));
    EXPECT_EQ(keep_inside({-5, -7, 20, 20}, parent), (box_rect{0, 0, 20, 20}));
    // Larger than the parent: its top-left corner on the parent's.
    EXPECT_EQ(keep_inside({30, 30, 150, 100}, parent), (box_rect{0, 0, 150, 100}));
}

TEST(RegionGeometry, RegionsFitIntoASmallerPanel) {
    // Panel 512 x 32.
    EXPECT_EQ(fit_into_panel({400, 0, 200, 32}, 512, 32), (box_rect{312, 0, 200, 32}));
    EXPECT_EQ(fit_into_panel({100, 0, 500, 32}, 512, 32), (box_rect{12, 0, 500, 32}));
    // Wider than the panel, starting inside it: cut at the panel's edge.
    EXPECT_EQ(fit_into_panel({10, 0, 600, 32}, 512, 32), (box_rect{10, 0, 502, 32}));
    // Wider than the panel and starting beyond its edge: 16 wide at its old left.
    EXPECT_EQ(fit_into_panel({520, 0, 600, 32}, 512, 32), (box_rect{520, 0, 16, 32}));
    EXPECT_EQ(fit_into_panel({0, 40, 64, 40}, 512, 32), (box_rect{0, 40, 64, 8}));
    EXPECT_EQ(fit_into_panel({0, 10, 64, 30}, 512, 32), (box_rect{0, 2, 64, 30}));
    EXPECT_EQ(fit_into_panel({0, 0, 64, 16}, 512, 32), (box_rect{0, 0, 64, 16}));
}

// A row of neighbours around R = (100, 20, 50 x 20) in a 300 x 100 panel.
const box_rect R{100, 20, 50, 20};
const QList<box_rect> row = {{10, 20, 40, 20},  // left of R, same rows
                             {200, 30, 30, 20}, // right of R, overlapping rows
                             {120, 70, 20, 10}, // below R
                             {0, 0, 300, 5}};   // a strip along the top

TEST(RegionGeometry, AlignMovesAgainstTheNearestNeighbour) {
    EXPECT_EQ(align(R, row, align_left, 300, 100), (box_rect{50, 20, 50, 20}));
    EXPECT_EQ(align(R, row, align_right, 300, 100), (box_rect{150, 20, 50, 20}));
    EXPECT_EQ(align(R, row, align_top, 300, 100), (box_rect{100, 5, 50, 20}));
    EXPECT_EQ(align(R, row, align_bottom, 300, 100), (box_rect{100, 50, 50, 20}));
    // Nothing to the right: against the panel's edge.
    EXPECT_EQ(align(R, {}, align_right, 300, 100), (box_rect{250, 20, 50, 20}));
}

TEST(RegionGeometry, ButtMovesOneEdgeToTheOverlappingNeighbour) {
    EXPECT_EQ(move_edge_command(R, row, butt_left, 300, 100), (box_rect{50, 20, 100, 20}));
    EXPECT_EQ(move_edge_command(R, row, butt_right, 300, 100), (box_rect{100, 20, 100, 20}));
    EXPECT_EQ(move_edge_command(R, row, butt_top, 300, 100), (box_rect{100, 5, 50, 35}));
    EXPECT_EQ(move_edge_command(R, row, butt_bottom, 300, 100), (box_rect{100, 20, 50, 50}));
    // A neighbour over R's left part pulls the left edge in, unless 10 pixels or less
    // would remain.
    EXPECT_EQ(move_edge_command(R, {{90, 20, 20, 20}}, butt_left, 300, 100),
              (box_rect{110, 20, 40, 20}));
    EXPECT_EQ(move_edge_command(R, {{90, 20, 50, 20}}, butt_left, 300, 100), R);
    // The right-edge rule counts a neighbour ending where R ends; the bottom one does not.
    EXPECT_EQ(move_edge_command(R, {{130, 10, 20, 20}}, butt_right, 300, 100),
              (box_rect{100, 20, 30, 20}));
    EXPECT_EQ(move_edge_command(R, {{110, 30, 20, 10}}, butt_bottom, 300, 100),
              (box_rect{100, 20, 50, 80}));
}

TEST(RegionGeometry, StretchMovesAnEdgeToTheNextEdgeOfAnyRegion) {
    EXPECT_EQ(move_edge_command(R, row, stretch_left, 300, 100), (box_rect{50, 20, 100, 20}));
    EXPECT_EQ(move_edge_command(R, row, stretch_right, 300, 100), (box_rect{100, 20, 100, 20}));
    EXPECT_EQ(move_edge_command(R, row, stretch_top, 300, 100), (box_rect{100, 5, 50, 35}));
    EXPECT_EQ(move_edge_command(R, row, stretch_bottom, 300, 100), (box_rect{100, 20, 50, 30}));
    // Beyond every other edge: to the panel's width.
    EXPECT_EQ(move_edge_command({250, 0, 20, 10}, row, stretch_right, 300, 100),
              (box_rect{250, 0, 50, 10}));
}

TEST(RegionGeometry, MaximiseButtsAllFourEdges) {
    EXPECT_EQ(maximise(R, row, 300, 100), (box_rect{50, 5, 150, 65}));
    EXPECT_EQ(maximise({10, 10, 20, 20}, {}, 300, 100), (box_rect{0, 0, 300, 100}));
}

} // namespace
