#include "platform/picture.h"

#include "platform/bounded_file.h"
#include "platform/file_stamp.h"
#include "platform/thread_message_capture.h"
#include "platform/translation.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace picture {

namespace {

// The decoder's own words for why it failed: what its plugins reported while reading, else
// the reader's error, else (the reader knows none) `otherwise`.
QString decoderReason(const QImageReader& reader, const ThreadMessageCapture& reported,
                      const QString& otherwise = QString()) {
    const QStringList texts = reported.texts();
    if (!texts.isEmpty())
        return texts.join(QStringLiteral("; "));
    if (reader.error() == QImageReader::UnknownError && !otherwise.isEmpty())
        return otherwise;
    return reader.errorString();
}

QImage refused(QString* failure, const QString& path, const QString& reason) {
    if (failure)
        *failure = translation::text(QStringLiteral("Picture"), QStringLiteral("Unreadable"),
                                     QStringLiteral("Picture %1 cannot be read (%2)"),
                                     QStringLiteral("图片无法读取: %1 (%2)"))
                       .arg(path, reason);
    return QImage();
}

// A file being read frame after frame.  The last one read on a thread stays open at the frame
// after the one read, so that a caller asking for the frames in turn (a compile) reads the file
// once rather than from its start for every frame; it goes once its last frame is read.
struct FrameWalk {
    QString path;
    QByteArray format;
    FileStamp stamp;
    QBuffer bytes;
    std::unique_ptr<QImageReader> reader;
    int inFile = 0; // the images the file holds, 0 when unknown
    int taken = 0;  // those within max_frames_pixels
    int next = 0;   // the frame the reader reads next
};

thread_local std::unique_ptr<FrameWalk> t_walk;

// The pixels each frame decodes to: what the reader announces, and for a GIF no less than its
// logical screen, which every frame is decoded onto whatever the frame's own size.
qint64 framePixels(const QImageReader& reader, const QByteArray& bytes, const char* format) {
    const QSize announced = reader.size();
    qint64 pixels = announced.isValid() ? qint64(announced.width()) * announced.height() : 0;
    if (qstrcmp(format, "gif") == 0 && bytes.size() >= 10) {
        const auto field = [&bytes](int at) {
            return qint64(uchar(bytes[at])) | qint64(uchar(bytes[at + 1])) << 8;
        };
        pixels = std::max(pixels, field(6) * field(8));
    }
    return pixels;
}

// A walk of the file from its first frame, or null with `failure` set.
std::unique_ptr<FrameWalk> openWalk(const QString& path, const char* format, const FileStamp& stamp,
                                    const ThreadMessageCapture& reported, QString* failure) {
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (!file.ok()) {
        // Not read at all, so nothing is said of it as a picture: the file's own refusal.
        if (failure)
            *failure = file.message();
        return nullptr;
    }
    auto walk = std::make_unique<FrameWalk>();
    walk->path = path;
    walk->format = format;
    walk->stamp = stamp;
    walk->bytes.setData(file.bytes);
    walk->bytes.open(QIODevice::ReadOnly);
    walk->reader = std::make_unique<QImageReader>(&walk->bytes, format);
    QImageReader& reader = *walk->reader;
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) {
        // A file whose content is not of its format leaves the reader without an error.
        const QString notOfFormat =
            translation::text(QStringLiteral("Picture"), QStringLiteral("ContentNotOfFormat"),
                              QStringLiteral("the file's content is not a %1 picture"),
                              QStringLiteral("文件内容不是 %1 图片"))
                .arg(QString::fromLatin1(format).toUpper());
        refused(failure, path, decoderReason(reader, reported, notOfFormat));
        return nullptr;
    }
    walk->inFile = std::max(reader.imageCount(), 0);
    walk->taken =
        walk->inFile > 0 ? framesWithin(walk->inFile, framePixels(reader, file.bytes, format)) : 0;
    return walk;
}

