#include "model/screen_limits.h"
#include "regions/richtext/document_fonts.h"
#include "regions/richtext/document_holds.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"
#include "regions/richtext/rvt_format.h"
#include "regions/support/text_document_queries.h"
#include "support/temp_program_folder.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QTextDocument* readRtf(const QByteArray& rtf, QTextDocument& document) {
    RtfReader reader;
    EXPECT_TRUE(reader.read(rtf, document));
    return &document;
}

// Every character format of the document's text, fragment by fragment.
QList<QTextCharFormat> textFormats(const QTextDocument& document) {
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QTextFragment& fragment : fragments(block))
            formats.append(fragment.charFormat());
    return formats;
}

qreal largestPoints(const QTextDocument& document) {
    qreal largest = 0;
    for (const QTextCharFormat& format : textFormats(document))
        largest = std::max(largest, format.fontPointSize());
    return largest;
}

// The distinct fonts the text resolves to.
int distinctFonts(const QTextDocument& document) {
    QSet<QString> fonts;
    for (const QTextCharFormat& format : textFormats(document))
        fonts.insert(format.font().resolve(document.defaultFont()).toString());
    return int(fonts.size());
}

QByteArray fontPerCharacter(int fonts) {
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int f = 0; f < fonts; ++f)
        rtf += "{\\f" + QByteArray::number(f) + " Family" + QByteArray::number(f) + ";}";
    rtf += "}";
    for (int f = 0; f < fonts; ++f)
        rtf += "\\f" + QByteArray::number(f) + " x";
    return rtf + "}";
}

TEST(DocumentFonts, SizesPastThePageAreHeldToItAndOthersKeepTheirs) {
    // A page 32 pixels high shows at most 24 points (32 pixels at 96 dots per inch).
    struct Case {
        const char* rtf;
        qreal points; // after the hold
        bool held;
    };
    const Case cases[] = {
        {"{\\rtf1\\fs20 a}", 10, false},          {"{\\rtf1\\fs48 a}", 24, false},
        {"{\\rtf1\\fs50 a}", 24, true},           {"{\\rtf1\\fs2000 a}", 24, true},
        {"{\\rtf1\\fs20 a\\fs3276 b}", 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument document;
        readRtf(c.rtf, document);
        EXPECT_EQ(document_fonts::hold(document, 32), c.held);
        EXPECT_EQ(largestPoints(document), c.points);
    }

    QTextDocument pixels;
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontPixelSize, 200);
    QTextCursor(&pixels).insertText(QStringLiteral("a"), format);
    EXPECT_TRUE(document_fonts::hold(pixels, 32));
    EXPECT_EQ(formatOfText(pixels, QStringLiteral("a")).intProperty(QTextFormat::FontPixelSize),
              32);
}

// The family of each character of the document's text, in reading order.
QStringList familiesOfText(const QTextDocument& document) {
    QStringList families;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QTextFragment& fragment : fragments(block))
            for (int i = 0; i < fragment.length(); ++i)
                families.append(family(fragment.charFormat()));
    return families;
}

