#include "model/picture_drawing.h"

#include "platform/file_extension.h"
#include "platform/picture.h"

#include <QFileInfo>
#include <QPainter>

namespace {

struct ExtensionFormat {
    const char16_t* extension;
    const char* format;
};

// Tried in this order; the four-letter forms of JPEG and TIFF are not among them.
const ExtensionFormat known_extensions[] = {
    {u".GIF", "gif"},  {u".ICO", "ico"}, {u".TIF", "tiff"},
    {u".JPG", "jpeg"}, {u".PNG", "png"}, {u".BMP", "bmp"},
};

const char* formatForPath(const QString& path) {
    for (const ExtensionFormat& entry : known_extensions) {
        if (file_extension::is(path, entry.extension))
            return entry.format;
    }
    return nullptr;
}

} // namespace

int draw_image_file(const QString& path, int frame, QImage& canvas, int width, int height) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return -1;
    const char* format = formatForPath(path);
    if (!format)
        return 0;
    const bool gif = qstrcmp(format, "gif") == 0;
    // Only a GIF has frames to count: with nothing to draw, no other picture is decoded.
    if (!gif && (width <= 0 || height <= 0 || canvas.isNull()))
        return 0;
    int frameCount = 0;
    const QImage decoded = picture::decode(path, format, frame, &frameCount);
    if (decoded.isNull())
        return 0;
    const int frames = gif ? frameCount : 0;
    if (width <= 0 || height <= 0 || canvas.isNull())
        return frames;

    QImage resampled = picture::resampleNearest(decoded, width, height);
    const int brightness = picture::correctionBrightness(picture::meanGrey(resampled));
    resampled = picture::adjustLight(resampled, brightness, 120);

    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, resampled);
    return frames;
}
