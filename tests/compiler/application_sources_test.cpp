#include "compiler/application_sources.h"
#include "compiler/bit_planes.h"
#include "compiler/media_pages.h"
#include "compiler/program_compiler.h"
#include "compiler/program_decoder.h"
#include "compiler/program_roads.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "regions/render/image_text_renderer.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/subtitle_text.h"
#include "regions/richtext/tall_table_cells.h"
#include "support/hostile_files.h"
#include "support/many_formats_documents.h"
#include "support/picture_documents.h"
#include "support/program_fixture.h"
#include "support/recording_log_sink.h"
#include "support/temp_program_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ApplicationSourcesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ProgramFixture doc{64, 32};
    RecordingLogSink log;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // An image/text region of 64 × 16 pixels, all of it shown.
    window_struct& documentRegion() {
        window_struct& region = doc.addRegion(kind_image_text, 0, 0, 64, 16, "doc");
        region.inner_width = 64;
        region.inner_height = 16;
        return region;
    }

    // Every character of a subtitle item, each kept as drawn.
    static std::vector<SubtitleGlyph> glyphsOf(const window_struct& region,
                                               const file_item_struct& item) {
        std::vector<SubtitleGlyph> glyphs;
        const std::unique_ptr<SubtitleGlyphs> source = subtitle_item_glyphs(region, item);
        for (int k = 0; source && k < source->count(); ++k)
            glyphs.push_back(source->glyph(k));
        return glyphs;
    }

    static bool litCell(const SubtitleGlyph& glyph) {
        return lit(glyph.cell.copy(0, 0, glyph.columns, glyph.rows));
    }

    static bool lit(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > 100)
                    return true;
        return false;
    }
};

} // namespace

TEST_F(ApplicationSourcesTest, SubtitleGlyphsFollowTheDocumentsCharactersAndRotation) {
    window_struct& region = doc.addRegion(kind_subtitle, 0, 0, 64, 16, "s");
    file_item_struct& item = doc.addItem(region, write("a.txt", "AB\nC"));
    const std::vector<SubtitleGlyph> upright = glyphsOf(region, item);
    ASSERT_EQ(upright.size(), 4u);
    EXPECT_EQ(upright[2].character, u'\r');
    // The line break carries the width of the line after it.
    EXPECT_EQ(upright[2].line_width, upright[3].columns);
    EXPECT_GT(upright[0].columns, 0);
    EXPECT_TRUE(litCell(upright[0]));
    EXPECT_EQ(upright[0].colour_code, 1); // no colour of its own: red

    item.rotate = 1;
    const std::vector<SubtitleGlyph> turned = glyphsOf(region, item);
    ASSERT_EQ(turned.size(), 4u);
    EXPECT_EQ(turned[0].columns, upright[0].rows);
    EXPECT_EQ(turned[0].rows, upright[0].columns);
    EXPECT_TRUE(litCell(turned[0]));

    file_item_struct& green =
        doc.addItem(region, write("g.rtf", R"({\rtf1{\colortbl;\red0\green255\blue0;}\cf1 G})"));
    const std::vector<SubtitleGlyph> coloured = glyphsOf(region, green);
    ASSERT_EQ(coloured.size(), 1u);
    EXPECT_EQ(coloured[0].colour_code, 2);

    file_item_struct& missing = doc.addItem(region, dir.filePath("gone.txt"));
    EXPECT_FALSE(subtitle_item_glyphs(region, missing));
}