TEST(DocumentFonts, ReadersKeepAtMostTheBoundOfFamiliesAndSaySo) {
    // A font per character out of 2000: the first families keep theirs, the text of the
    // rest takes the document's font, and the file is not saved over from the editor.
    QTextDocument written;
    QTextCursor cursor(&written);
    for (int f = 0; f < 2000; ++f) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{QStringLiteral("Family%1").arg(f)});
        cursor.insertText(QStringLiteral("x"), format);
    }
    TempProgramFolder folder;
    const QString paths[] = {
        folder.write(QStringLiteral("fonts.rtf"), fontPerCharacter(2000)),
        folder.write(QStringLiteral("fonts.rvt"), rvt_format::write(written)),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QTextDocument document;
        QString refusal;
        ASSERT_EQ(rich_text_file::load(path, document, &refusal),
                  rich_text_file::LoadResult::loaded);
        EXPECT_EQ(refusal, document_holds::message({.read = {.familiesCut = true}},
                                                   document_holds::Road::edited, path));
        const QStringList families = familiesOfText(document);
        ASSERT_EQ(families.size(), 2000);
        EXPECT_EQ(families.first(), QStringLiteral("Family0"));
        EXPECT_EQ(families[document_fonts::max_fonts - 1],
                  QStringLiteral("Family%1").arg(document_fonts::max_fonts - 1));
        EXPECT_TRUE(families.last().isEmpty());
        EXPECT_LE(QSet<QString>(families.cbegin(), families.cend()).size(),
                  document_fonts::max_fonts + 1);
    }

    // As many as the bound are read whole.
    const QString within =
        folder.write(QStringLiteral("within.rtf"), fontPerCharacter(document_fonts::max_fonts));
    QTextDocument document;
    QString refusal;
    ASSERT_EQ(rich_text_file::load(within, document, &refusal), rich_text_file::LoadResult::loaded);
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_EQ(distinctFonts(document), document_fonts::max_fonts);
}

TEST(DocumentFonts, ADocumentBringsAtMostTheBoundOfFonts) {
    // Sizes and weights count as fonts of their own.
    QTextDocument sizes;
    QTextCursor cursor(&sizes);
    for (int size = 1; size <= 300; ++size) {
        QTextCharFormat format;
        format.setFontPointSize(size);
        format.setFontWeight(size % 2 ? QFont::Bold : QFont::Normal);
        cursor.insertText(QStringLiteral("x"), format);
    }
    ASSERT_EQ(distinctFonts(sizes), 300);
    EXPECT_TRUE(document_fonts::hold(sizes, 512));
    EXPECT_LE(distinctFonts(sizes), document_fonts::max_fonts + 1);
    const QList<QTextCharFormat> formats = textFormats(sizes);
    EXPECT_EQ(formats.first().fontPointSize(), 1);
    EXPECT_FALSE(formats.last().hasProperty(QTextFormat::FontPointSize));
}

TEST(DocumentFonts, ADocumentWithinTheBoundsIsLeftAsItIs) {
    // As many families as the bound pass the readers: the paragraph's own format, which sets
    // no font, was counted as one more, and the last family's text lost its font where the
    // document was laid out, the canvas saying fonts were held.
    for (const int families : {document_fonts::max_fonts - 1, document_fonts::max_fonts}) {
        SCOPED_TRACE(families);
        QTextDocument document;
        readRtf(fontPerCharacter(families), document);
        const QList<QTextCharFormat> before = textFormats(document);
        EXPECT_FALSE(document_fonts::hold(document, 32));
        EXPECT_EQ(textFormats(document), before);
        EXPECT_EQ(familiesOfText(document).last(), QStringLiteral("Family%1").arg(families - 1));
        QTextDocument drawn;
        readRtf(fontPerCharacter(families), drawn);
        EXPECT_FALSE(RichTextPages(drawn, QSize(64, 32), RichTextPages::v_top).fontsHeld());
    }
}

TEST(DocumentFonts, FilesWrittenFromAHeldDocumentKeepTheFontsTheyWereReadWith) {
    // The editor shows what it holds and saves what the file said, save for what the user
    // set since: here the size of the last character.
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Family0;}}\\f0\\fs2000 ab}";
    const std::function<QByteArray(const QTextDocument&)> writers[] = {
        [](const QTextDocument& d) { return RtfWriter().write(d); },
        [](const QTextDocument& d) { return rvt_format::write(d); },
    };
    const std::function<bool(const QByteArray&, QTextDocument&)> readers[] = {
        [](const QByteArray& b, QTextDocument& d) { return RtfReader().read(b, d); },
        [](const QByteArray& b, QTextDocument& d) {
            bool cut = false;
            return rvt_format::read(b, d, cut);
        },
    };
    for (std::size_t w = 0; w < std::size(writers); ++w) {
        SCOPED_TRACE(w);
        QTextDocument document;
        readRtf(rtf, document);
        ASSERT_TRUE(document_fonts::hold(document, 32));
        QTextCursor last(&document);
        last.setPosition(1);
        last.setPosition(2, QTextCursor::KeepAnchor);
        QTextCharFormat set;
        set.setFontPointSize(30);
        last.mergeCharFormat(set);

        QTextDocument saved;
        ASSERT_TRUE(readers[w](writers[w](document), saved));
        EXPECT_EQ(formatOfText(saved, QStringLiteral("a")).fontPointSize(), 1000);
        EXPECT_EQ(family(formatOfText(saved, QStringLiteral("a"))), QStringLiteral("Family0"));
        EXPECT_EQ(formatOfText(saved, QStringLiteral("b")).fontPointSize(), 30);
        EXPECT_FALSE(
            formatOfText(saved, QStringLiteral("a")).hasProperty(document_fonts::held_font));
    }
}

