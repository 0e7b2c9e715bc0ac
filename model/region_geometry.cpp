#include "model/region_geometry.h"

#include <algorithm>

namespace {

constexpr int min_drag_size = 2;
constexpr int min_kept_size = 10;
constexpr int fallback_width = 16;
constexpr int fallback_height = 8;

bool overlapsVertically(const box_rect& n, const box_rect& r) {
    return n.bottom() > r.y && n.y < r.bottom();
}
bool overlapsHorizontally(const box_rect& n, const box_rect& r) {
    return n.right() > r.x && n.x < r.right();
}
bool touchesVertically(const box_rect& n, const box_rect& r) {
    return n.bottom() >= r.y && n.y <= r.bottom();
}
bool touchesHorizontally(const box_rect& n, const box_rect& r) {
    return n.right() >= r.x && n.x <= r.right();
}

// Keeps the largest (or smallest) of the candidates offered.
class Extreme {
public:
    explicit Extreme(bool largest) : m_largest(largest) {}
    void offer(int value) {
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

// Moves the left (or top) edge to `target`, the opposite edge staying.
void moveNearEdge(int& pos, int& size, int target) {
    if (target <= pos) {
        size += pos - target;
        pos = target;
    } else if (size - (target - pos) > min_kept_size) {
        size -= target - pos;
        pos = target;
    }
}

// Moves the right (or bottom) edge to `target`, the near edge staying.
void moveFarEdge(int pos, int& size, int target) {
    if (target >= pos + size || target - pos > min_kept_size)
        size = target - pos;
}

int buttTarget(const box_rect& r, const QList<box_rect>& others, int command, int pw, int ph) {
    switch (command) {
    case butt_left: {
        Extreme t(true);
        for (const box_rect& n : others)
            if (overlapsVertically(n, r) && n.right() < r.right())
                t.offer(n.right());
        return t.valueOr(0);
    }
    case butt_right: {
        Extreme t(false);
        for (const box_rect& n : others)
            if (overlapsVertically(n, r) && n.right() >= r.right())
                t.offer(n.x);
        return std::min(t.valueOr(pw), pw);
    }
    case butt_top: {
        Extreme t(true);
        for (const box_rect& n : others)
            if (overlapsHorizontally(n, r) && n.bottom() < r.bottom())
                t.offer(n.bottom());
        return t.valueOr(0);
    }
    default: { // butt_bottom
        Extreme t(false);
        for (const box_rect& n : others)
            if (overlapsHorizontally(n, r) && n.bottom() > r.bottom())
                t.offer(n.y);
        return std::min(t.valueOr(ph), ph);
    }
    }
}

int stretchTarget(const box_rect& r, const QList<box_rect>& others, int command, int pw, int ph) {
    switch (command) {
    case stretch_left: {
        Extreme t(true);
        for (const box_rect& n : others) {
            if (n.x < r.x)
                t.offer(n.x);
            if (n.right() < r.x)
                t.offer(n.right());
        }
        return t.valueOr(0);
    }
    case stretch_right: {
        Extreme t(false);
        for (const box_rect& n : others) {
            if (n.x > r.right())
                t.offer(n.x);
            if (n.right() > r.right())
                t.offer(n.right());
        }
        return std::min(t.valueOr(pw), pw);
    }
    case stretch_top: {
        Extreme t(true);
        for (const box_rect& n : others) {
            if (n.y < r.y)
                t.offer(n.y);
            if (n.bottom() < r.y)
                t.offer(n.bottom());
        }
        return t.valueOr(0);
    }
    default: { // stretch_bottom
        Extreme t(false);
        for (const box_rect& n : others) {
            if (n.y > r.bottom())
                t.offer(n.y);
            if (n.bottom() > r.bottom())
                t.offer(n.bottom());
        }
        return std::min(t.valueOr(ph), ph);
    }
    }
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
        r.x = std::clamp(start.x + dx, 0, std::max(0, start.right() - min_drag_size));
        r.w = start.right() - r.x;
    }
    if (top) {
        r.y = std::clamp(start.y + dy, 0, std::max(0, start.bottom() - min_drag_size));
        r.h = start.bottom() - r.y;
    }
    if (right)
        r.w = std::max(std::min(start.w + dx, parentWidth - r.x), min_drag_size);
    if (bottom)
        r.h = std::max(std::min(start.h + dy, parentHeight - r.y), min_drag_size);
    return r;
}

box_rect keep_inside(const box_rect& moving, const box_rect& parent) {
    box_rect r = moving;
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
    box_rect r = region;
    if (r.right() > panelWidth) {
        const int d = r.right() - panelWidth;
        if (r.x >= d)
            r.x -= d;
        else
            r.w = r.w - d > 0 ? r.w - d : fallback_width;
    }
    if (r.bottom() > panelHeight) {
        const int d = r.bottom() - panelHeight;
        if (r.y >= d)
            r.y -= d;
        else
            r.h = r.h - d > 0 ? r.h - d : fallback_height;
    }
    return r;
}

box_rect align(const box_rect& region, const QList<box_rect>& others, align_command command,
               int panelWidth, int panelHeight) {
    box_rect r = region;
    switch (command) {
    case align_left: {
        Extreme t(true);
        for (const box_rect& n : others)
            if (touchesVertically(n, region) && n.right() < region.x)
                t.offer(n.right());
        r.x = t.valueOr(0);
        break;
    }
    case align_right: {
        Extreme t(false);
        for (const box_rect& n : others)
            if (touchesVertically(n, region) && n.x > region.right())
                t.offer(n.x);
        r.x = t.valueOr(panelWidth) - region.w;
        break;
    }
    case align_top: {
        Extreme t(true);
        for (const box_rect& n : others)
            if (touchesHorizontally(n, region) && n.bottom() < region.y)
                t.offer(n.bottom());
        r.y = t.valueOr(0);
        break;
    }
    case align_bottom: {
        Extreme t(false);
        for (const box_rect& n : others)
            if (touchesHorizontally(n, region) && n.y > region.bottom())
                t.offer(n.y);
        r.y = t.valueOr(panelHeight) - region.h;
        break;
    }
    }
    return r;
}

box_rect move_edge_command(const box_rect& region, const QList<box_rect>& others, int command,
                           int panelWidth, int panelHeight) {
    box_rect r = region;
    const bool butt = command <= butt_bottom;
    const int target = butt ? buttTarget(region, others, command, panelWidth, panelHeight)
                            : stretchTarget(region, others, command, panelWidth, panelHeight);
    switch (command) {
    case butt_left:
    case stretch_left:
        moveNearEdge(r.x, r.w, target);
        break;
    case butt_top:
    case stretch_top:
        moveNearEdge(r.y, r.h, target);
        break;
    case butt_right:
    case stretch_right:
        moveFarEdge(r.x, r.w, target);
        break;
    case butt_bottom:
    case stretch_bottom:
        moveFarEdge(r.y, r.h, target);
        break;
    default:
        break;
    }
    return r;
}

box_rect maximise(const box_rect& region, const QList<box_rect>& others, int panelWidth,
                  int panelHeight) {
    box_rect r = region;
    for (int command : {butt_left, butt_right, butt_top, butt_bottom})
        r = move_edge_command(r, others, command, panelWidth, panelHeight);
    return r;
}

} // namespace region_geometry
