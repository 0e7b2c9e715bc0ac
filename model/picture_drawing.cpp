#include "model/picture_drawing.h"

#include "platform/bounded_file.h"
#include "platform/file_extension.h"
#include "platform/picture.h"
#include "platform/picture_cache.h"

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

void prepare_image_file(const QString& path, int frame) {
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (const char* format = formatForPath(path); format && file.isFile())
        PictureCache::prepare(file, format, frame);
}

QString image_file_refusal(const QString& path) {
    QString failure;
    const QFileInfo file(path);
    const char* format = formatForPath(path);
    if (!file.exists() || !format)
        return failure;
    if (!file.isFile())
        return bounded_file::check_regular(path).message();
    return PictureCache::decoded(file, format, 0).failure;
}

int draw_image_file(const QString& path, int frame, QImage& canvas, int width, int height,
                    QString* failure, QString* leftOut) {
    if (failure)
        failure->clear();
    if (leftOut)
        leftOut->clear();
    if (path.isEmpty())
        return -1;
    const QFileInfo file(path);
    const char* format = formatForPath(path);
    if (!file.isFile()) {
        // A picture that is there but is no file to read (a pipe, a device, a folder) is
        // told as one that cannot be decoded; a missing one is nothing to tell.
        if (!file.exists() || !format)
            return -1;
        if (failure)
            *failure = bounded_file::check_regular(path).message();
        return 0;
    }
    if (!format)
        return 0;
    const bool gif = qstrcmp(format, "gif") == 0;
    // Only a GIF has frames to count: with nothing to draw, no other picture is decoded.
    if (!gif && (width <= 0 || height <= 0 || canvas.isNull()))
        return 0;
    // Kept decoded while the file is unchanged: the same picture is often shown by several
    // regions and drawn again on every change of its region.
    const PictureCache::Decoded kept = PictureCache::decoded(file, format, frame);
    const QImage& decoded = kept.image;
    if (decoded.isNull()) {
        if (failure)
            *failure = kept.failure;
        return 0;
    }
    if (leftOut && kept.frameCount > 0 && kept.framesInFile > kept.frameCount)
        *leftOut = picture::framesLeftOutNotice(path, kept.frameCount, kept.framesInFile);
    const int frames = gif ? kept.frameCount : 0;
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
