#include "model/picture_drawing.h"
#include "platform/bounded_file.h"
#include "platform/picture.h"
#include "platform/picture_cache.h"
#include "support/hostile_files.h"
#include "support/temp_program_folder.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

namespace {

QImage column(const QList<QRgb>& topToBottom) {
    QImage image(1, int(topToBottom.size()), QImage::Format_RGB32);
    for (int y = 0; y < topToBottom.size(); ++y)
        image.setPixel(0, y, topToBottom[y]);
    return image;
}

QImage blank(int w, int h) {
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    return canvas;
}

} // namespace

TEST(Picture, NearestResampleCountsRowsFromTheBottom) {
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    // Three rows down to two: destination rows from the bottom take source rows 0 and 1
    // from the bottom (blue, green); counting from the top would give red, green.
    QImage down = picture::resampleNearest(column({red, green, blue}), 1, 2);
    EXPECT_EQ(down.pixel(0, 0), green);
    EXPECT_EQ(down.pixel(0, 1), blue);
    // Two rows up to three: from the bottom 0, 0, 1.
    QImage up = picture::resampleNearest(column({red, blue}), 1, 3);
    EXPECT_EQ(up.pixel(0, 0), red);
    EXPECT_EQ(up.pixel(0, 1), blue);
    EXPECT_EQ(up.pixel(0, 2), blue);
    EXPECT_TRUE(picture::resampleNearest(column({red}), 0, 3).isNull());
}

TEST(Picture, BrightnessCorrection) {
    EXPECT_EQ(picture::correctionBrightness(40), 22);
    EXPECT_EQ(picture::correctionBrightness(200), -18);
    EXPECT_EQ(picture::correctionBrightness(128), 0);
    EXPECT_EQ(picture::correctionBrightness(125.5), 0);

    QImage grey(2, 1, QImage::Format_RGB32);
    grey.setPixel(0, 0, qRgb(100, 100, 100));
    grey.setPixel(1, 0, qRgb(110, 110, 110));
    EXPECT_DOUBLE_EQ(picture::meanGrey(grey), 105.0);
    // Brightness (128 - 105) / 4 = 5, contrast 2.2: 100 -> -61.6 + 133.5 = 71.9 -> 71,
    // 110 -> -39.6 + 133.5 = 93.9 -> 93.
    const QImage adjusted = picture::adjustLight(grey, 5, 120);
    EXPECT_EQ(adjusted.pixel(0, 0), qRgb(71, 71, 71));
    EXPECT_EQ(adjusted.pixel(1, 0), qRgb(93, 93, 93));
}

// A picture that is no file to decode (a pipe the decoder waited on, a device, a file far
// larger than any picture) decodes to nothing, at once.
TEST(Picture, WhatIsNoPictureFileDecodesToNothingAtOnce) {
    TempProgramFolder folder;
    const QString path = folder.file("item.png");
    for (const HostileFile& hostile : hostile_files(picture::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        int frames = -1;
        EXPECT_TRUE(picture::decode(path, "png", 0, &frames).isNull());
        EXPECT_EQ(frames, 0);
        EXPECT_TRUE(picture::decodeImages(path, 1).isEmpty());
        QImage canvas = blank(4, 4);
        EXPECT_LE(draw_image_file(path, 0, canvas, 4, 4), 0);
        remove_hostile_file(path);
    }
}

// A picture that is there but cannot be read draws nothing and says which file and why, as
// one that cannot be decoded does; only a missing one is nothing to tell.
TEST(DrawImageFile, APictureThatCannotBeReadSaysWhy) {
    TempProgramFolder folder;
    const QString path = folder.file("item.png");
    QList<HostileFile> hostiles = hostile_files(picture::max_file_bytes);
    hostiles.append({"a folder", [](const QString& p) { return QDir().mkdir(p); },
                     bounded_file::not_regular_reason()});
    for (const HostileFile& hostile : hostiles) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        QImage canvas = blank(4, 4);
        QString failure;
        EXPECT_EQ(draw_image_file(path, 0, canvas, 4, 4, &failure), 0);
        EXPECT_EQ(canvas, blank(4, 4));
        EXPECT_EQ(failure, QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));
        if (QFileInfo(path).isDir())
            QDir().rmdir(path);
        else
            remove_hostile_file(path);
    }
    QImage canvas = blank(4, 4);
    QString failure = QStringLiteral("left from before");
    EXPECT_EQ(draw_image_file(path, 0, canvas, 4, 4, &failure), -1);
    EXPECT_TRUE(failure.isEmpty());
}

TEST(DrawImageFile, MissingUnsupportedAndDamagedFiles) {
    TempProgramFolder folder;
    QImage canvas = blank(4, 4);
    EXPECT_EQ(draw_image_file(folder.file("none.png"), 0, canvas, 4, 4), -1);

    QImage source(2, 2, QImage::Format_RGB32);
    source.fill(qRgb(128, 128, 128));
    ASSERT_TRUE(source.save(folder.file("a.jpeg"), "JPEG"));
    EXPECT_EQ(draw_image_file(folder.file("a.jpeg"), 0, canvas, 4, 4), 0);
    EXPECT_EQ(canvas, blank(4, 4));

    folder.write("broken.png", "\x89PNG not really");
    EXPECT_EQ(draw_image_file(folder.file("broken.png"), 0, canvas, 4, 4), 0);
    EXPECT_EQ(canvas, blank(4, 4));
}

