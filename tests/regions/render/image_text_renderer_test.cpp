#include "regions/render/image_text_renderer.h"
#include "regions/richtext/laid_out_document_cache.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/tall_table_cells.h"
#include "regions/support/richtext_region_fixture.h"
#include "regions/support/richtext_sample_document.h"
#include "regions/support/richtext_test_images.h"

#include "support/hostile_files.h"
#include "support/many_formats_documents.h"
#include "support/picture_documents.h"
#include "support/recording_log_sink.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A document of five lines of 10 pixels, saved as the first document of program 0.
QString writeFiftyPixelDocument(const TempProgramFolder& folder) {
    QTextDocument document;
    build_lit_lines(document, 5);
    QDir().mkpath(folder.file(QStringLiteral("doc")));
    const QString path = folder.file(QStringLiteral("doc/txt_0_0.rvt"));
    EXPECT_TRUE(rich_text_file::save(path, document));
    return path;
}

QString writeRedPicture(const TempProgramFolder& folder) {
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = folder.file(QStringLiteral("red.png"));
    EXPECT_TRUE(red.save(path));
    return path;
}

QImage content() {
    return filled_image(20, 16, Qt::blue);
}

TEST(ImageTextRenderer, ContinuousDocumentCountsPagesAndShowsTheChosenBand) {
    TempProgramFolder folder;
    RichTextRegionFixture fixture(kind_image_text, writeFiftyPixelDocument(folder));
    fixture.item.v_align = 3;
    fixture.item.page_index = 4;
    QImage image = content();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(fixture.item.page_count, 4);
    EXPECT_EQ(fixture.item.page_index, 4);
    EXPECT_EQ(lit_rows(image).size(), 2);

    fixture.item.page_index = 7; // beyond the count: back to page 1
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(fixture.item.page_index, 1);
    EXPECT_EQ(lit_rows(image).size(), 16);

    fixture.item.page_index = 0; // shows page 1
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(lit_rows(image).size(), 16);
}

TEST(ImageTextRenderer, ZeroSizeRegionDrawsNothingAndCountsNoPage) {
    TempProgramFolder folder;
    RichTextRegionFixture fixture(kind_image_text, writeFiftyPixelDocument(folder));
    fixture.item.v_align = 3;
    QImage empty;
    EXPECT_EQ(render_image_text_region(fixture.region, empty), region_drawn);
    EXPECT_EQ(fixture.item.page_count, 0);
}

TEST(ImageTextRenderer, DocumentThatDoesNotLoadLeavesTheItemAlone) {
    TempProgramFolder folder;
    const QString foreign = folder.write(QStringLiteral("doc/a.rvt"), "-8 1 3 foreign");
    for (const QString& path : {foreign, folder.file(QStringLiteral("doc/missing.rtf"))}) {
        RichTextRegionFixture fixture(kind_image_text, path);
        fixture.item.page_count = 9;
        QImage image = content();
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_load_failed);
        EXPECT_EQ(fixture.item.page_count, 9);
        EXPECT_EQ(lit_rows(image).size(), 0);
    }
}

// A document item that is no document file (a pipe, a link to a device) is refused at once:
// the box stays black, and the log and the user are told once which file and why.
TEST(ImageTextRenderer, DocumentThatIsNoFileIsRefusedAtOnceAndTheLogSaysWhy) {
    TempProgramFolder folder;
    QDir().mkpath(folder.file(QStringLiteral("doc")));
    int n = 0;
    for (const HostileFile& hostile : hostile_files(rich_text_file::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        const QString path = folder.file(QStringLiteral("doc/item%1.rtf").arg(++n));
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        RecordingLogSink log;
        QTextDocument document;
        QString refusal;
        EXPECT_EQ(rich_text_file::load(path, document, &refusal),
                  rich_text_file::LoadResult::unreadable);
        EXPECT_EQ(refusal, QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));

        RichTextRegionFixture fixture(kind_image_text, path);
        QImage image = content();
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_load_failed);
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_load_failed);
        EXPECT_TRUE(lit_rows(image).isEmpty());
        ASSERT_EQ(log.lines.size(), 2);
        EXPECT_EQ(log.lines[0].colour, log_colour::red);
        EXPECT_EQ(log.lines[0].text, refusal);
        EXPECT_EQ(log.messages, QStringList{refusal});
        remove_hostile_file(path);
    }
}

