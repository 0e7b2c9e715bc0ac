#include "compiler/compile_sources.h"

#include "model/picture_drawing.h"
#include "platform/font_setup.h"
#include "regions/render/file_state_notice.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

// The same fonts the preview draws with, so compiled text measures as it shows.
QFont compile_font(const TextFont& font) {
    return sign_font(font.name, font.point_size);
}

QImage black_canvas(int width, int height) {
    QImage canvas(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    return canvas;
}

int picture_frames(const QString& path, int, int) {
    // Counting needs the decoder's answer only: without a canvas the picture is not
    // resampled, corrected and drawn a second time for nothing.
    QImage noCanvas;
    QString leftOut;
    const int frames = draw_image_file(path, 0, noCanvas, 0, 0, nullptr, &leftOut);
    if (frames < 0)
        return 0;
    // The compile goes on with the frames taken; the user learns the rest are not sent.
    if (!leftOut.isEmpty())
        tell_once_per_file_state(path, leftOut);
    return frames == 0 ? 1 : frames;
}

QImage picture_frame(const QString& path, int frame, int width, int height, QString& failure) {
    QImage canvas = black_canvas(width, height);
    draw_image_file(path, frame, canvas, width, height, &failure);
    return canvas;
}

QSize text_size(const TextFont& font, const QString& text) {
    const QFont drawing = compile_font(font);
    return QSize(QFontMetrics(drawing).horizontalAdvance(text), sign_line_box(drawing).height);
}

QImage text_image(const TextFont& font, const QString& text) {
    const QSize size = text_size(font, text);
    QImage canvas = black_canvas(size.width(), size.height());
    QPainter painter(&canvas);
    painter.setFont(compile_font(font));
    painter.setPen(Qt::red);
    draw_text_at(painter, 0, 0, text);
    return canvas;
}

} // namespace

bool compile_stop_requested(const CompileSources& sources) {
    return sources.stop_requested && sources.stop_requested();
}

CompileSources default_compile_sources() {
    CompileSources sources;
    sources.count_picture_frames = picture_frames;
    sources.draw_picture = picture_frame;
    sources.measure_text = text_size;
    sources.draw_text = text_image;
    return sources;
}
