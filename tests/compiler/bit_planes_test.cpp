#include "compiler/bit_planes.h"
#include "compiler/media_pages.h"
#include "support/program_fixture.h"
#include "support/temp_program_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using bit_planes::page_source;

TEST(BitPlanes, ThirteenPixelRowKeepsLeftmostPixelInBitZeroAndClearsThePadding) {
    QImage row = image_with(13, 1, qRgb(255, 0, 0), {{0, 0}, {7, 0}, {8, 0}, {12, 0}});
    row.setPixel(3, 0, qRgb(100, 0, 0)); // not above the threshold
    row.setPixel(4, 0, qRgb(101, 0, 0));
    EXPECT_EQ(bit_planes::page_planes(row, 13, 1, colour_single, page_source::text),
              bytes_of({0x91, 0x11}));
}

TEST(BitPlanes, EveryBitOfAByteHoldsItsOwnPixel) {
    // A full byte, then lone pixels at each position and a mixed byte: no bit may spill into
    // its neighbours when eight are gathered at once.
    QList<QPoint> lit;
    for (int x = 0; x < 8; ++x)
        lit << QPoint(x, 0);
    for (int x = 0; x < 8; ++x)
        lit << QPoint(8 * (1 + x) + x, 0);
    lit << QPoint(73, 0) << QPoint(74, 0) << QPoint(75, 0) << QPoint(77, 0) << QPoint(79, 0);
    const QImage row = image_with(80, 1, qRgb(255, 0, 0), lit);
    EXPECT_EQ(bit_planes::page_planes(row, 80, 1, colour_single, page_source::text),
              bytes_of({0xFF, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0xAE}));
}

TEST(BitPlanes, TwoColourThresholdsDifferForTextAndPictures) {
    QImage mix(4, 1, QImage::Format_RGB32);
    mix.setPixel(0, 0, qRgb(255, 255, 0));
    mix.setPixel(1, 0, qRgb(200, 100, 0)); // text: yellow on the sign
    mix.setPixel(2, 0, qRgb(255, 40, 0));
    mix.setPixel(3, 0, qRgb(40, 255, 0));
    // Red plane, then green plane.
    EXPECT_EQ(bit_planes::page_planes(mix, 4, 1, colour_two, page_source::text),
              bytes_of({0x07, 0x0B}));
    EXPECT_EQ(bit_planes::page_planes(mix, 4, 1, colour_two, page_source::picture),
              bytes_of({0x07, 0x09}));
}

TEST(BitPlanes, FullColourPicturesUseTheLowerThreshold) {
    const QImage dim = image_with(1, 1, qRgb(60, 60, 60), {{0, 0}});
    EXPECT_EQ(bit_planes::page_planes(dim, 1, 1, colour_full, page_source::text),
              bytes_of({0, 0, 0}));
    EXPECT_EQ(bit_planes::page_planes(dim, 1, 1, colour_full, page_source::picture),
              bytes_of({1, 1, 1}));
}

TEST(BitPlanes, EveryPlaneOfEveryRowFollowsThePixelRule) {
    // Rows and planes at their own offsets: an image of many rows, widths that do and do not
    // fill their last byte, each colour mode and source, against the rule pixel by pixel.
    QImage image(37, 5, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(
                x, y, qRgb(int(seed >> 8 & 0xFF), int(seed >> 16 & 0xFF), int(seed >> 24 & 0xFF)));
        }
    }
    for (const int width : {37, 32, 12}) {
        for (const uint8_t mode : {colour_single, colour_two, colour_full}) {
            for (const page_source source : {page_source::text, page_source::picture}) {
                const QByteArray planes = bit_planes::page_planes(image, width, 4, mode, source);
                const int stride = (width + 7) / 8;
                const int planeCount = bit_planes::plane_count(mode);
                ASSERT_EQ(planes.size(), planeCount * stride * 4);
                for (int p = 0; p < planeCount; ++p) {
                    for (int y = 0; y < 4; ++y) {
                        for (int x = 0; x < stride * 8; ++x) {
                            const QRgb px = x < width ? image.pixel(x, y) : 0;
                            const bool lit =
                                x < width && bit_planes::pixel_lit(p, qRed(px), qGreen(px),
                                                                   qBlue(px), mode, source);
                            const uint8_t byte = uint8_t(planes[(p * 4 + y) * stride + x / 8]);
                            ASSERT_EQ(bool(byte >> (x % 8) & 1), lit)
                                << "plane " << p << " at " << x << "," << y << " width " << width;
                        }
                    }
                }
            }
        }
    }
}