TEST(ImageTextRenderer, DocumentReadWithTablesCutIsDrawnAndTheLogSaysSo) {
    TempProgramFolder folder;
    const QString path = folder.write(
        QStringLiteral("doc/tall.rtf"),
        "{\\rtf1 " + QByteArray("\\trowd\\cellx600\\intbl x\\cell\\row").repeated(600) + "}");
    RichTextRegionFixture fixture(kind_image_text, path);
    RecordingLogSink log;
    QImage image = content();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_GT(fixture.item.page_count, 1);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0].colour, log_colour::red);
    EXPECT_TRUE(log.lines[0].text.contains(path)) << log.lines[0].text.toStdString();
    // The user is told too, once however often the canvas draws the region again.
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_EQ(log.messages[0], log.lines[0].text);
}

// A document naming pictures it does not carry (a pipe held the canvas in its open,
// /dev/zero filled its memory, a picture on the disk was drawn) is drawn at once without
// them, and told once, naming the document and the name.
TEST(ImageTextRenderer, PictureNamesADocumentDoesNotCarryShowNothing) {
    for (const NameOutside& outside : names_outside()) {
        SCOPED_TRACE(outside.what);
        TempProgramFolder folder;
        const QString target = folder.file(QStringLiteral("outside"));
        ASSERT_TRUE(outside.make(target));
        const QString path =
            folder.write(QStringLiteral("doc/named.rvt"), rvt_showing_picture(target));
        RichTextRegionFixture fixture(kind_image_text, path);
        RecordingLogSink log;
        const ReturnsWithin returns(10, QString::fromLatin1(outside.what));
        for (int draw = 0; draw < 2; ++draw) {
            QImage image = content();
            EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
            EXPECT_FALSE(shows_green(image));
        }
        ASSERT_EQ(log.messages.size(), 1);
        EXPECT_TRUE(log.messages[0].contains(path)) << log.messages[0].toStdString();
        EXPECT_TRUE(log.messages[0].contains(target)) << log.messages[0].toStdString();
    }
}

// A document holding a picture that cannot be decoded is drawn without it, and told.
TEST(ImageTextRenderer, PictureThatDoesNotDecodeIsLeftOutOfItsDocumentAndTold) {
    TempProgramFolder folder;
    const QString path =
        folder.write(QStringLiteral("doc/broken.rvt"),
                     rvt_showing_picture(QStringLiteral("p"),
                                         {{QStringLiteral("p"), png_claiming(30000, 30000, "x")}}));
    RichTextRegionFixture fixture(kind_image_text, path);
    RecordingLogSink log;
    QImage image = content();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_FALSE(lit_rows(image).isEmpty()); // the words
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_TRUE(log.messages[0].contains(path));
    EXPECT_TRUE(log.messages[0].contains(QStringLiteral("30000")));
}

// What reading left out is kept with the pages laid out: drawn again from them, the region
// still says it, to the user once for each state of the file.
TEST(ImageTextRenderer, WhatReadingLeftOutIsToldFromThePagesKeptOncePerStateOfTheFile) {
    TempProgramFolder folder;
    const QByteArray stacked = (u'a' + QString(QChar(0x0301)).repeated(100)).toUtf8();
    const QString path = folder.write(QStringLiteral("doc/marks.txt"), stacked);
    RichTextRegionFixture fixture(kind_image_text, path);
    RecordingLogSink log;
    const QString told = document_holds::message({.read = {.marksDropped = true}},
                                                 document_holds::Road::drawn, path);
    const quint64 before = LaidOutDocumentCache::layoutCount();
    QImage image = content();
    for (int drawing = 0; drawing < 3; ++drawing)
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(LaidOutDocumentCache::layoutCount() - before, 1u);
    ASSERT_EQ(log.lines.size(), 3);
    EXPECT_EQ(log.lines[2].text, told);
    EXPECT_EQ(log.messages, QStringList{told});

    folder.write(QStringLiteral("doc/marks.txt"), stacked + "\r\nb");
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(LaidOutDocumentCache::layoutCount() - before, 2u);
    EXPECT_EQ(log.messages, QStringList({told, told}));
}

