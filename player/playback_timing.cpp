/*
 * Works out what a region shows from the time since the start alone, keeping no state between
 * calls. Image and subtitle parts become a list of segments with durations; locate wraps the time
 * into one cycle and finds the running segment and its elapsed time. Scrolling content turns that
 * elapsed time into pixels with the same step length that set the duration, so the two must stay
 * in line. Borders need no list, as their pattern repeats after a fixed number of steps.
 */
#include "player/playback_timing.h"

#include "compiler/border_part_layout.h"

#include <QList>

#include <algorithm>

namespace {

constexpr int pattern_columns = compiled::border_block::pattern_columns;

// One stretch of a region's timeline.
struct Segment {
    qint64 duration = 0;
    int item = 0;
    // -1 marks an item that scrolls as a whole; subtitles leave it at 0.
    int page = 0;
};

struct Located {
    Segment segment;
    qint64 elapsed = 0; // since the segment began
};

// The segment that runs `ms` after the start of a timeline that repeats; nullopt when the
// timeline has no length.
std::optional<Located> locate(const QList<Segment>& segments, qint64 ms) {
    qint64 cycle = 0;
    for (const Segment& s : segments)
        cycle += s.duration;
    if (cycle <= 0)
        return std::nullopt;
    // Times before the start count as 0. With segments of 2000 and 3000 ms, 7500 wraps to 2500,
    // which is 500 ms into the second.
    qint64 at = std::max<qint64>(ms, 0) % cycle;
    for (const Segment& s : segments) {
        if (at < s.duration)
            return Located{s, at};
        at -= s.duration;
    }
    return std::nullopt;
}

bool scrolls(const DecodedImageItem& item) {
    return item.item.effect == continuous_move_effect;
}

QList<Segment> image_timeline(const DecodedPart& part) {
    QList<Segment> segments;
    const qint64 height = part.content_height;
    for (int i = 0; i < part.image_items.size(); ++i) {
        const DecodedImageItem& item = part.image_items.at(i);
        // Without this, a scrolling item with no pages would still take up one empty region height
        // of travel.
        if (item.pages.isEmpty())
            continue;
        if (scrolls(item)) {
            // In from below, through every page, out at the top.
            const qint64 travel = height * (item.pages.size() + 1);
            // Three pages of height 32 travel 128 pixels, which takes 1280 ms at speed 0.
            segments.append({travel * scroll_step_ms(item.item.speed), i, -1});
            continue;
        }
        for (int p = 0; p < item.pages.size(); ++p)
            segments.append({page_stay_ms(item.item), i, p});
    }
    return segments;
}

} // namespace

qint64 scroll_step_ms(int speed) {
    // Speed 0 gives 10 ms and 15 gives 160. Clamping keeps the result above zero, which matters
    // because callers divide by it.
    return 10 * (qint64(std::clamp(speed, 0, 15)) + 1);
}

qint64 border_step_ms(int speed) {
    return 20 * (qint64(std::clamp(speed, 0, 15)) + 1);
}

qint64 page_stay_ms(const DecodedMediaItem& item) {
    return 1000 * qint64(std::max<int>(item.stay, 1));
}

std::optional<ImagePageShown> image_page_at(const DecodedPart& part, qint64 ms) {
    const std::optional<Located> at = locate(image_timeline(part), ms);
    if (!at)
        return std::nullopt;
    ImagePageShown shown{at->segment.item, at->segment.page, 0};
    if (shown.page < 0) {
        const int speed = part.image_items.at(shown.item).item.speed;
        shown.scrolled = at->elapsed / scroll_step_ms(speed);
    }
    return shown;
}

qint64 subtitle_width(const DecodedSubtitleItem& item) {
    qint64 width = 0;
    for (const DecodedCharacter& c : item.characters)
        width += std::max(c.columns, 0);
    return width;
}

std::optional<SubtitleShown> subtitle_at(const DecodedPart& part, qint64 ms) {
    QList<Segment> segments;
    for (int i = 0; i < part.subtitle_items.size(); ++i) {
        const DecodedSubtitleItem& item = part.subtitle_items.at(i);
        const qint64 width = subtitle_width(item);
        // An item without width is left out, or the region would stay blank for a whole pass
        // across it.
        if (width > 0)
            segments.append({(part.content_width + width) * scroll_step_ms(item.item.speed), i, 0});
    }
    const std::optional<Located> at = locate(segments, ms);
    if (!at)
        return std::nullopt;
    const int speed = part.subtitle_items.at(at->segment.item).item.speed;
    const qint64 moved = at->elapsed / scroll_step_ms(speed);
    // In a region 64 wide, a 100 pixel item starts at 64 and has moved 163 at its last step, so x
    // is -99 and one column is still in view.
    return SubtitleShown{at->segment.item, part.content_width - moved};
}

int border_shift_at(const DecodedPart& part, qint64 ms) {
    const uint8_t movement = part.frame_action[0];
    if (movement != 1 && movement != 2)
        return 0;
    const int steps =
        int((std::max<qint64>(ms, 0) / border_step_ms(part.frame_speed[0])) % pattern_columns);
    // Moving backwards by 5 of 64 columns is a shift of 59; the outer remainder turns the 64 of
    // step 0 into 0.
    return movement == 1 ? steps : (pattern_columns - steps) % pattern_columns;
}
