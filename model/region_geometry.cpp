/*
 * Computes new region boxes for handle drags, panel fitting and the keyboard commands. A butt or
 * stretch runs in two stages: a target function scans the neighbours for one coordinate through
 * Extreme, then moveNearEdge or moveFarEdge applies or refuses it. Vertical commands transpose the
 * region and its neighbours, run the same code and transpose the result back. No state is kept and
 * inputs stay unchanged, so maximise has to pass each result on to the next command.
 */
#include "model/region_geometry.h"

#include <algorithm>

namespace {

constexpr int min_drag_size = 2;
constexpr int min_kept_size = 10;
constexpr int fallback_width = 16;
constexpr int fallback_height = 8;

// The rules below are written for the horizontal edges (left, right); the vertical ones
// run the same rules on transposed rectangles (x with y, width with height).
box_rect transposed(const box_rect& r) {
    return {r.y, r.x, r.h, r.w};
}

QList<box_rect> transposed(const QList<box_rect>& boxes) {
    QList<box_rect> out;
    out.reserve(boxes.size());
    for (const box_rect& b : boxes)
        out.append(transposed(b));
    return out;
}

// n lies beside r across the other axis: overlapping, or also just touching.
bool overlapsAcross(const box_rect& n, const box_rect& r) {
    // Strict, so a box ending at y 10 and one starting at y 10 do not overlap, yet they do touch.
    // The butt targets use this test, the align functions touchesAcross.
    return n.bottom() > r.y && n.y < r.bottom();
}
bool touchesAcross(const box_rect& n, const box_rect& r) {
    return n.bottom() >= r.y && n.y <= r.bottom();
}

// Keeps the largest (or smallest) of the candidates offered.
class Extreme {
public:
    explicit Extreme(bool largest) : m_largest(largest) {}
    void offer(int value) {
        // The first offer is taken whatever its value; otherwise the initial 0 would beat negative
        // coordinates in a search for the largest.
        if (!m_found || (m_largest ? value > m_value : value < m_value))
            m_value = value;
        m_found = true;
    }
    int valueOr(int fallback) const { return m_found ? m_value : fallback; }

private:
    bool m_largest;
    bool m_found = false;
    int m_value = 0;
};

// Moves the near (left) edge to `target`, the far edge staying.
void moveNearEdge(box_rect& r, int target) {
    if (target <= r.x) {
        // The width changes before x because it needs the old x; both change by the same amount,
        // which holds the far edge still.
        r.w += r.x - target;
        r.x = target;
    } else if (r.w - (target - r.x) > min_kept_size) {
        // With x 0 and w 30, target 19 leaves 11 pixels and is applied, while target 20 leaves 10
        // and the box stays as it was.
        r.w -= target - r.x;
        r.x = target;
    }
}

// Moves the far (right) edge to `target`, the near edge staying.
void moveFarEdge(box_rect& r, int target) {
    // Growing needs no size check. The check on shrinking also refuses a target left of r.x, which
    // buttFarTarget returns when a neighbour starts before r and reaches past it.
    if (target >= r.right() || target - r.x > min_kept_size)
        r.w = target - r.x;
}

// A neighbour may reach into r: with r from 50 to 100 and a neighbour ending at 60, the target is
// 60 and the left edge moves inward.
int buttNearTarget(const box_rect& r, const QList<box_rect>& others) {
    Extreme t(true);
    for (const box_rect& n : others)
        if (overlapsAcross(n, r) && n.right() < r.right())
            t.offer(n.right());
    return t.valueOr(0);
}

// A neighbour whose far edge equals r's counts for the right edge but not for the bottom
// edge: `equalCounts` says which.
int buttFarTarget(const box_rect& r, const QList<box_rect>& others, int limit, bool equalCounts) {
    Extreme t(false);
    for (const box_rect& n : others)
        if (overlapsAcross(n, r) &&
            (n.right() > r.right() || (equalCounts && n.right() == r.right())))
            t.offer(n.x);
    return std::min(t.valueOr(limit), limit);
}

// Neighbours count wherever they lie across the axis, and both their edges are stops. The strict
// comparisons let a repeated command go on: from x 50, with a neighbour from 10 to 30, the edge
// goes to 30, then 10, then 0.
int stretchNearTarget(const box_rect& r, const QList<box_rect>& others) {
    Extreme t(true);
    for (const box_rect& n : others) {
        if (n.x < r.x)
            t.offer(n.x);
        if (n.right() < r.x)
            t.offer(n.right());
    }
    return t.valueOr(0);
}

int stretchFarTarget(const box_rect& r, const QList<box_rect>& others, int limit) {
    Extreme t(false);
    for (const box_rect& n : others) {
        if (n.x > r.right())
            t.offer(n.x);
        if (n.right() > r.right())
            t.offer(n.right());
    }
    return std::min(t.valueOr(limit), limit);
}

// The strict test skips a neighbour that r already abuts, so repeating the command carries r on to
// the next one or to 0.
box_rect alignNear(const box_rect& r, const QList<box_rect>& others) {
    Extreme t(true);
    for (const box_rect& n : others)
        if (touchesAcross(n, r) && n.right() < r.x)
            t.offer(n.right());
    return {t.valueOr(0), r.y, r.w, r.h};
}

box_rect alignFar(const box_rect& r, const QList<box_rect>& others, int limit) {
    Extreme t(false);
    for (const box_rect& n : others)
        if (touchesAcross(n, r) && n.x > r.right())
            t.offer(n.x);
    return {t.valueOr(limit) - r.w, r.y, r.w, r.h};
}

// Cuts or moves r along the axis so that it ends inside `limit`.
box_rect fitAlong(box_rect r, int limit, int fallback) {
    if (r.right() <= limit)
        return r;
    const int d = r.right() - limit;
    // Moving suffices when x can give up the whole excess d. With limit 100, x 90 and w 20 move to
    // x 80, while x 5 and w 110 keep x and are cut to w 95.
    if (r.x >= d)
        r.x -= d;
    else
        r.w = r.w - d > 0 ? r.w - d : fallback;
    return r;
}

} // namespace