TEST(ImageTextRenderer, CellPastThePagesACellShowsIsHeldAndTheLogSaysSo) {
    TempProgramFolder folder;
    const QString path = folder.write(QStringLiteral("doc/cell.rtf"),
                                      "{\\rtf1 \\trowd\\cellx600\\intbl " +
                                          QByteArray("ab\\line ").repeated(400) + "\\cell\\row}");
    RichTextRegionFixture fixture(kind_image_text, path);
    RecordingLogSink log;
    QImage image = content();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_LE(fixture.item.page_count, tall_table_cells::max_pages);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0].colour, log_colour::red);
    EXPECT_EQ(log.lines[0].text,
              document_holds::message({.cellsHeld = true}, document_holds::Road::drawn, path));
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(log.messages, QStringList{log.lines[0].text});
}

TEST(ImageTextRenderer, DocumentTooTallToLayOutShowsNoPageAndTheLogSaysSo) {
    TempProgramFolder folder;
    QTextDocument tall;
    build_too_tall_document(tall);
    QDir().mkpath(folder.file(QStringLiteral("doc")));
    const QString path = folder.file(QStringLiteral("doc/tall.rvt"));
    ASSERT_TRUE(rich_text_file::save(path, tall));
    RichTextRegionFixture fixture(kind_image_text, path);
    fixture.item.v_align = 3;
    RecordingLogSink log;
    QImage image = content();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(fixture.item.page_count, 0);
    EXPECT_TRUE(lit_rows(image).isEmpty());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0].colour, log_colour::red);
    EXPECT_TRUE(log.lines[0].text.contains(path)) << log.lines[0].text.toStdString();
    EXPECT_EQ(log.messages, QStringList{log.lines[0].text});
}

// The canvas draws a region again at every click and move: a document is loaded and laid out
// once for each state of its file at the region's size and placement.  Whatever changes the
// pages (the file, the size, the placement) lays it out again, and what the file no longer
// holds is never drawn.
TEST(ImageTextRenderer, DocumentIsLaidOutOncePerChangeOfWhatItsPagesShow) {
    TempProgramFolder folder;
    const QString path = writeFiftyPixelDocument(folder);
    RichTextRegionFixture fixture(kind_image_text, path);
    fixture.item.v_align = 3; // continuous: four pages of 16 rows
    const auto layoutsOfADrawing = [&](QImage& image) {
        const quint64 before = LaidOutDocumentCache::layoutCount();
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
        return LaidOutDocumentCache::layoutCount() - before;
    };
    QImage first = content();
    EXPECT_EQ(layoutsOfADrawing(first), 1u);
    EXPECT_EQ(fixture.item.page_count, 4);
    QImage again = content();
    EXPECT_EQ(layoutsOfADrawing(again), 0u);
    EXPECT_EQ(again, first);
    fixture.item.page_index = 4; // another of the same pages
    EXPECT_EQ(layoutsOfADrawing(again), 0u);
    EXPECT_EQ(lit_rows(again).size(), 2);

    fixture.item.page_index = 1;
    QImage wider = filled_image(24, 16, Qt::blue);
    EXPECT_EQ(layoutsOfADrawing(wider), 1u);
    EXPECT_EQ(layoutsOfADrawing(wider), 0u);
    fixture.item.v_align = 0; // at the top: whole lines to a page
    EXPECT_EQ(layoutsOfADrawing(wider), 1u);
    EXPECT_EQ(fixture.item.page_count, 5);
    EXPECT_EQ(layoutsOfADrawing(wider), 0u);

    // Saved anew (another file in its place), three lines: three pages.
    QTextDocument shorter;
    build_lit_lines(shorter, 3);
    ASSERT_TRUE(rich_text_file::save(path, shorter));
    EXPECT_EQ(layoutsOfADrawing(wider), 1u);
    EXPECT_EQ(fixture.item.page_count, 3);

    // Written over in place, as long as it was: a change of its time alone tells it.  Time
    // stamps move on in steps of a few milliseconds.
    const QString text = folder.write(QStringLiteral("doc/words.txt"), "abc\r\ndef\r\nghi");
    RichTextRegionFixture words(kind_image_text, text);
    QImage shown = content();
    EXPECT_EQ(render_image_text_region(words.region, shown), region_drawn);
    EXPECT_FALSE(lit_rows(shown).isEmpty());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write("   \r\n   \r\n   "), 13);
    }
    EXPECT_EQ(render_image_text_region(words.region, shown), region_drawn);
    EXPECT_TRUE(lit_rows(shown).isEmpty());

    // Gone: not drawn from what it held.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(render_image_text_region(fixture.region, wider), region_load_failed);
}

