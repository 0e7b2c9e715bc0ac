/*
 * Draws image/text regions into small in-memory images and judges each drawing by the returned
 * status, the page count and index left in the item, and the number of rows that are not black. A
 * fixture builds the region around one file path, and files that have to exist are first written
 * to a temporary program folder. The images start out blue, which counts as lit, so a row that
 * turns black shows that the renderer painted over it.
 */
#include "regions/render/image_text_renderer.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/support/richtext_region_fixture.h"

#include "support/temp_program_folder.h"

#include <QDir>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// A document of five lines, each a white picture 20 × 10 pixels: 50 pixels of text.
QString writeFiftyPixelDocument(const TempProgramFolder& folder) {
    QTextDocument document;
    QImage white(20, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    document_pictures::add(document, {QStringLiteral("white"), white});
    QTextCursor cursor(&document);
    QTextCharFormat small;
    // The small font keeps the text's own height from stretching a line beyond its 10-pixel
    // picture. A larger one would upset the total of 50 that the page counts rest on.
    small.setFontPointSize(4);
    QTextImageFormat picture;
    picture.merge(small);
    picture.setName(QStringLiteral("white"));
    for (int i = 0; i < 5; ++i) {
        // A new document already holds one empty block, so the first picture goes there. Inserting
        // a block each time would make six lines.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), small);
        cursor.insertImage(picture);
    }
    const QString path = folder.file(QStringLiteral("doc/txt_0_0.rvt"));
    QDir().mkpath(folder.file(QStringLiteral("doc")));
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // path.
    EXPECT_TRUE(rich_text_file::save(path, document));
    return path;
}

// Looks at column 0 only and masks off the alpha byte, so any colour but black makes a row lit. An
// untouched image from content() therefore counts all 16 rows.
int litRowCount(const QImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += (image.pixel(0, y) & 0xFFFFFF) != 0;
    return rows;
}

QImage content(int width = 20, int height = 16) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

TEST(ImageTextRenderer, ContinuousDocumentCountsPagesAndShowsTheChosenBand) {
    TempProgramFolder folder;
    RichTextRegionFixture fixture(kind_image_text, writeFiftyPixelDocument(folder));
    // With v_align at 3 the 50 pixels are cut into bands as high as the image: 16 + 16 + 16 + 2,
    // which makes four pages.
    fixture.item.v_align = 3;
    fixture.item.page_index = 4;
    QImage image = content();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(fixture.item.page_count, 4);
    EXPECT_EQ(fixture.item.page_index, 4);
    // Page 4 starts at pixel 48, so two white rows remain and the other 14 are black.
    EXPECT_EQ(litRowCount(image), 2);

    fixture.item.page_index = 7; // beyond the count: back to page 1
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(fixture.item.page_index, 1);
    EXPECT_EQ(litRowCount(image), 16);

    fixture.item.page_index = 0; // shows page 1
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(litRowCount(image), 16);
}

TEST(ImageTextRenderer, ZeroSizeRegionDrawsNothingAndCountsNoPage) {
    TempProgramFolder folder;
    RichTextRegionFixture fixture(kind_image_text, writeFiftyPixelDocument(folder));
    fixture.item.v_align = 3;
    // A default QImage has no height to cut the document by. The drawing still reports success,
    // with a count of 0.
    QImage empty;
    EXPECT_EQ(render_image_text_region(fixture.region, empty), region_drawn);
    EXPECT_EQ(fixture.item.page_count, 0);
}

TEST(ImageTextRenderer, DocumentThatDoesNotLoadLeavesTheItemAlone) {
    TempProgramFolder folder;
    // One path exists but holds no readable document, the other does not exist. Both must end in
    // the same status.
    const QString foreign = folder.write(QStringLiteral("doc/a.rvt"), "-8 1 3 foreign");
    for (const QString& path : {foreign, folder.file(QStringLiteral("doc/missing.rtf"))}) {
        RichTextRegionFixture fixture(kind_image_text, path);
        fixture.item.page_count = 9;
        QImage image = content();
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_load_failed);
        EXPECT_EQ(fixture.item.page_count, 9);
        // The item is untouched, but the image is not: its blue has been replaced by black.
        EXPECT_EQ(litRowCount(image), 0);
    }
}

TEST(ImageTextRenderer, PicturesCountTheirFrames) {
    TempProgramFolder folder;
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = folder.file(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(png));
    struct Case {
        QString path;
        int pages;
        int litRows;
    };
    // The 4 × 4 picture lights all 16 rows, so it is enlarged to the region. A missing picture
    // gives a count of -1 yet still reports region_drawn, where a missing document reports a
    // failed load.
    const Case cases[] = {{png, 1, 16},
                          {folder.file(QStringLiteral("gone.png")), -1, 0},
                          {folder.write(QStringLiteral("upper.TXT"), "text"), 1, 0}};
    for (const Case& c : cases) {
        RichTextRegionFixture fixture(kind_image_text, c.path);
        QImage image = content();
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
        EXPECT_EQ(fixture.item.page_count, c.pages) << c.path.toStdString();
        EXPECT_EQ(litRowCount(image), c.litRows) << c.path.toStdString();
    }
}

TEST(ImageTextRenderer, RegionsWithoutAShowableItemFallBackToTheName) {
    RichTextRegionFixture noExtension(kind_image_text, QStringLiteral("/tmp/doc/noextension"));
    QImage image = content();
    EXPECT_EQ(render_image_text_region(noExtension.region, image), region_not_drawn);
    RichTextRegionFixture noFiles(kind_image_text, QStringLiteral("/tmp/a.rvt"));
    noFiles.region.file_count = 0;
    EXPECT_EQ(render_image_text_region(noFiles.region, image), region_not_drawn);
    // The count goes back to 1 so that the null current_file alone decides the result.
    noFiles.region.file_count = 1;
    noFiles.region.current_file = nullptr;
    EXPECT_EQ(render_image_text_region(noFiles.region, image), region_not_drawn);
}

} // namespace
