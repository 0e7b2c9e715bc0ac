#pragma once

// The geometry of region boxes on the editing canvas: the eight resize handles, dragging
// them, keeping a moved box inside its panel, fitting regions into a smaller panel, and the
// keyboard's align, butt, stretch and maximise commands.  Pure functions on rectangles in
// the region panel's coordinates.

#include <QList>

struct box_rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    friend bool operator==(const box_rect&, const box_rect&) = default;
};

// The handle tags, clockwise from the top-left corner.
enum handle_tag {
    handle_top_left = 0,
    handle_top = 1,
    handle_top_right = 2,
    handle_right = 3,
    handle_bottom_right = 4,
    handle_bottom = 5,
    handle_bottom_left = 6,
    handle_left = 7,
};

// The flags of the canvas's edge commands.
enum edge_command {
    butt_left = 1,
    butt_right = 2,
    butt_top = 4,
    butt_bottom = 8,
    stretch_left = 16,
    stretch_right = 32,
    stretch_top = 64,
    stretch_bottom = 128,
};

enum align_command { align_left, align_right, align_top, align_bottom };

namespace region_geometry {

// Where handle `tag` lies around a box: s × s corners and 2-pixel edge strips between them.
box_rect handle_rect(int tag, const box_rect& box, int handleSize);

// The box after dragging handle `tag` by (dx, dy) from `start`: a dragged left or top edge
// stays within 0 and 2 pixels of the opposite edge; a dragged right or bottom edge keeps
// the box at least 2 pixels and inside a parent of the given size.
box_rect drag_handle(int tag, const box_rect& start, int dx, int dy, int parentWidth,
                     int parentHeight);

// A moving box shifted back inside its parent: bottom, right, top, then left.  A box larger
// than the parent ends at the parent's top-left corner.
box_rect keep_inside(const box_rect& moving, const box_rect& parent);

// A region fitted into a panel that became smaller: moved left or up when it can, else cut,
// and given 16 (width) or 8 (height) pixels when nothing would be left.
box_rect fit_into_panel(const box_rect& region, int panelWidth, int panelHeight);

// The region moved against the nearest neighbour (or the panel edge) on one side.
box_rect align(const box_rect& region, const QList<box_rect>& others, align_command command,
               int panelWidth, int panelHeight);

// The region with one edge butted or stretched (one `edge_command` flag); a shrinking move
// that would leave 10 pixels or less is refused.
box_rect move_edge_command(const box_rect& region, const QList<box_rect>& others, int command,
                           int panelWidth, int panelHeight);

// Butt left, right, top, then bottom.
box_rect maximise(const box_rect& region, const QList<box_rect>& others, int panelWidth,
                  int panelHeight);

} // namespace region_geometry