TEST(BitPlanes, ChannelsAtEveryThresholdLightTheSameBitsWhereverThePixelStands) {
    // Every pair of red and green values at and around the thresholds (50, 100, 130), blue
    // running through them too, in a row long enough to be tested sixteen pixels at a time
    // and with a tail of single pixels; each row starts one pixel further on, so that every
    // pixel is tested in every place of a group.
    const int edges[] = {0, 49, 50, 51, 99, 100, 101, 129, 130, 131, 255};
    QList<QRgb> colours;
    for (const int r : edges) {
        for (const int g : edges)
            colours << qRgb(r, g, edges[(r + g) % std::size(edges)]);
    }
    const int width = int(colours.size()); // 121: seven groups of sixteen and nine more
    const int rows = 16;
    QImage image(width, rows, QImage::Format_ARGB32);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(x + y) % width] | 0xFF000000u);
    }
    const int stride = (width + 7) / 8;
    for (const uint8_t mode : {colour_single, colour_two, colour_full}) {
        for (const page_source source : {page_source::text, page_source::picture}) {
            const QByteArray planes = bit_planes::page_planes(image, width, rows, mode, source);
            const int planeCount = bit_planes::plane_count(mode);
            ASSERT_EQ(planes.size(), planeCount * stride * rows);
            for (int p = 0; p < planeCount; ++p) {
                for (int y = 0; y < rows; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const QRgb px = image.pixel(x, y);
                        const bool lit =
                            bit_planes::pixel_lit(p, qRed(px), qGreen(px), qBlue(px), mode, source);
                        const uint8_t byte = uint8_t(planes[(p * rows + y) * stride + x / 8]);
                        ASSERT_EQ(bool(byte >> (x % 8) & 1), lit)
                            << "plane " << p << " at " << x << "," << y << " mode " << int(mode);
                    }
                }
            }
        }
    }
    // The red plane of templates and dials: red above 100.
    const QByteArray red = bit_planes::red_plane(image, width, 1);
    for (int x = 0; x < width; ++x)
        ASSERT_EQ(bool(uint8_t(red[x / 8]) >> (x % 8) & 1), qRed(image.pixel(x, 0)) > 100) << x;
}

TEST(BitPlanes, ALonePixelOnBlackLightsItsBitWhereverItStands) {
    // Black is passed over sixteen pixels at a time: one lit pixel, at each place of the
    // row in turn, must still light its bit and no other; black in any alpha stays dark.
    const int width = 48;
    QImage image(width, width, QImage::Format_ARGB32);
    image.fill(0xFF000000u);
    for (int y = 0; y < width; ++y)
        image.setPixel(y, y, y % 2 ? qRgb(101, 0, 0) : qRgb(0, 0, 255));
    image.setPixel(40, 3, 0x00000000u);
    const QByteArray planes =
        bit_planes::page_planes(image, width, width, colour_full, page_source::text);
    const int stride = width / 8;
    for (int p = 0; p < 3; ++p) {
        for (int y = 0; y < width; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool lit = x == y && (y % 2 ? p == 0 : p == 2);
                ASSERT_EQ(bool(uint8_t(planes[(p * width + y) * stride + x / 8]) >> (x % 8) & 1),
                          lit)
                    << "plane " << p << " at " << x << "," << y;
            }
        }
    }
}

TEST(BitPlanes, ARowLikeTheOneAboveLightsItsBitsAndOneThatDiffersAnywhereLightsItsOwn) {
    // Rows of 20 pixels in an image of 21: a row repeated, one changed only in its last pixel,
    // one changed only past the width, and one changed only in its first pixel.
    QImage image(21, 5, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < 4; ++y)
        image.setPixel(0, y, qRgb(255, 0, 0));
    for (int y = 2; y < 5; ++y)
        image.setPixel(19, y, qRgb(0, 0, 255));
    for (int y = 3; y < 5; ++y)
        image.setPixel(20, y, qRgb(0, 255, 0));
    // Red plane, green plane, blue plane; each five rows of three bytes.
    EXPECT_EQ(bit_planes::page_planes(image, 20, 5, colour_full, page_source::picture),
              bytes_of({0x01, 0, 0, 0x01, 0, 0, 0x01, 0, 0,    0x01, 0, 0,    0, 0, 0, //
                        0,    0, 0, 0,    0, 0, 0,    0, 0,    0,    0, 0,    0, 0, 0, //
                        0,    0, 0, 0,    0, 0, 0,    0, 0x08, 0,    0, 0x08, 0, 0, 0x08}));
}

