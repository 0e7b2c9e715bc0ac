// A picture file a user picks for an image item or a document.  The input's first byte
// names the file (.gif, .ico, .tif, .jpg, .png, .bmp: the byte modulo 6) and the frame asked
// for (the byte divided by 6), its second the size the picture is drawn at; the rest is
// the file, whatever it holds.  Drawn as a region draws it (through the picture cache, and
// prepared on a thread first as a program's regions are), decoded as the compile decodes it
// and as a document takes it in: a picture is either decoded, opaque, or refused with a
// reason naming the file, and each road finds the same picture.
#include "model/picture_drawing.h"
#include "platform/picture.h"
#include "platform/picture_cache.h"

#include "fuzz_files.h"

#include <cstddef>
#include <cstdint>

namespace {

const char* const extensions[] = {"gif", "ico", "tif", "jpg", "png", "bmp"};
const char* const formats[] = {"gif", "ico", "tiff", "jpeg", "png", "bmp"};

struct Drawn {
    int frames = 0;
    QImage canvas;
    QString failure;
};

Drawn draw(const QString& path, int frame, int width, int height) {
    Drawn drawn;
    drawn.canvas = QImage(24, 16, QImage::Format_RGB32);
    drawn.canvas.fill(Qt::black);
    drawn.frames = draw_image_file(path, frame, drawn.canvas, width, height, &drawn.failure);
    return drawn;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const int kind = data[0] % 6;
    const int frame = data[0] / 6;
    const int width = 1 + data[1] % 32;
    const int height = 1 + data[1] / 32;
    const QString path = fuzz_files::write(
        fuzz_files::fresh_folder(), QStringLiteral("picture.") + QLatin1String(extensions[kind]),
        QByteArrayView(reinterpret_cast<const char*>(data) + 2, qsizetype(size) - 2));
    PictureCache::clear();

    int frameCount = -1;
    QString failure;
    const QImage decoded = picture::decode(path, formats[kind], frame, &frameCount, &failure);
    if (decoded.isNull() == failure.isEmpty() || (!failure.isEmpty() && !failure.contains(path)) ||
        frameCount < 0 || (!decoded.isNull() && decoded.format() != QImage::Format_RGB32))
        __builtin_trap();

    // The region's road: a frame count for a GIF only, the decoder's refusal word for word.
    const bool gif = kind == 0;
    const Drawn drawn = draw(path, frame, width, height);
    if (drawn.failure != failure || drawn.frames != (gif && !decoded.isNull() ? frameCount : 0))
        __builtin_trap();
    // Prepared on a thread, found decoded: the same picture drawn.
    PictureCache::clear();
    prepare_image_file(path, frame);
    const Drawn prepared = draw(path, frame, width, height);
    if (prepared.failure != failure || prepared.frames != drawn.frames ||
        prepared.canvas != drawn.canvas)
        __builtin_trap();
    PictureCache::clear();

    // A document's picture: its format found from its content, frames read one by one.
    for (const QImage& image : picture::decodeImages(path, 3))
        picture::overBlack(image);
    return 0;
}
