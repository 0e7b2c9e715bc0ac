/*
 * Draws an analogue clock face into an image: text lines first, then the hour and minute marks,
 * then the hands, so later parts cover earlier ones. draw_dial_region sets the painter's font
 * before anything else, because line heights and hour numerals are measured with it. The functions
 * outside the anonymous namespace only compute angles and positions, in integers or truncated to
 * whole pixels.
 */
#include "regions/render/dial_renderer.h"

#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/colour.h"
#include "platform/font_setup.h"
#include "regions/render/template_renderer.h"

#include <QPainter>

#include <cmath>

namespace {

QColor paletteColour(int colourMode, int index) {
    return colour::toQColor(quint32(palette_colour(colourMode, index)));
}

void drawTextLines(QPainter& painter, const window_struct& region, const DigitGroups& groups,
                   int width, int height) {
    const QList<TemplateLine> lines =
        expand_template(fixed_text(region.template_text), fixed_text(region.glyph_list), groups);
    const int lineHeight = sign_line_box(painter.font()).height;
    for (int i = 0; i < lines.size(); ++i) {
        const int x = template_line_start(painter, lines.at(i), region, width);
        draw_template_line(painter, lines.at(i), x, dial_line_top(i, region, lineHeight, height));
    }
}

// Type 0 draws a filled dot, type 1 a numeral, and other types draw nothing.
void drawHourMark(QPainter& painter, const window_struct& region, int m, QPoint at,
                  const QColor& colour) {
    if (region.dial_mark_type[1] == 0) {
        const int s = region.dial_mark_size[1];
        if (s <= 0)
            return;
        painter.setPen(colour);
        painter.setBrush(colour);
        // With s = 3 the rectangle starts 3 pixels left of and above the mark and has side 5; the
        // outline pen adds one pixel.
        painter.drawEllipse(QRect(at.x() - s, at.y() - s, 2 * s - 1, 2 * s - 1));
    } else if (region.dial_mark_type[1] == 1) {
        // `m` is a multiple of 5 from 0 to 55, so the index runs from 0 to 11. The table is needed
        // because mark 0 lies at the bottom of the dial.
        const QString label = QString::number(dial_hour_labels[m / 5]);
        const QFontMetrics metrics = painter.fontMetrics();
        painter.setPen(colour);
        draw_text_at(painter, at.x() - metrics.horizontalAdvance(label) / 2,
                     at.y() - sign_line_box(painter.font()).height / 2, label);
    }
}

void drawMarks(QPainter& painter, const window_struct& region, int width, int height,
               int colourMode) {
    const QColor hourColour = paletteColour(colourMode, region.dial_colors[1]);
    const QColor minuteColour = paletteColour(colourMode, region.dial_colors[2]);
    for (int m = 0; m < 60; ++m) {
        const QPoint at = dial_mark_position(m, width, height);
        if (m % 5 == 0) {
            // Minute marks are single pixels and appear only when their size is exactly 1.
            drawHourMark(painter, region, m, at, hourColour);
        } else if (region.dial_mark_size[2] == 1) {
            painter.setPen(minuteColour);
            painter.drawPoint(at);
        }
    }
}

void drawHand(QPainter& painter, int penWidth, const QColor& colour, QPoint from, QPoint end) {
    // Qt draws a pen of width 0 as a one-pixel line, so a hand without width has to be skipped
    // here.
    if (penWidth <= 0)
        return;
    painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, end);
}

} // namespace

// Degrees clockwise from the top, in integer division. 15:40:30 gives the minute hand 240 + 3 =
// 243, the hour hand 90 + 243 / 12 = 110 and the second hand 180.
DialHandAngles dial_hand_angles(int hour, int minute, int second) {
    const int minuteAngle = minute * 6 + (second * 6) / 60;
    return {(hour % 12) * 30 + minuteAngle / 12, minuteAngle, second * 6};
}

// Mark 0 is at the bottom and the marks run anticlockwise, 6 pixels inside the edge: on a 64 x 64
// image mark 0 is at (32, 58).
QPoint dial_mark_position(int m, int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    const double a = m * 6 * 3.1415926 / 180;
    return QPoint(int(std::trunc(cx + (cx - 6) * std::sin(a))),
                  int(std::trunc(cy + (cy - 6) * std::cos(a))));
}

QPoint dial_hand_end(int angle, int reachX, int reachY, int width, int height) {
    // The quarter turn taken off makes angle 0 point up; as y grows downwards, larger angles turn
    // clockwise.
    const double b = angle * 0.017453292 - 1.5707963;
    return QPoint(int(std::trunc(width / 2 + reachX * std::cos(b))),
                  int(std::trunc(height / 2 + reachY * std::sin(b))));
}

int dial_line_top(int index, const window_struct& region, int lineHeight, int height) {
    // Dividing first drops the remainder: height 64 gives 45. For height 70 and line height 12 the
    // base is 50, or 44 with flags 1 and 2 both set. With flag 0 also set, the lines start at 11,
    // 44 and 56.
    int base = (height / 7) * 5;
    if (region.show_flags[1] > 0 && region.show_flags[2] > 0)
        base -= lineHeight / 2;
    if (region.show_flags[0] > 0) {
        if (index == 0)
            return height / 6;
        return base + (index - 1) * lineHeight;
    }
    return base + index * lineHeight;
}

void draw_dial_region(QImage& content, const window_struct& region, const DigitGroups& groups,
                      const QDateTime& time, int colourMode) {
    const int w = content.width();
    const int h = content.height();
    QPainter painter(&content);
    painter.setFont(sign_font(fixed_text(region.font_name), region.font_size));
    drawTextLines(painter, region, groups, w, h);
    drawMarks(painter, region, w, h, colourMode);

    const QTime clock = time.time();
    const DialHandAngles angles = dial_hand_angles(clock.hour(), clock.minute(), clock.second());
    struct Hand {
        int width;
        int colour;
        int angle;
        int divisor;
    };
    // Drawn in this order, the hour hand ends up on top. A larger divisor gives a longer hand: at
    // width 64 the horizontal reaches are 32 - 9 = 23, 32 - 12 = 20 and 32 - 16 = 16.
    const Hand hands[3] = {
        {region.dial_hand_width[2], region.dial_colors[5], angles.second, 7},
        {region.dial_hand_width[1], region.dial_colors[4], angles.minute, 5},
        {region.dial_hand_width[0], region.dial_colors[3], angles.hour, 4},
    };
    for (const Hand& hand : hands) {
        const QPoint end =
            dial_hand_end(hand.angle, w / 2 - w / hand.divisor, h / 2 - h / hand.divisor, w, h);
        drawHand(painter, hand.width, paletteColour(colourMode, hand.colour), QPoint(w / 2, h / 2),
                 end);
    }
}