TEST(ImageTextRenderer, PicturesCountTheirFrames) {
    TempProgramFolder folder;
    const QString png = writeRedPicture(folder);
    struct Case {
        QString path;
        int pages;
        int litRows;
    };
    const Case cases[] = {{png, 1, 16}, {folder.file(QStringLiteral("gone.png")), -1, 0}};
    for (const Case& c : cases) {
        RichTextRegionFixture fixture(kind_image_text, c.path);
        QImage image = content();
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
        EXPECT_EQ(fixture.item.page_count, c.pages) << c.path.toStdString();
        EXPECT_EQ(lit_rows(image).size(), c.litRows) << c.path.toStdString();
    }
}

// A picture that cannot be decoded leaves the box black, which the user must not take for a
// dark picture: the log says which file and why each time it is drawn, a box says it once for
// each state of the file.
TEST(ImageTextRenderer, PictureThatCannotBeDecodedIsToldToTheUser) {
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("cut.jpg"));
    ASSERT_TRUE(QFile::copy(test_data(QStringLiteral("pictures/truncated.jpg")), path));
    RichTextRegionFixture fixture(kind_image_text, path);
    fixture.item.page_index = 2;
    RecordingLogSink log;
    QImage image = content();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(fixture.item.page_count, 1);
    EXPECT_EQ(fixture.item.page_index, 1);
    EXPECT_TRUE(lit_rows(image).isEmpty());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0].colour, log_colour::red);
    EXPECT_TRUE(log.lines[0].text.contains(path)) << log.lines[0].text.toStdString();
    EXPECT_TRUE(log.lines[0].text.contains(QStringLiteral("SOS marker")))
        << log.lines[0].text.toStdString();
    EXPECT_EQ(log.messages, QStringList{log.lines[0].text});

    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(log.lines.size(), 2);
    EXPECT_EQ(log.messages.size(), 1);

    // The file mended: drawn, and nothing more to tell.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path, "JPEG"));
    log.clear();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(lit_rows(image).size(), 16);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(log.messages.isEmpty());
}

// A document is drawn the same whatever the case of its extension.
TEST(ImageTextRenderer, DocumentsAreToldByTheirExtensionInAnyCase) {
    TempProgramFolder folder;
    QTextDocument lines;
    build_lit_lines(lines, 5);
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {{"a.rvt", "A.RVT"}, {"b.rtf", "B.Rtf"}, {"c.txt", "C.TXT"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.upper);
        QImage drawn[2];
        int pages[2] = {};
        for (int i = 0; i < 2; ++i) {
            const QString path = folder.file(QString::fromLatin1(i ? pair.upper : pair.lower));
            if (path.endsWith(QLatin1String("txt"), Qt::CaseInsensitive))
                folder.write(QFileInfo(path).fileName(), "text\r\nmore");
            else
                ASSERT_TRUE(rich_text_file::save(path, lines));
            RichTextRegionFixture fixture(kind_image_text, path);
            drawn[i] = content();
            EXPECT_EQ(render_image_text_region(fixture.region, drawn[i]), region_drawn);
            pages[i] = fixture.item.page_count;
        }
        EXPECT_GT(lit_rows(drawn[0]).size(), 0);
        EXPECT_EQ(drawn[1], drawn[0]);
        EXPECT_EQ(pages[1], pages[0]);
    }
}

