#include "compiler/compile_sources.h"

#include "model/picture_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

// Sign fonts named after the fonts of the machines the projects come from.
QString drawing_family(const QString& name) {
    if (name == QStringLiteral("宋体"))
        return QStringLiteral("WenQuanYi Zen Hei");
    if (name.compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return name;
}

QFont sign_font(const TextFont& font) {
    QFont qfont(drawing_family(font.name));
    qfont.setPixelSize(std::max(1, font.point_size * 96 / 72));
    qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}

QImage black_canvas(int width, int height) {
    QImage canvas(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    return canvas;
}

int picture_frames(const QString& path, int width, int height) {
    QImage canvas = black_canvas(width, height);
    const int frames = draw_image_file(path, 0, canvas, width, height);
    if (frames < 0)
        return 0;
    return frames == 0 ? 1 : frames;
}

QImage picture_frame(const QString& path, int frame, int width, int height) {
    QImage canvas = black_canvas(width, height);
    draw_image_file(path, frame, canvas, width, height);
    return canvas;
}

QSize text_size(const TextFont& font, const QString& text) {
    const QFontMetrics metrics(sign_font(font));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QImage text_image(const TextFont& font, const QString& text) {
    const QSize size = text_size(font, text);
    QImage canvas = black_canvas(size.width(), size.height());
    QPainter painter(&canvas);
    painter.setFont(sign_font(font));
    painter.setPen(Qt::red);
    painter.drawText(QPoint(0, QFontMetrics(sign_font(font)).ascent()), text);
    return canvas;
}

} // namespace

CompileSources default_compile_sources() {
    CompileSources sources;
    sources.count_picture_frames = picture_frames;
    sources.draw_picture = picture_frame;
    sources.measure_text = text_size;
    sources.draw_text = text_image;
    return sources;
}