TEST_F(ApplicationSourcesTest, ASubtitleTooLongRefusesItsPartAndSaysWhich) {
    window_struct& region = doc.addRegion(kind_subtitle, 0, 0, 64, 16, "long");
    doc.addItem(region, write("long.txt", QByteArray(SubtitleText::max_length + 1, 'x')));
    compute_content_rectangle(region, 0);
    QString error;
    EXPECT_LT(write_region_part_file(region, dir.path(), QStringLiteral("pnl1"),
                                     application_compile_sources(), 0, error),
              0);
    EXPECT_TRUE(error.contains(QStringLiteral("long"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::number(SubtitleText::max_length)));
}

// A subtitle item that is no text file (a pipe held the compile for good behind its progress
// window, a link to /dev/zero filled memory) refuses its region's part at once, saying which
// file and why.
TEST_F(ApplicationSourcesTest, ASubtitleItemThatIsNoTextFileRefusesItsPartAndSaysWhy) {
    const QString path = dir.filePath(QStringLiteral("item.txt"));
    for (const HostileFile& hostile : hostile_files(SubtitleText::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        ProgramFixture program{64, 32};
        window_struct& region = program.addRegion(kind_subtitle, 0, 0, 64, 16, "sub");
        program.addItem(region, path);
        compute_content_rectangle(region, 0);
        QString error;
        EXPECT_LT(write_region_part_file(region, dir.path(), QStringLiteral("pnl1"),
                                         application_compile_sources(), 0, error),
                  0);
        EXPECT_TRUE(error.contains(QStringLiteral("sub"))) << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        remove_hostile_file(path);
    }
}

// A document item that is no document file has no pages, and says which file and why: its
// compile is refused, as is a missing document's, which the layout leaves without pages.
TEST_F(ApplicationSourcesTest, ADocumentItemThatIsNoFileHasNoPagesAndSaysWhy) {
    const QString path = dir.filePath(QStringLiteral("item.rtf"));
    for (const HostileFile& hostile : hostile_files(rich_text_file::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        log.clear();
        window_struct& region = documentRegion();
        file_item_struct& item = doc.addItem(region, path);
        const QString refusal = QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason);
        const std::optional<TextLayout> layout = layout_document_pages(region, item, 16);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->page_count, 0);
        EXPECT_EQ(layout->refusal, refusal);
        const MediaPages pages(application_compile_sources(), region, item);
        EXPECT_EQ(pages.count(), 0);
        EXPECT_EQ(pages.failure(), refusal);
        // The compile that stops on it tells the user, once.
        EXPECT_TRUE(log.lines.isEmpty());
        remove_hostile_file(path);
    }
    window_struct& region = documentRegion();
    const QString gone = dir.filePath(QStringLiteral("gone.rtf"));
    file_item_struct& missing = doc.addItem(region, gone);
    EXPECT_FALSE(layout_document_pages(region, missing, 16));
    const MediaPages pages(application_compile_sources(), region, missing);
    EXPECT_EQ(pages.count(), 0);
    EXPECT_EQ(pages.failure(), QStringLiteral("文件无法读取: %1 (文件不存在)").arg(gone));
}

// The compile of a document naming pictures it does not carry (a pipe held 预览, 发送 and the
// USB set in its open, /dev/zero filled memory, a picture on the disk went into the sign's
// program) draws its pages at once without them, and the log names the document and the
// name; a picture that cannot be decoded is left out, and told.
TEST_F(ApplicationSourcesTest, PicturesADocumentDoesNotCarryOrCannotDecodeAreLeftOutAndTold) {
    struct Case {
        std::string what;
        QByteArray file;
        QString told; // besides the path
    };
    QList<Case> cases;
    int n = 0;
    for (const NameOutside& outside : names_outside()) {
        const QString target = dir.filePath(QStringLiteral("outside%1").arg(++n));
        ASSERT_TRUE(outside.make(target));
        cases.append({outside.what, rvt_showing_picture(target), target});
    }
    cases.append({"a picture claiming 30000 × 30000 pixels",
                  rvt_showing_picture(QStringLiteral("p"),
                                      {{QStringLiteral("p"), png_claiming(30000, 30000, "x")}}),
                  QStringLiteral("30000")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(QStringLiteral("doc%1.rvt").arg(++n), c.file);
        log.clear();
        const ReturnsWithin returns(10, QString::fromStdString(c.what));
        window_struct& region = documentRegion();
        file_item_struct& item = doc.addItem(region, path);
        const std::optional<TextLayout> layout = layout_document_pages(region, item, 16);
        ASSERT_TRUE(layout);
        ASSERT_GE(layout->page_count, 1);
        bool words = false;
        for (int index = 0; index < layout->page_count; ++index) {
            QImage page(64, 16, QImage::Format_RGB32);
            layout->draw_page(index, page);
            words = words || lit(page);
            EXPECT_FALSE(shows_green(page));
        }
        EXPECT_TRUE(words);
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_EQ(log.lines[0].colour, log_colour::red);
        EXPECT_TRUE(log.lines[0].text.contains(path)) << log.lines[0].text.toStdString();
        EXPECT_TRUE(log.lines[0].text.contains(c.told)) << log.lines[0].text.toStdString();
    }
}

TEST_F(ApplicationSourcesTest, ACellPastThePagesACellShowsIsHeldAndTheLogSaysSo) {
    const QString path = write(QStringLiteral("cell.rtf"),
                               "{\\rtf1 \\trowd\\cellx600\\intbl " +
                                   QByteArray("ab\\line ").repeated(400) + "\\cell\\row}");
    window_struct& region = documentRegion();
    file_item_struct& item = doc.addItem(region, path);
    const std::optional<TextLayout> layout = layout_document_pages(region, item, 16);
    ASSERT_TRUE(layout);
    EXPECT_LE(layout->page_count, tall_table_cells::max_pages);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines[0].colour, log_colour::red);
    EXPECT_EQ(log.lines[0].text,
              document_holds::message({.cellsHeld = true}, document_holds::Road::drawn, path));
}

TEST_F(ApplicationSourcesTest, SubtitleGlyphsShareOneImageYetAKeptGlyphStaysAsDrawn) {
    window_struct& region = doc.addRegion(kind_subtitle, 0, 0, 64, 16, "s");
    file_item_struct& item = doc.addItem(region, write("a.txt", "M.\n.M"));
    const std::unique_ptr<SubtitleGlyphs> glyphs = subtitle_item_glyphs(region, item);
    ASSERT_TRUE(glyphs);
    ASSERT_EQ(glyphs->count(), 5);
    // Sizes are known before anything is drawn, and agree with what is drawn.
    QList<QSize> cells;
    for (int k = 0; k < glyphs->count(); ++k)
        cells << glyphs->cellSize(k);
    const QImage* shared = &glyphs->glyph(0).cell;
    const QByteArray wide =
        bit_planes::glyph_columns(glyphs->glyph(0).cell, cells[0].width(), cells[0].height());
    // The narrow dot drawn where the wide M was leaves nothing of the M in its cell.
    const SubtitleGlyph& dot = glyphs->glyph(1);
    EXPECT_EQ(&dot.cell, shared);
    EXPECT_EQ(QSize(dot.columns, dot.rows), cells[1]);
    const QByteArray dotBits = bit_planes::glyph_columns(dot.cell, dot.columns, dot.rows);
    const SubtitleGlyph kept = glyphs->glyph(3); // the second dot, held by the caller
    EXPECT_EQ(bit_planes::glyph_columns(kept.cell, kept.columns, kept.rows), dotBits);
    const SubtitleGlyph& m = glyphs->glyph(4);
    EXPECT_EQ(bit_planes::glyph_columns(m.cell, m.columns, m.rows), wide);
    EXPECT_EQ(bit_planes::glyph_columns(kept.cell, kept.columns, kept.rows), dotBits);
    EXPECT_NE(wide, dotBits);
}

TEST_F(ApplicationSourcesTest, SubtitlePartsAreTheSameByteForByteAsWhenEveryGlyphHadItsOwnImage) {
    // Parts written for the fixture when each glyph was drawn into an image and a painter of
    // its own (tests/data/README.md).
    for (int rotation = 0; rotation < 4; ++rotation) {
        ProgramFixture fixture{64, 32};
        window_struct& region = fixture.addRegion(kind_subtitle, 0, 0, 64, 16, "s");
        file_item_struct& item =
            fixture.addItem(region, test_data(QStringLiteral("compiler/subtitle_mixed.rtf")));
        item.rotate = rotation;
        item.in_action = 30;
        item.align = 1;
        compute_content_rectangle(region, 0);
        QString error;
        const qint64 size = write_region_part_file(region, dir.path(), QStringLiteral("pnl1"),
                                                   application_compile_sources(), 0, error);
        ASSERT_GT(size, 0) << error.toStdString();
        const QString expected =
            QStringLiteral("compiler/subtitle_mixed_rotation%1.pnl").arg(rotation);
        EXPECT_EQ(file_bytes(dir.filePath(QStringLiteral("pnl1.pnl"))),
                  file_bytes(test_data(expected)))
            << "rotation " << rotation;
        EXPECT_EQ(region.page_total, 21);
    }
}

TEST_F(ApplicationSourcesTest, DocumentsArePaginatedAtTheContentWidth) {
    window_struct& region = doc.addRegion(kind_image_text, 0, 0, 64, 16, "t");
    region.inner_width = 64;
    file_item_struct& item = doc.addItem(region, write("lines.txt", "one\ntwo\nthree\nfour"));
    const std::optional<TextLayout> layout = layout_document_pages(region, item, 16);
    ASSERT_TRUE(layout);
    ASSERT_GE(layout->page_count, 2);
    ASSERT_TRUE(layout->draw_page);
    // One image drawn into again and again: each page clears what the one before left.
    QImage page(64, 16, QImage::Format_RGB32);
    layout->draw_page(0, page);
    EXPECT_EQ(page.size(), QSize(64, 16));
    EXPECT_TRUE(lit(page));
    layout->draw_page(layout->page_count, page); // beyond the last page: black
    EXPECT_FALSE(lit(page));
    layout->draw_page(layout->page_count - 1, page);
    EXPECT_TRUE(lit(page));
    EXPECT_GT(layout->last_page_height, 0);
    EXPECT_LE(layout->last_page_height, 16);

    // One tall page for continuous placement: its used height is the text's.
    const std::optional<TextLayout> tall = layout_document_pages(region, item, 9999);
    ASSERT_TRUE(tall);
    ASSERT_EQ(tall->page_count, 1);
    EXPECT_GT(tall->last_page_height, 16);
    EXPECT_LT(tall->last_page_height, 9999);

    // Cut from the tall page into region-high pages: as many as the text's height needs, the
    // last one lit only where the text reaches.
    region.inner_height = 16;
    item.v_align = 3;
    const CompileSources sources = application_compile_sources();
    MediaPages continuous(sources, region, item);
    ASSERT_EQ(continuous.count(), (tall->last_page_height + 15) / 16);
    continuous.drawPage(0, page);
    EXPECT_TRUE(lit(page));
    continuous.drawPage(continuous.count(), page); // beyond the last page: black
    EXPECT_FALSE(lit(page));

    file_item_struct& missing = doc.addItem(region, dir.filePath("gone.rvt"));
    EXPECT_FALSE(layout_document_pages(region, missing, 16));
}

// Lines ten times their height stand pages apart: the pages the layout tells black without
// drawing them are black when drawn, and the others are not all black.
TEST_F(ApplicationSourcesTest, PagesToldBlackWithoutDrawingAreBlackWhenDrawn) {
    window_struct& region = doc.addRegion(kind_image_text, 0, 0, 64, 16, "t");
    region.inner_width = 64;
    file_item_struct& item = doc.addItem(
        region,
        write("tall.rtf",
              "{\\rtf1 " + QByteArray("\\pard\\sl2400\\slmult1 ab\\par\n").repeated(3) + "}"));
    const std::optional<TextLayout> layout = layout_document_pages(region, item, 16);
    ASSERT_TRUE(layout && layout->page_blank);
    ASSERT_GE(layout->page_count, 20);
    QImage page(64, 16, QImage::Format_RGB32);
    int blank = 0;
    for (int index = 0; index < layout->page_count; ++index) {
        layout->draw_page(index, page);
        if (layout->page_blank(index)) {
            EXPECT_FALSE(lit(page)) << "page " << index;
            ++blank;
        }
    }
    EXPECT_GT(blank, 0);
    EXPECT_LT(blank, layout->page_count);
}

// Lines many pages high light a page or two each, and Qt draws them on every page they span:
// the others are told black, and are black when drawn.
TEST_F(ApplicationSourcesTest, PagesALineSpansBelowItsTextAreToldBlack) {
    window_struct& region = doc.addRegion(kind_image_text, 0, 0, 64, 16, "t");
    region.inner_width = 64;
    file_item_struct& item = doc.addItem(
        region,
        write("tall.rtf",
              "{\\rtf1 " +
                  QByteArray("\\pard\\sl19661\\slmult1 ab cd ef gh ij\\par\n").repeated(2) + "}"));
    const std::optional<TextLayout> layout = layout_document_pages(region, item, 16);
    ASSERT_TRUE(layout && layout->page_blank);
    ASSERT_GE(layout->page_count, 200);
    QImage black(64, 16, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage page(64, 16, QImage::Format_RGB32);
    int toldBlack = 0;
    int lit = 0;
    for (int index = 0; index < layout->page_count; ++index) {
        const bool blank = layout->page_blank(index);
        layout->draw_page(index, page);
        if (blank) {
            EXPECT_EQ(page, black) << "page " << index;
        }
        toldBlack += blank;
        lit += page != black;
    }
    // A page either side of a lit one may be left to be drawn.
    EXPECT_GE(toldBlack, layout->page_count - 3 * lit);
    EXPECT_GT(lit, 0);
}

// Plain text is drawn in "宋体" 12 points, whose Windows line box is 16 rows: the compiled
// program and the canvas count the same pages, whole lines to a page.
TEST_F(ApplicationSourcesTest, TextPagesFollowTheWindowsLineBoxOnCanvasAndInTheProgram) {
    struct Case {
        const char* text;
        int regionHeight, pages;
    };
    const Case cases[] = {{"一行", 16, 1},
                          {"一\n二", 32, 1},
                          {"一\n二", 31, 2},
                          {"一\n二\n三", 32, 2},
                          {"一\n二", 16, 2}};
    int n = 0;
    for (const Case& c : cases) {
        ProgramFixture program{64, 32};
        window_struct& region = program.addRegion(kind_image_text, 0, 0, 64, c.regionHeight, "t");
        file_item_struct& item =
            program.addItem(region, write(QStringLiteral("t%1.txt").arg(n++), c.text));
        const auto packed = compile_and_pack_programs(program.list, DeliveryRoad::send,
                                                      dir.filePath(QStringLiteral("tmp")),
                                                      application_compile_sources());
        ASSERT_TRUE(packed) << log.messages.join('\n').toStdString();
        EXPECT_EQ(region.page_total, c.pages) << c.text << " in " << c.regionHeight << " rows";

        region.current_file = &item;
        QImage canvas(region.inner_width, region.inner_height, QImage::Format_RGB32);
        ASSERT_EQ(render_image_text_region(region, canvas), region_drawn);
        EXPECT_EQ(item.page_count, c.pages) << c.text << " on the canvas";
    }
}

// The compile draws its pages through the same set-up as the canvas, whose table of formats
// grows as a paragraph of many formats is met: such documents compile, as RTF and as the
// program's own file, into pages.
TEST_F(ApplicationSourcesTest, DocumentsOfManyFormatsCompile) {
    using namespace many_formats_documents;
    std::vector<std::pair<std::string, QByteArray>> documents;
    for (const Case& c : one_paragraph_cases())
        documents.push_back(
            {std::to_string(c.runs) + " " + c.what, one_paragraph_rtf(c.varying, c.runs)});
    documents.push_back({"300 paragraphs of their own size", paragraphs_of_own_size_rtf(300)});
    for (const auto& [what, rtf] : documents) {
        const QString name = QString::fromStdString(what);
        const QString rvt = dir.filePath(name + QStringLiteral(".rvt"));
        ASSERT_TRUE(save_as(rtf, rvt));
        for (const QString& path : {write(name + QStringLiteral(".rtf"), rtf), rvt}) {
            SCOPED_TRACE(path.toStdString());
            ProgramFixture program{64, 32};
            window_struct& region = program.addRegion(kind_image_text, 0, 0, 64, 32, "t");
            program.addItem(region, path);
            const auto packed = compile_and_pack_programs(program.list, DeliveryRoad::send,
                                                          dir.filePath(QStringLiteral("tmp")),
                                                          application_compile_sources());
            ASSERT_TRUE(packed) << log.messages.join('\n').toStdString();
            EXPECT_GT(region.page_total, 0);
        }
    }
}

TEST_F(ApplicationSourcesTest, EveryRegionKindPacksIntoAFileTheStrictReaderAccepts) {
    window_struct& subtitle = doc.addRegion(kind_subtitle, 0, 0, 64, 16, "s");
    doc.addItem(subtitle, write("s.txt", "AB\nC"));
    window_struct& text = doc.addRegion(kind_image_text, 0, 16, 32, 16, "t");
    doc.addItem(text, write("t.txt", "one\ntwo\nthree"));
    window_struct& clock = doc.addRegion(kind_time, 32, 16, 32, 16, "c");
    set_fixed_text(clock.template_text, time_template);
    set_fixed_text(clock.glyph_list, time_glyph_list);
    set_fixed_text(clock.font_name, QStringLiteral("宋体"));
    clock.font_size = 9;

    QStringList started;
    QList<QPair<int, int>> itemProgress;
    CompileSources sources =
        application_compile_sources({}, [&](const QString& name) { started << name; });
    sources.item_progress = [&](int position, int maximum) {
        if (started.size() == 1) // the subtitle region
            itemProgress.append({position, maximum});
    };
    const auto packed =
        compile_and_pack_programs(doc.list, DeliveryRoad::send, dir.filePath("tmp"), sources);
    ASSERT_TRUE(packed) << log.messages.join('\n').toStdString();
    EXPECT_EQ(started, (QStringList{"s", "t", "c"}));
    EXPECT_EQ(subtitle.page_total, 4);
    EXPECT_EQ(itemProgress, (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}));
    EXPECT_GE(text.page_total, 1);
    EXPECT_EQ(packed_program_fault(packed->first().packed_file), QString());
}