namespace region_geometry {

box_rect handle_rect(int tag, const box_rect& b, int s) {
    const int r = b.right();
    const int bottom = b.bottom();
    switch (tag) {
    case handle_top_left:
        return {b.x, b.y, s, s};
    case handle_top:
        return {b.x + s, b.y, b.w - 2 * s, 2};
    case handle_top_right:
        return {r - s, b.y, s, s};
    case handle_right:
        return {r - 2, b.y + s, 2, b.h - 2 * s};
    case handle_bottom_right:
        return {r - s, bottom - s, s, s};
    case handle_bottom:
        return {b.x + s, bottom - 2, b.w - 2 * s, 2};
    case handle_bottom_left:
        return {b.x, bottom - s, s, s};
    default: // handle_left
        return {b.x, b.y + s, 2, b.h - 2 * s};
    }
}

box_rect drag_handle(int tag, const box_rect& start, int dx, int dy, int parentWidth,
                     int parentHeight) {
    const bool left = tag == handle_top_left || tag == handle_bottom_left || tag == handle_left;
    const bool top = tag == handle_top_left || tag == handle_top || tag == handle_top_right;
    const bool right = tag == handle_top_right || tag == handle_right || tag == handle_bottom_right;
    const bool bottom =
        tag == handle_bottom_right || tag == handle_bottom || tag == handle_bottom_left;
    box_rect r = start;
    if (left) {
        // dx counts from `start`, not from the previous mouse step. The inner max keeps the upper
        // bound from dropping below 0, since std::clamp requires ordered bounds.
        r.x = std::clamp(start.x + dx, 0, std::max(0, start.right() - min_drag_size));
        r.w = start.right() - r.x;
    }
    if (top) {
        r.y = std::clamp(start.y + dy, 0, std::max(0, start.bottom() - min_drag_size));
        r.h = start.bottom() - r.y;
    }
    // The minimum is applied last, so it wins over the parent's bound when fewer than 2 pixels
    // remain there.
    if (right)
        r.w = std::max(std::min(start.w + dx, parentWidth - r.x), min_drag_size);
    if (bottom)
        r.h = std::max(std::min(start.h + dy, parentHeight - r.y), min_drag_size);
    return r;
}

box_rect keep_inside(const box_rect& moving, const box_rect& parent) {
    box_rect r = moving;
    // The far edges go first so that the near edges have the last word: a box 120 wide in a parent
    // from 0 to 100 is shifted to x -20 here, then back to 0.
    if (r.bottom() > parent.bottom())
        r.y -= r.bottom() - parent.bottom();
    if (r.right() > parent.right())
        r.x -= r.right() - parent.right();
    if (r.y < parent.y)
        r.y = parent.y;
    if (r.x < parent.x)
        r.x = parent.x;
    return r;
}

box_rect fit_into_panel(const box_rect& region, int panelWidth, int panelHeight) {
    const box_rect r = fitAlong(region, panelWidth, fallback_width);
    return transposed(fitAlong(transposed(r), panelHeight, fallback_height));
}

box_rect align(const box_rect& region, const QList<box_rect>& others, align_command command,
               int panelWidth, int panelHeight) {
    switch (command) {
    case align_left:
        return alignNear(region, others);
    case align_right:
        return alignFar(region, others, panelWidth);
    case align_top:
        return transposed(alignNear(transposed(region), transposed(others)));
    default: // align_bottom
        return transposed(alignFar(transposed(region), transposed(others), panelHeight));
    }
}

box_rect move_edge_command(const box_rect& region, const QList<box_rect>& others, int command,
                           int panelWidth, int panelHeight) {
    const bool vertical = command == butt_top || command == butt_bottom || command == stretch_top ||
                          command == stretch_bottom;
    box_rect r = vertical ? transposed(region) : region;
    const QList<box_rect> beside = vertical ? transposed(others) : others;
    const int limit = vertical ? panelHeight : panelWidth;
    switch (command) {
    case butt_left:
    case butt_top:
        moveNearEdge(r, buttNearTarget(r, beside));
        break;
    case butt_right:
    case butt_bottom:
        moveFarEdge(r, buttFarTarget(r, beside, limit, command == butt_right));
        break;
    case stretch_left:
    case stretch_top:
        moveNearEdge(r, stretchNearTarget(r, beside));
        break;
    case stretch_right:
    case stretch_bottom:
        moveFarEdge(r, stretchFarTarget(r, beside, limit));
        break;
    default:
        // Combined flags match no case: butt_left | butt_top (5) returns the region unchanged.
        return region;
    }
    return vertical ? transposed(r) : r;
}

box_rect maximise(const box_rect& region, const QList<box_rect>& others, int panelWidth,
                  int panelHeight) {
    box_rect r = region;
    // The order matters: the vertical steps see the box already widened, so neighbours it did not
    // overlap before can now stop its top and bottom edges.
    for (int command : {butt_left, butt_right, butt_top, butt_bottom})
        r = move_edge_command(r, others, command, panelWidth, panelHeight);
    return r;
}

} // namespace region_geometry