TEST(DrawImageFile, DrawsResizedAndCorrected) {
    TempProgramFolder folder;
    QImage source(1, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(120, 120, 120));
    source.setPixel(0, 1, qRgb(130, 130, 130));
    const struct {
        const char* name;
        const char* format;
    } formats[] = {{"p.png", "PNG"}, {"p.BMP", "BMP"}, {"p.tif", "TIFF"}};
    for (const auto& f : formats) {
        ASSERT_TRUE(source.save(folder.file(f.name), f.format)) << f.name;
        QImage canvas = blank(3, 3);
        EXPECT_EQ(draw_image_file(folder.file(f.name), 0, canvas, 2, 2), 0) << f.name;
        // Mean 125 gives brightness 0; with contrast 2.2: 120 -> 110, 130 -> 132.
        EXPECT_EQ(canvas.pixel(0, 0), qRgb(110, 110, 110)) << f.name;
        EXPECT_EQ(canvas.pixel(1, 1), qRgb(132, 132, 132)) << f.name;
        // Nothing outside width × height is touched.
        EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 0)) << f.name;
    }
}

// The sign's background is black: a transparent pixel shows black whatever colour the file
// stores under it, a half-transparent one its colour blended with black.
TEST(DrawImageFile, TransparentPixelsAreDrawnOverBlack) {
    TempProgramFolder folder;
    QImage source(3, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 255, 255, 0));
    source.setPixel(1, 0, qRgba(255, 255, 255, 128));
    source.setPixel(2, 0, qRgba(255, 0, 0, 255));
    ASSERT_TRUE(source.save(folder.file("t.png"), "PNG"));
    QImage canvas(3, 1, QImage::Format_RGB32);
    canvas.fill(Qt::blue);
    EXPECT_EQ(draw_image_file(folder.file("t.png"), 0, canvas, 3, 1), 0);
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
    const QRgb half = canvas.pixel(1, 0);
    EXPECT_EQ(qRed(half), qBlue(half));
    EXPECT_GT(qRed(half), 100);
    EXPECT_LT(qRed(half), 200);
    EXPECT_EQ(canvas.pixel(2, 0), qRgb(255, 0, 0));
}

TEST(DrawImageFile, GifFramesWithMixedCaseExtension) {
    TempProgramFolder folder;
    const QString gif = folder.file("anim.GiF");
    ASSERT_TRUE(QFile::copy(test_data("pictures/three_frames.gif"), gif));
    QImage canvas = blank(4, 2);
    // Frame 1 is all green (palette entry 1); the correction then saturates it.
    EXPECT_EQ(draw_image_file(gif, 1, canvas, 4, 2), 3);
    EXPECT_EQ(qGreen(canvas.pixel(0, 0)), 255);
    EXPECT_EQ(qRed(canvas.pixel(0, 0)), 0);
    EXPECT_EQ(draw_image_file(gif, 2, canvas, 4, 2), 3);
    EXPECT_EQ(qBlue(canvas.pixel(3, 1)), 255);
    EXPECT_EQ(qGreen(canvas.pixel(3, 1)), 0);
    // A frame the file does not have is a picture that cannot be decoded.
    QImage untouched = blank(4, 2);
    EXPECT_EQ(draw_image_file(gif, 7, untouched, 4, 2), 0);
    EXPECT_EQ(untouched, blank(4, 2));
}

TEST(DrawImageFile, ZeroSizeDrawsNothing) {
    TempProgramFolder folder;
    QImage source(2, 2, QImage::Format_RGB32);
    source.fill(Qt::white);
    ASSERT_TRUE(source.save(folder.file("w.png"), "PNG"));
    QImage canvas = blank(2, 2);
    EXPECT_EQ(draw_image_file(folder.file("w.png"), 0, canvas, 0, 2), 0);
    EXPECT_EQ(canvas, blank(2, 2));
}