TEST(BitPlanes, ImageSmallerThanThePageLeavesTheRestDark) {
    const QImage small = image_with(2, 1, qRgb(255, 0, 0), {{1, 0}});
    EXPECT_EQ(bit_planes::page_planes(small, 9, 2, colour_single, page_source::picture),
              bytes_of({0x02, 0, 0, 0}));
}

TEST(BitPlanes, GlyphColumnsPutTheTopRowInBitSeven) {
    QImage cell = image_with(2, 9, qRgb(0, 0, 255), {{0, 0}, {0, 8}});
    cell.setPixel(1, 7, qRgb(0, 0, 80));
    cell.setPixel(1, 1, qRgb(255, 255, 79)); // blue below 80 stays dark
    EXPECT_EQ(bit_planes::glyph_columns(cell, 2, 9), bytes_of({0x80, 0x80, 0x01, 0x00}));
}

TEST(BitPlanes, BorderPatternSplitsIntoThreePlanesByChannel) {
    int32_t pattern[8][64] = {};
    for (int i = 0; i < 64; ++i)
        pattern[0][i] = 0x0000FF;
    pattern[1][9] = 0x00FFFF; // yellow: red and green
    pattern[2][0] = 0x650000; // blue 101
    pattern[2][1] = 0x640000; // blue 100: dark
    const QByteArray planes = bit_planes::border_planes(pattern);
    QByteArray expected(192, '\0');
    for (int i = 0; i < 8; ++i)
        expected[i] = char(0xFF);
    expected[8 + 1] = 0x02;
    expected[64 + 8 + 1] = 0x02;
    expected[128 + 16] = 0x01;
    EXPECT_EQ(planes, expected);
}

class MediaPagesTest : public ::testing::Test {
protected:
    ProgramFixture doc{64, 32};
    FakeSources fake;
    window_struct& region = doc.addRegion(kind_image_text, 0, 0, 16, 16, QStringLiteral("图文1"));

    void SetUp() override {
        region.inner_width = 16;
        region.inner_height = 16;
    }
    static bool lit(const QImage& page, int y) { return (page.pixel(0, y) & 0xFFFFFF) != 0; }
    static QImage placed(QImage page, int vAlign) {
        place_vertically(page, vAlign);
        return page;
    }
};

TEST_F(MediaPagesTest, ContinuousDocumentIsCutIntoRegionHighPages) {
    file_item_struct& item = doc.addItem(region, QStringLiteral("a.rvt"));
    item.v_align = 3;
    fake.document = fixed_layout({image_with(16, 9999, qRgb(255, 0, 0), {{0, 48}, {0, 49}})}, 50);
    MediaPages pages(fake.sources, region, item);
    ASSERT_EQ(pages.count(), 4);
    QImage last;
    pages.drawPage(3, last);
    EXPECT_TRUE(lit(last, 0));
    EXPECT_TRUE(lit(last, 1));
    EXPECT_FALSE(lit(last, 2));
    EXPECT_EQ(pages.source(), page_source::text);
}

TEST_F(MediaPagesTest, CentreAndBottomPlacementMoveTheUsedRows) {
    const QImage top = image_with(16, 16, qRgb(255, 0, 0), {{0, 0}, {0, 9}});
    const QImage centred = placed(top, 1);
    EXPECT_TRUE(lit(centred, 3));
    EXPECT_TRUE(lit(centred, 12));
    EXPECT_FALSE(lit(centred, 0));
    const QImage bottom = placed(top, 2);
    EXPECT_TRUE(lit(bottom, 6));
    EXPECT_TRUE(lit(bottom, 15));
    const QImage rowZero = image_with(16, 16, qRgb(255, 0, 0), {{0, 0}});
    EXPECT_TRUE(lit(placed(rowZero, 2), 0));
}