// A GIF of two 1 × 1 frames, red then green, written out by hand.
QByteArray twoFrameGif() {
    const unsigned char bytes[] = {'G',  'I',  'F',  '8',  '9',  'a',  1, 0,
                                   1,    0,    0x80, 0,    0,          // screen 1 × 1, 2 colours
                                   0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, // red, green
                                   0x2C, 0,    0,    0,    0,    1,    0, 1,
                                   0,    0,    2,    2,    0x44, 0x01, 0, // frame: clear, 0, end
                                   0x2C, 0,    0,    0,    0,    1,    0, 1,
                                   0,    0,    2,    2,    0x4C, 0x01, 0, // frame: clear, 1, end
                                   0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(ImageTextRenderer, PageOfAGifShowsItsFrame) {
    TempProgramFolder folder;
    RichTextRegionFixture fixture(kind_image_text,
                                  folder.write(QStringLiteral("two.gif"), twoFrameGif()));
    for (const int page : {1, 2}) {
        fixture.item.page_index = page;
        QImage image = content();
        EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
        EXPECT_EQ(fixture.item.page_count, 2);
        const QColor shown = image.pixelColor(5, 5);
        EXPECT_EQ(page == 1 ? shown.red() : shown.green(), 255) << page;
        EXPECT_EQ(page == 1 ? shown.green() : shown.red(), 0) << page;
    }
}

TEST(ImageTextRenderer, PageBeyondAPicturesFramesShowsTheFirst) {
    TempProgramFolder folder;
    const QString png = writeRedPicture(folder);
    RichTextRegionFixture fixture(kind_image_text, png);
    fixture.item.page_index = 3;
    QImage image = content();
    EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
    EXPECT_EQ(fixture.item.page_count, 1);
    EXPECT_EQ(fixture.item.page_index, 1);
    EXPECT_EQ(lit_rows(image).size(), 16);
}

TEST(ImageTextRenderer, RegionsWithoutAShowableItemFallBackToTheName) {
    RichTextRegionFixture noExtension(kind_image_text, QStringLiteral("/tmp/doc/noextension"));
    QImage image = content();
    EXPECT_EQ(render_image_text_region(noExtension.region, image), region_not_drawn);
    RichTextRegionFixture noFiles(kind_image_text, QStringLiteral("/tmp/a.rvt"));
    noFiles.region.file_count = 0;
    EXPECT_EQ(render_image_text_region(noFiles.region, image), region_not_drawn);
    noFiles.region.file_count = 1;
    noFiles.region.current_file = nullptr;
    EXPECT_EQ(render_image_text_region(noFiles.region, image), region_not_drawn);
}

// The drawing set-up keeps a table of the formats it has turned into drawing formats; a
// paragraph of many runs, each in a format of its own, grows the table while earlier
// entries are still in use.  Each document is drawn whole, as RTF and as the program's own
// file, and so are paragraphs each in a size of its own.
TEST(ImageTextRenderer, DocumentsOfManyFormatsAreDrawn) {
    using namespace many_formats_documents;
    TempProgramFolder folder;
    QDir().mkpath(folder.file(QStringLiteral("doc")));
    struct Document {
        std::string what;
        QByteArray rtf;
    };
    std::vector<Document> documents;
    for (const Case& c : one_paragraph_cases())
        documents.push_back(
            {std::to_string(c.runs) + " " + c.what, one_paragraph_rtf(c.varying, c.runs)});
    documents.push_back({"300 paragraphs of their own size", paragraphs_of_own_size_rtf(300)});
    for (const Document& document : documents) {
        const QString name = QStringLiteral("doc/") + QString::fromStdString(document.what);
        const QString rvt = folder.file(name + QStringLiteral(".rvt"));
        ASSERT_TRUE(save_as(document.rtf, rvt));
        for (const QString& path :
             {folder.write(name + QStringLiteral(".rtf"), document.rtf), rvt}) {
            SCOPED_TRACE(document.what + " " + path.toStdString());
            RichTextRegionFixture fixture(kind_image_text, path);
            QImage image = filled_image(256, 256, Qt::blue); // as tall as the tallest line
            EXPECT_EQ(render_image_text_region(fixture.region, image), region_drawn);
            EXPECT_GT(fixture.item.page_count, 0);
            EXPECT_FALSE(lit_rows(image).isEmpty());
        }
    }
}

} // namespace