// The frame as the decoder gives it.  What the decoder reports while it reads is kept: it
// is the reason given when the frame cannot be had, and is printed as before when it can.
QImage readFrame(const QString& path, const char* format, int frame, int* frameCount,
                 QString* failure, int* framesInFile) {
    ThreadMessageCapture reported;
    FileStamp stamp;
    const bool stamped = FileStamp::of(path, stamp);
    std::unique_ptr<FrameWalk>& walk = t_walk;
    if (!walk || !stamped || walk->path != path || walk->format != format ||
        !(walk->stamp == stamp) || frame < walk->next) {
        walk.reset();
        walk = openWalk(path, format, stamp, reported, failure);
        if (!walk)
            return QImage();
    }
    if (frameCount)
        *frameCount = walk->taken;
    if (framesInFile)
        *framesInFile = walk->inFile;
    QImageReader& reader = *walk->reader;
    const auto fail = [&](const QString& reason) {
        walk.reset();
        return refused(failure, path, reason);
    };
    if (frame < 0 || (walk->taken > 0 && frame >= walk->taken)) {
        return fail(translation::text(QStringLiteral("Picture"), QStringLiteral("NoSuchFrame"),
                                      QStringLiteral("%1 frames, there is no frame %2"),
                                      QStringLiteral("共 %1 帧, 没有第 %2 帧"))
                        .arg(walk->taken)
                        .arg(qint64(frame) + 1));
    }
    if (frame > 0 && !reader.jumpToImage(frame)) {
        // Handlers without random access: read forward to the frame.
        for (int i = walk->next; i < frame; ++i) {
            if (reader.read().isNull())
                return fail(decoderReason(reader, reported));
        }
    }
    const QImage image = reader.read();
    if (image.isNull())
        return fail(decoderReason(reader, reported));
    walk->next = frame + 1;
    // Kept open only while frames after the one read are left to ask for.
    if (walk->next >= walk->taken)
        walk.reset();
    reported.passOn();
    return image;
}

} // namespace

int framesWithin(int count, qint64 framePixels) {
    if (count <= 1)
        return count;
    return int(std::clamp<qint64>(max_frames_pixels / std::max<qint64>(framePixels, 1), 1, count));
}

QImage decode(const QString& path, const char* format, int frame, int* frameCount, QString* failure,
              int* framesInFile) {
    if (frameCount)
        *frameCount = 0;
    if (failure)
        failure->clear();
    if (framesInFile)
        *framesInFile = 0;
    const QImage image = readFrame(path, format, frame, frameCount, failure, framesInFile);
    return image.isNull() ? image : overBlack(image);
}

QString framesLeftOutNotice(const QString& path, int taken, int inFile) {
    return translation::text(QStringLiteral("Compile"), QStringLiteral("FramesLeftOut"),
                             QStringLiteral("%1 has %2 frames: only the first %3 are used, more "
                                            "would take too much memory"),
                             QStringLiteral("图片 %1 共 %2 帧, 只用前 %3 帧, 更多帧占用内存太多"))
        .arg(path)
        .arg(inFile)
        .arg(taken);
}

QImage decodeBytes(const QByteArray& bytes, const char* format, qint64 mostPixels,
                   QString* reason) {
    if (reason)
        reason->clear();
    const auto refusedFor = [&](const QString& why) {
        if (reason)
            *reason = why;
        return QImage();
    };
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ThreadMessageCapture reported;
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    const QString formatName = QString::fromLatin1(format).toUpper();
    if (!reader.canRead()) {
        return refusedFor(decoderReason(
            reader, reported,
            translation::text(QStringLiteral("Picture"), QStringLiteral("NotOfFormat"),
                              QStringLiteral("not a %1 picture"), QStringLiteral("不是 %1 图片"))
                .arg(formatName)));
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        return refusedFor(
            decoderReason(reader, reported,
                          translation::text(QStringLiteral("Picture"), QStringLiteral("NoSize"),
                                            QStringLiteral("its size cannot be read"),
                                            QStringLiteral("无法读取图片大小"))));
    }
    const auto tooMany = [&](QSize pixels) {
        return qint64(pixels.width()) * pixels.height() > mostPixels;
    };
    const auto tooManyReason = [&](QSize pixels) {
        return translation::text(QStringLiteral("Picture"), QStringLiteral("TooManyPixels"),
                                 QStringLiteral("%1 × %2 pixels, more than the %3 left"),
                                 QStringLiteral("%1 × %2 像素, 超过剩余的 %3 像素"))
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(qMax<qint64>(0, mostPixels));
    };
    if (tooMany(size))
        return refusedFor(tooManyReason(size));
    const QImage image = reader.read();
    if (image.isNull())
        return refusedFor(decoderReason(reader, reported));
    // A decoder may give more than its header said.
    if (tooMany(image.size()))
        return refusedFor(tooManyReason(image.size()));
    reported.passOn();
    return image;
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
