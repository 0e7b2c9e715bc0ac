#include "platform/picture.h"

#include "platform/bounded_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace picture {

QImage decode(const QString& path, const char* format, int frame, int* frameCount) {
    if (frameCount)
        *frameCount = 0;
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (!file.ok())
        return QImage();
    QBuffer bytes;
    bytes.setData(file.bytes);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes, format);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return QImage();
    const int count = reader.imageCount();
    if (frameCount)
        *frameCount = std::max(count, 0);
    if (frame < 0 || (count > 0 && frame >= count))
        return QImage();
    if (frame > 0 && !reader.jumpToImage(frame)) {
        // Handlers without random access: read forward to the frame.
        for (int i = 0; i < frame; ++i) {
            if (reader.read().isNull())
                return QImage();
        }
    }
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    return overBlack(image);
}

QList<QImage> decodeImages(const QString& path, int most) {
    QList<QImage> images;
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (!file.ok())
        return images;
    QBuffer bytes;
    bytes.setData(file.bytes);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes);
    while (images.size() < most) {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        images.append(image);
        if (!reader.jumpToNextImage())
            break;
    }
    return images;
}

QImage overBlack(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    // Converting alone would keep whatever colour the file stores under a transparent pixel.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

QImage resampleNearest(const QImage& source, int width, int height) {
    if (source.isNull() || width <= 0 || height <= 0)
        return QImage();
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const qint64 srcW = src.width();
    const qint64 srcH = src.height();
    QImage result(width, height, QImage::Format_RGB32);
    for (int yb = 0; yb < height; ++yb) {
        const int srcRowFromBottom = int(qint64(yb) * srcH / height);
        const auto* in =
            reinterpret_cast<const QRgb*>(src.constScanLine(int(srcH - 1 - srcRowFromBottom)));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(height - 1 - yb));
        for (int x = 0; x < width; ++x)
            out[x] = in[qint64(x) * srcW / width];
    }
    return result;
}

double meanGrey(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return 0.0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            sum += (qRed(row[x]) * 306 + qGreen(row[x]) * 601 + qBlue(row[x]) * 117) >> 10;
    }
    return double(sum) / (double(img.width()) * double(img.height()));
}

QImage adjustLight(const QImage& image, int brightness, int contrast) {
    if (image.isNull())
        return image;
    const double factor = (100.0 + contrast) / 100.0;
    int table[256];
    for (int v = 0; v < 256; ++v) {
        const double adjusted = (v - 128) * factor + brightness + 128 + 0.5;
        table[v] = std::clamp(int(std::floor(adjusted)), 0, 255);
    }
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            row[x] = qRgb(table[qRed(row[x])], table[qGreen(row[x])], table[qBlue(row[x])]);
    }
    return result;
}

int correctionBrightness(double mean) {
    return int((128.0 - mean) * 0.25);
}

} // namespace picture
