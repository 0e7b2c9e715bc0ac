/*
 * Checks that a page looks the same whether RichTextPages draws it in turn, after the pages before
 * it, or alone. A table of sources, crossed with page sizes and two placements, feeds the one
 * test. For each combination one document and one pages object serve the pages in turn, while
 * every reference page gets a newly loaded document and a new object. Nothing kept from drawing an
 * earlier page can therefore reach the image compared with.
 */
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/rtf_reader.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A row fills either rtf or text: loaded looks at rtf first and ignores text when rtf is not
// empty.
struct Source {
    const char* name;
    QByteArray rtf;    // read as RTF when not empty
    QString text = {}; // else set as plain text
};

std::unique_ptr<QTextDocument> loaded(const Source& source) {
    auto document = std::make_unique<QTextDocument>();
    if (source.rtf.isEmpty())
        document->setPlainText(source.text);
    else
        RtfReader().read(source.rtf, *document);
    return document;
}

// For size 800 the letters at 200, 400 and 600 are replaced, so the length stays 800 and no space
// is added. The size must be at least 1, as index 0 is written even for the smallest.
QString lettersAroundChinese(int size) {
    QString text(size, u'x');
    for (int quarter = 1; quarter <= 3; ++quarter)
        text[size * quarter / 4] = QChar(0x5B57);
    return text;
}

// 34 bytes repeated 25 times, 850 in all, ending in a space so that what is appended starts a new
// word. It must stay defined above sources, whose rows are built from it during initialisation.
const QByteArray words = QByteArray("abc defg hi jklmn opq rs tuvw xyz ").repeated(25);

const Source sources[] = {
    {"a long word", "{\\rtf1 " + QByteArray(800, 'x') + "}"},
    {"letters around Chinese", {}, lettersAroundChinese(800)},
    {"words", "{\\rtf1 " + words + "}"},
    {"words and a long word", "{\\rtf1 " + words + QByteArray(400, 'y') + " " + words + "}"},
    {"centred words", "{\\rtf1\\qc " + words + "\\par " + QByteArray(500, 'z') + "}"},
    {"right-aligned words", "{\\rtf1\\qr " + words + "}"},
    {"justified words", "{\\rtf1\\qj " + words + "}"},
    {"sizes and underlines",
     "{\\rtf1 " + words + "{\\fs40 big " + words + "}{\\ul " + words + "}\\fs14 " + words + "}"},
    {"highlighted words",
     "{\\rtf1{\\colortbl;\\red0\\green255\\blue0;}\\highlight1 " + words + "}"},
    {"a font the sign does not map", "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 " + words + "}"},
    {"exact line spacing", "{\\rtf1\\sl-300\\slmult0 " + words + "}"},
    {"spacing before and after", "{\\rtf1\\sb100\\sa100 " + words + "\\par " + words + "}"},
    {"long paragraphs around a table", "{\\rtf1 " + words +
                                           "\\par\\trowd\\clbrdrt\\brdrs\\cellx600\\intbl " +
                                           words + "\\cell\\row\\pard " + words + "}"},
    {"Hebrew among words", "{\\rtf1\\ansicpg1255 " + words + "\\'e0\\'e1\\'e2 " + words + "}"},
    {"lines many times their height, underlined, sized, in Chinese and in a Latin font",
     "{\\rtf1{\\fonttbl{\\f1 Tahoma;}}\\sl1200\\slmult1 abc defg hi {\\ul jklmn} opq\\par"
     "\\sl-1500\\slmult0 rs {\\fs40 t} uvw \\u23383? xyz\\par\\f1\\sl1200\\slmult1 ab "
     "\\u23383?\\u23383? "
     "cd\\par}"},
};

// The last size is lower than a line of ordinary text, so the case of a line higher than its page
// is covered too.
const QSize sizes[] = {{64, 32}, {40, 20}, {64, 7}};

// Pages drawn one after the other from one object (the compile's way: from the second on,
// blank pages are left black and a band that one long paragraph alone reaches is drawn from
// its lines) are the pages each drawn alone from an object of its own.
TEST(DrawnExtents, PagesDrawnInTurnAreThePagesDrawnAlone) {
    for (const Source& source : sources) {
        for (const QSize size : sizes) {
            // Centred and bottom pages are top pages moved.
            for (const int vAlign : {RichTextPages::v_top, RichTextPages::v_continuous}) {
                const std::string where =
                    std::string(source.name) + " in " + std::to_string(size.width()) + "x" +
                    std::to_string(size.height()) + ", placement " + std::to_string(vAlign);
                const std::unique_ptr<QTextDocument> document = loaded(source);
                const RichTextPages pages(*document, size, vAlign);
                // With a single page nothing would be drawn after another page, and the comparison
                // would prove nothing.
                ASSERT_GT(pages.pageCount(), 1) << where;
                for (int page = 1; page <= pages.pageCount(); ++page) {
                    // A QImage made this way has undefined pixels, so the images can only be
                    // relied on to match if drawPage writes the whole page, blank parts included.
                    QImage drawn(size, QImage::Format_RGB32);
                    pages.drawPage(page, drawn);
                    const std::unique_ptr<QTextDocument> alone = loaded(source);
                    const RichTextPages one(*alone, size, vAlign);
                    QImage shown(size, QImage::Format_RGB32);
                    one.drawPage(page, shown);
                    EXPECT_EQ(drawn, shown) << where << ", page " << page;
                }
            }
        }
    }
}

} // namespace
