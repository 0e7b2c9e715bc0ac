#include "platform/picture.h"
#include "support/many_frames_gif.h"
#include "support/temp_program_folder.h"

#include <QFile>

#include <gtest/gtest.h>

// A picture that cannot be had says why, naming the file, in the decoder's own words: what
// its plugins report (not printed), else the reader's error.
TEST(PictureDecode, APictureThatCannotBeDecodedSaysWhyNamingTheFile) {
    TempProgramFolder folder;
    const QString notPng = folder.write(QStringLiteral("text.png"), "not a picture at all");
    const struct {
        QString path;
        const char* format;
        int frame;
        QString reason;
    } cases[] = {
        {test_data(QStringLiteral("pictures/truncated.jpg")), "jpeg", 0,
         QStringLiteral("missing SOS marker")},
        {test_data(QStringLiteral("pictures/huge_header.png")), "png", 0,
         QStringLiteral("exceeds the current allocation limit")},
        {test_data(QStringLiteral("pictures/strip_past_end.tif")), "tiff", 0,
         QStringLiteral("Unable to read image data")},
        {notPng, "png", 0, QStringLiteral("文件内容不是 PNG 图片")},
        {test_data(QStringLiteral("pictures/three_frames.gif")), "gif", 7,
         QStringLiteral("共 3 帧, 没有第 8 帧")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_TRUE(QFile::exists(c.path));
        QString failure = QStringLiteral("left from before");
        EXPECT_TRUE(picture::decode(c.path, c.format, c.frame, nullptr, &failure).isNull());
        EXPECT_TRUE(failure.startsWith(QStringLiteral("图片无法读取: %1 (").arg(c.path)))
            << failure.toStdString();
        EXPECT_TRUE(failure.endsWith(QLatin1Char(')'))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(c.reason)) << failure.toStdString();
    }
}

// libtiff stops at a directory that leads back to an earlier one: the first image shows.
TEST(PictureDecode, PicturesThatDecodeLeaveNoFailure) {
    const struct {
        QString path;
        const char* format;
        int frame;
        QSize size;
    } cases[] = {
        {test_data(QStringLiteral("pictures/looping_directory.tif")), "tiff", 0, QSize(2, 2)},
        {test_data(QStringLiteral("pictures/three_frames.gif")), "gif", 2, QSize(4, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString failure = QStringLiteral("left from before");
        const QImage image = picture::decode(c.path, c.format, c.frame, nullptr, &failure);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(failure, QString());
    }
    const QImage looping =
        picture::decode(test_data(QStringLiteral("pictures/looping_directory.tif")), "tiff", 0);
    ASSERT_EQ(looping.size(), QSize(2, 2));
    EXPECT_EQ(looping.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(looping.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(looping.pixel(0, 1), qRgb(255, 255, 255));
}

// Every frame of a GIF is decoded onto its whole logical screen: a picture takes as many
// frames as max_frames_pixels holds of its screen, and says how many it left out.
TEST(PictureDecode, APictureOfManyFramesIsHeldToWhatItsFramesCostDecoded) {
    TempProgramFolder folder;
    const struct {
        QSize screen;
        int frames;
        int taken; // 2^25 pixels over the screen's, at least one
    } cases[] = {
        {QSize(4096, 2048), 10, 4},    // 2^23 pixels a frame
        {QSize(6000, 3000), 3, 1},     // more than half of 2^25: the first alone
        {QSize(64, 32), 10000, 10000}, // 20 480 000 pixels in all
        {QSize(1, 1), 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        const QString path =
            folder.write(QStringLiteral("many.gif"), many_frames_gif(c.screen, c.frames));
        int count = -1;
        int inFile = -1;
        QString failure = QStringLiteral("left from before");
        const QImage first = picture::decode(path, "gif", 0, &count, &failure, &inFile);
        EXPECT_EQ(first.size(), c.screen);
        EXPECT_EQ(count, c.taken);
        EXPECT_EQ(inFile, c.frames);
        EXPECT_EQ(failure, QString());
        if (c.taken < c.frames) {
            // The frame after the last taken is not decoded at all.
            EXPECT_TRUE(picture::decode(path, "gif", c.taken, &count, &failure).isNull());
            EXPECT_TRUE(failure.contains(
                QStringLiteral("共 %1 帧, 没有第 %2 帧").arg(c.taken).arg(c.taken + 1)))
                << failure.toStdString();
        }
    }
    EXPECT_EQ(picture::framesLeftOutNotice(QStringLiteral("a.gif"), 4, 10),
              QStringLiteral("图片 a.gif 共 10 帧, 只用前 4 帧, 更多帧占用内存太多"));
}

// Frames asked for in turn are read on from the one before, while the file is unchanged: a
// file written anew between two frames is read anew.
TEST(PictureDecode, FramesAskedInTurnComeFromTheFileAsItStands) {
    TempProgramFolder folder;
    const QString path = folder.write(QStringLiteral("turns.gif"), many_frames_gif({2, 1}, 4));
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(picture::decode(path, "gif", 0).pixel(0, 0), red);
    EXPECT_EQ(picture::decode(path, "gif", 1).pixel(0, 0), blue);
    EXPECT_EQ(picture::decode(path, "gif", 3).pixel(0, 0), blue);
    EXPECT_EQ(picture::decode(path, "gif", 2).pixel(0, 0), red);

    // Frames of another colour order, put in place by a rename as an editor saves.
    QByteArray swapped = many_frames_gif({2, 1}, 4);
    swapped.replace(QByteArray::fromHex("ff00000000ff"), QByteArray::fromHex("0000ffff0000"));
    const QString written = folder.write(QStringLiteral("turns.tmp"), swapped);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(written, path));
    EXPECT_EQ(picture::decode(path, "gif", 3).pixel(0, 0), red);
    int count = 0;
    EXPECT_TRUE(picture::decode(path, "gif", 4, &count).isNull());
    EXPECT_EQ(count, 4);
}
