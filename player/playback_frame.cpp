/*
 * Builds a frame by filling it black and drawing the decoded parts in list order, so a later part
 * covers an earlier one. draw_part chooses the routine by part type and passes on `ms` for content
 * that moves, `now` for clock values, and neither for the font library. Rotation is a separate
 * step on the finished image.
 */
#include "player/playback_frame.h"

#include "compiler/compiled_layout.h"

#include "player/playback_border.h"
#include "player/playback_canvas.h"
#include "player/playback_dial.h"
#include "player/playback_font_library.h"
#include "player/playback_media.h"
#include "player/playback_template.h"

#include <QTransform>

namespace {

void draw_part(QImage& frame, const DecodedPart& part, qint64 ms, const QDateTime& now) {
    // Borders are drawn on the frame itself, without a canvas that limits them to the part's
    // rectangle.
    if (part.type == compiled::type_border) {
        draw_border_part(frame, part, ms);
        return;
    }
    SignCanvas canvas(frame, QRect(part.x, part.y, part.width, part.height));
    switch (part.type) {
    case compiled::type_image_text:
        draw_image_part(canvas, part, ms);
        break;
    case compiled::type_subtitle:
        draw_subtitle_part(canvas, part, ms);
        break;
    case compiled::type_template:
        draw_template_part(canvas, part, now);
        break;
    case compiled::type_dial:
        draw_dial_part(canvas, part, now);
        break;
    case compiled::type_font_library:
        draw_font_library_part(canvas, part);
        break;
    default:
        break;
    }
}

} // namespace

QImage render_sign_frame(const PlaybackProgram& program, qint64 ms, const QDateTime& now) {
    QImage frame(program.sign_size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before the parts.
    frame.fill(Qt::black);
    for (const DecodedPart& part : program.decoded.parts)
        draw_part(frame, part, ms, now);
    return frame;
}

QImage rotate_sign_frame(const QImage& frame, int rotation) {
    if (rotation < 1 || rotation > 3)
        return frame;
    // One or three turns swap the sides: 64 x 32 becomes 32 x 64.
    return frame.transformed(QTransform().rotate(90.0 * rotation));
}
