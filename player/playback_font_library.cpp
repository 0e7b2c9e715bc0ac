/*
 * Draws the default text into an image of its own, then copies the lit pixels to the canvas as
 * pure red. The lines are joined into one unless the part is multi-line, and placed one by one by
 * alignment. An empty text or region ends the work before an image or painter is made.
 */
#include "player/playback_font_library.h"

#include "model/tables.h"
#include "platform/font_setup.h"
#include "platform/text_codec.h"

#include <QPainter>

namespace {

constexpr int align_centre = 1;
constexpr int align_right = 2;
constexpr int multi_line = 1;

} // namespace

void draw_font_library_part(SignCanvas& canvas, const DecodedPart& part) {
    QStringList lines = glyph_lines(text_codec::fromAnsi(part.text_bytes));
    // QFont::setPixelSize needs a size above zero, and a step of zero would stack the lines on one
    // spot.
    const int lineHeight = qMax(1, int(part.font_size));
    // The sizes come from the file: nothing is drawn beyond the part's place on the sign.
    const int width = qMin(part.content_width, canvas.area().width());
    const int height = qMin(part.content_height, canvas.area().height());
    if (lines.isEmpty() || width <= 0 || height <= 0)
        return;
    if (part.show_type != multi_line)
        lines = {lines.join(QLatin1Char(' '))};

    QImage content = make_sign_image(width, height);
    QPainter painter(&content);
    QFont font = sign_font(QStringLiteral("宋体"), 1);
    font.setPixelSize(lineHeight);
    painter.setFont(font);
    painter.setPen(Qt::red);
    const QFontMetrics metrics = painter.fontMetrics();
    int top = part.show_type == multi_line ? 0 : (height - lineHeight) / 2;
    for (const QString& line : std::as_const(lines)) {
        const int advance = metrics.horizontalAdvance(line);
        int x = 0;
        // Text wider than the region gets a negative x: with width 64 and advance 80, centring
        // gives -8 and right alignment -16.
        if (part.font_para == align_centre)
            x = (width - advance) / 2;
        else if (part.font_para == align_right)
            x = width - advance;
        draw_text_at(painter, x, top, line);
        top += lineHeight;
    }
    painter.end();

    // Black pixels are skipped, so what the canvas already shows stays visible around the letters.
    for (int y = 0; y < content.height(); ++y)
        for (int x = 0; x < content.width(); ++x)
            if ((content.pixel(x, y) & 0xFFFFFF) != 0)
                canvas.put(x, y, qRgb(255, 0, 0));
}