// Regions showing the same picture at their own sizes decode the file once; what they show
// is what a picture decoded for each of them would show.
TEST(DrawImageFile, PictureOfTwoRegionsIsDecodedOnce) {
    TempProgramFolder folder;
    QImage source(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    const QString path = folder.file("shared.png");
    ASSERT_TRUE(source.save(path, "PNG"));

    const quint64 before = PictureCache::decodeCount();
    QImage first = blank(16, 8);
    QImage second = blank(8, 4);
    EXPECT_EQ(draw_image_file(path, 0, first, 16, 8), 0);
    EXPECT_EQ(draw_image_file(path, 0, second, 8, 4), 0);
    EXPECT_EQ(PictureCache::decodeCount() - before, 1u);

    PictureCache::clear();
    QImage fresh = blank(8, 4);
    EXPECT_EQ(draw_image_file(path, 0, fresh, 8, 4), 0);
    EXPECT_EQ(fresh, second);
}

// A picture file written again is decoded again, even when it keeps its size and its
// modification time, or when another file is renamed into its place.
TEST(DrawImageFile, ChangedPictureIsDecodedAgain) {
    const auto bmp = [](QRgb colour) {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    const QByteArray red = bmp(qRgb(255, 0, 0));
    const QByteArray blue = bmp(qRgb(0, 0, 255));
    ASSERT_EQ(red.size(), blue.size());

    const struct {
        const char* name;
        bool renamedIntoPlace;
    } cases[] = {{"in place", false}, {"renamed into place", true}};
    for (const auto& c : cases) {
        TempProgramFolder folder;
        const QString path = folder.write("p.bmp", red);
        QImage canvas = blank(4, 2);
        ASSERT_EQ(draw_image_file(path, 0, canvas, 4, 2), 0) << c.name;
        ASSERT_EQ(canvas.pixel(0, 0), qRgb(255, 0, 0)) << c.name;
        const QDateTime modified = QFileInfo(path).lastModified();

        if (c.renamedIntoPlace) {
            QSaveFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(blue) == blue.size() &&
                        file.commit());
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.write(blue) == blue.size());
            file.close();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();

        const quint64 before = PictureCache::decodeCount();
        EXPECT_EQ(draw_image_file(path, 0, canvas, 4, 2), 0) << c.name;
        EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 255)) << c.name;
        EXPECT_EQ(PictureCache::decodeCount() - before, 1u) << c.name;
    }
}

// A picture prepared ahead, as the pictures of a project's first program are while its tree is
// built, is drawn from what was prepared: one decoding for any number of preparations, and
// what a picture decoded at drawing time shows.
TEST(DrawImageFile, PicturePreparedAheadIsDecodedOnce) {
    TempProgramFolder folder;
    QImage source(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 6, 200 - y * 6, (x + y) * 3));
    const QString path = folder.file("ahead.png");
    ASSERT_TRUE(source.save(path, "PNG"));

    const quint64 before = PictureCache::decodeCount();
    prepare_image_file(path, 0);
    prepare_image_file(path, 0);
    QImage drawn = blank(8, 4);
    EXPECT_EQ(draw_image_file(path, 0, drawn, 8, 4), 0);
    EXPECT_EQ(PictureCache::decodeCount() - before, 1u);

    PictureCache::clear();
    QImage fresh = blank(8, 4);
    EXPECT_EQ(draw_image_file(path, 0, fresh, 8, 4), 0);
    EXPECT_EQ(fresh, drawn);
}

// A picture that cannot be decoded draws nothing and says why, naming the file; the reason is
// kept with the picture, so that drawing it again, or drawing what was prepared ahead on a
// thread of its own, says the same without decoding it again.
TEST(DrawImageFile, APictureThatCannotBeDecodedSaysWhy) {
    TempProgramFolder folder;
    for (const char* fixture : {"truncated.jpg", "huge_header.png", "strip_past_end.tif"}) {
        SCOPED_TRACE(fixture);
        const QString path = folder.file(QString::fromLatin1(fixture));
        ASSERT_TRUE(QFile::copy(test_data(QStringLiteral("pictures/") + fixture), path));
        QImage canvas = blank(4, 4);
        QString failure = QStringLiteral("left from before");
        EXPECT_EQ(draw_image_file(path, 0, canvas, 4, 4, &failure), 0);
        EXPECT_EQ(canvas, blank(4, 4));
        EXPECT_TRUE(failure.startsWith(QStringLiteral("图片无法读取: %1 (").arg(path)))
            << failure.toStdString();

        const quint64 before = PictureCache::decodeCount();
        QString again;
        EXPECT_EQ(draw_image_file(path, 0, canvas, 4, 4, &again), 0);
        EXPECT_EQ(again, failure);
        EXPECT_EQ(PictureCache::decodeCount(), before);

        PictureCache::clear();
        prepare_image_file(path, 0);
        QString prepared;
        EXPECT_EQ(draw_image_file(path, 0, canvas, 4, 4, &prepared), 0);
        EXPECT_EQ(prepared, failure);
    }

    // A missing file, or one drawn whole, leaves nothing to tell.
    QString failure = QStringLiteral("left from before");
    QImage canvas = blank(4, 4);
    EXPECT_EQ(draw_image_file(folder.file("none.png"), 0, canvas, 4, 4, &failure), -1);
    EXPECT_EQ(failure, QString());
    QImage source(2, 2, QImage::Format_RGB32);
    source.fill(Qt::white);
    ASSERT_TRUE(source.save(folder.file("w.png"), "PNG"));
    failure = QStringLiteral("left from before");
    EXPECT_EQ(draw_image_file(folder.file("w.png"), 0, canvas, 4, 4, &failure), 0);
    EXPECT_EQ(failure, QString());
}