// The editor's load of documents that kept its layout running: text in the largest fonts,
// and paragraphs spaced by thousands of pixels.
TEST(EditorLoad, TallDocumentsAreHeldAsTheRegionsPagesHoldThem) {
    const QByteArray words = "abcdefg abcdefg abcdefg abcdefg\\par\n";
    const QByteArray spaced = "\\pard\\sb30000\\sa30000\\sl30000 abcdefg abcdefg\\par\n";
    struct Case {
        const char* name;
        QByteArray rtf;
        bool heightsHeld;
    };
    const Case cases[] = {
        {"large", "{\\rtf1\\fs2000 " + words.repeated(40 * 1024 / words.size()) + "}", false},
        {"spaced", "{\\rtf1 " + spaced.repeated(128 * 1024 / spaced.size()) + "}", true},
    };
    TempProgramFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.write(QLatin1String(c.name) + ".rtf", c.rtf);
        for (const QSizeF page : {QSizeF(64, 32), QSizeF(256, 64)}) {
            SCOPED_TRACE(page.height());
            QTextDocument document;
            QString refusal;
            QString notice;
            ASSERT_EQ(rich_text_file::loadForLayout(path, document, page, &refusal, &notice),
                      rich_text_file::LoadResult::loaded);
            EXPECT_LE(largestPoints(document), page.height() * 72 / 96);
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                const QTextBlockFormat format = block.blockFormat();
                ASSERT_LE(format.topMargin(), page.height());
                ASSERT_LE(format.bottomMargin(), page.height());
                ASSERT_LE(format.lineHeight(), page.height());
            }
            // Held, not lost: the document may be saved over its file.
            EXPECT_EQ(refusal, QString());
            const document_holds::Result held = c.heightsHeld
                                                    ? document_holds::Result{.heightsHeld = true}
                                                    : document_holds::Result{.fontsHeld = true};
            EXPECT_EQ(notice, document_holds::message(held, document_holds::Road::edited, path));
        }
        // Where the region is not known, to the tallest sign's page.
        QTextDocument document;
        ASSERT_EQ(rich_text_file::loadForLayout(path, document, 64),
                  rich_text_file::LoadResult::loaded);
        EXPECT_LE(largestPoints(document), max_screen_height * 72 / 96);
    }
}

TEST(EditorLoad, ADocumentTooTallForTheLayoutIsLeftEmptyAndSaysSo) {
    // Lines in a font as tall as the page, one character to a line, reach past what the
    // layout can count.
    TempProgramFolder folder;
    const QString path =
        folder.write(QStringLiteral("tall.rtf"), "{\\rtf1\\fs2000 " + QByteArray(40000, 'x') + "}");
    QTextDocument document;
    QString refusal;
    ASSERT_EQ(rich_text_file::loadForLayout(path, document, QSizeF(8, 512), &refusal),
              rich_text_file::LoadResult::loaded);
    EXPECT_TRUE(document.isEmpty());
    EXPECT_EQ(refusal, QStringLiteral("文档太长, 显示屏无法显示: %1").arg(path));
}

} // namespace