TEST_F(MediaPagesTest, ExtensionDecidesDocumentPictureOrNothing) {
    fake.picture_frames = {image_with(16, 16, 0, {}), image_with(16, 16, 0, {})};
    fake.document = fixed_layout({image_with(16, 16, 0, {})}, 16);
    const MediaPages picture(fake.sources, region, doc.addItem(region, QStringLiteral("a.PNG")));
    EXPECT_EQ(picture.source(), page_source::picture);
    EXPECT_EQ(picture.count(), 2);
    const MediaPages upper(fake.sources, region, doc.addItem(region, QStringLiteral("a.TXT")));
    EXPECT_EQ(upper.source(), page_source::text);
    EXPECT_EQ(upper.count(), 1);
    const MediaPages none(fake.sources, region,
                          doc.addItem(region, QStringLiteral("dir.x/readme")));
    EXPECT_EQ(none.count(), 0);
    const MediaPages text(fake.sources, region, doc.addItem(region, QStringLiteral("a.txt")));
    EXPECT_EQ(text.source(), page_source::text);
    EXPECT_EQ(text.count(), 1);
}

TEST(DefaultSources, PicturesAreDrawnThroughThePictureDecoder) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/dot.png");
    image_with(4, 2, qRgb(255, 0, 0), {{2, 1}}).save(path);
    ProgramFixture doc;
    window_struct& region = doc.addRegion(kind_image_text, 0, 0, 4, 2, QStringLiteral("图文"));
    region.inner_width = 4;
    region.inner_height = 2;
    const CompileSources sources = default_compile_sources();
    MediaPages pages(sources, region, doc.addItem(region, path));
    ASSERT_EQ(pages.count(), 1);
    QImage page;
    pages.drawPage(0, page);
    EXPECT_EQ(bit_planes::page_planes(page, 4, 2, colour_single, pages.source()),
              bytes_of({0x00, 0x04}));
    EXPECT_EQ(pages.failure(), QString());
    const MediaPages missing(sources, region, doc.addItem(region, dir.path() + "/gone.png"));
    EXPECT_EQ(missing.count(), 0);
}

TEST(DefaultSources, PictureFramesAreCountedAsTheDecoderSeesThem) {
    QTemporaryDir dir;
    const QString gif = dir.path() + QStringLiteral("/three.gif");
    ASSERT_TRUE(QFile::copy(test_data("pictures/three_frames.gif"), gif));
    const QString broken = dir.path() + QStringLiteral("/broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    const CompileSources sources = default_compile_sources();
    EXPECT_EQ(sources.count_picture_frames(gif, 4, 2), 3);
    // A picture that cannot be decoded still takes one page, which its drawing refuses.
    EXPECT_EQ(sources.count_picture_frames(broken, 4, 2), 1);
    EXPECT_EQ(sources.count_picture_frames(dir.path() + "/gone.gif", 4, 2), 0);
}

// The page of a picture that cannot be decoded is black and says why, naming the file; the
// next page drawn starts with nothing to say.
TEST(DefaultSources, APictureThatCannotBeDecodedSaysSoWhenItsPageIsDrawn) {
    QTemporaryDir dir;
    const QString cut = dir.path() + QStringLiteral("/cut.jpg");
    ASSERT_TRUE(QFile::copy(test_data(QStringLiteral("pictures/truncated.jpg")), cut));
    const QString gif = dir.path() + QStringLiteral("/three.gif");
    ASSERT_TRUE(QFile::copy(test_data(QStringLiteral("pictures/three_frames.gif")), gif));
    ProgramFixture doc;
    window_struct& region = doc.addRegion(kind_image_text, 0, 0, 4, 2, QStringLiteral("图文"));
    region.inner_width = 4;
    region.inner_height = 2;
    const CompileSources sources = default_compile_sources();

    MediaPages broken(sources, region, doc.addItem(region, cut));
    ASSERT_EQ(broken.count(), 1);
    QImage page;
    broken.drawPage(0, page);
    EXPECT_EQ(page, image_with(4, 2, 0, {}));
    EXPECT_TRUE(broken.failure().startsWith(QStringLiteral("图片无法读取: %1 (").arg(cut)))
        << broken.failure().toStdString();
    broken.drawPage(1, page); // no such page: black, but nothing undecoded
    EXPECT_EQ(broken.failure(), QString());

    MediaPages frames(sources, region, doc.addItem(region, gif));
    ASSERT_EQ(frames.count(), 3);
    for (int p = 0; p < frames.count(); ++p) {
        frames.drawPage(p, page);
        EXPECT_EQ(frames.failure(), QString()) << p;
    }
}
