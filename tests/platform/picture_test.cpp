#include "platform/picture.h"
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
