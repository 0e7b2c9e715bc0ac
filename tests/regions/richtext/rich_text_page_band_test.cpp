/*
 * Draws a two-column table spanning several pages twice, once page by page straight from
 * RichTextPages and once through a RichTextPageBand, and demands the same pixels. Both sides get
 * documents of equal content, page size and vertical alignment, so a difference can come only from
 * the band. One band object serves the whole sequence of pages, so whatever it keeps between calls
 * is put to the test by the order of the requests.
 */
#include "regions/richtext/rich_text_page_band.h"
#include "regions/richtext/rich_text_pages.h"

#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// A table of bordered cells, each holding lines enough for pages, one cell beside another.
void buildTallTable(QTextDocument& document, int rows, int linesPerCell) {
    QTextCursor cursor(&document);
    QTextTable* table = cursor.insertTable(rows, 2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 2; ++column) {
            QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
            for (int line = 0; line < linesPerCell; ++line) {
                // A new cell already holds one empty block, which takes the first line; a block
                // inserted before it would leave a blank line at the top.
                if (line > 0)
                    cell.insertBlock();
                cell.insertText(QStringLiteral("a%1b").arg(row * 100 + line));
            }
        }
    }
}

TEST(RichTextPageBand, EveryPageIsTheOneDrawnAlone) {
    // Pages as wide and high as let a band hold three of them, taken in order, out of order
    // and past the last one.
    struct Case {
        QSize page;
        int vAlign;
    };
    // Three pages of 200 by this height stay below max_band_pixels: the division rounds down and
    // one more row is taken off.
    const int high = int(RichTextPageBand::max_band_pixels / (3 * 200)) - 1;
    const Case cases[] = {{{200, high}, RichTextPages::v_top},
                          {{48, 16}, RichTextPages::v_top},
                          {{48, 16}, RichTextPages::v_centre}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.height());
        QTextDocument alone, banded;
        const int lines = c.page.height() > 16 ? 400 : 6;
        buildTallTable(alone, 3, lines);
        buildTallTable(banded, 3, lines);
        const RichTextPages pagesAlone(alone, c.page, c.vAlign);
        const RichTextPages pagesBanded(banded, c.page, c.vAlign);
        ASSERT_EQ(pagesAlone.pageCount(), pagesBanded.pageCount());
        ASSERT_GT(pagesAlone.pageCount(), 4);
        RichTextPageBand band(pagesBanded, c.page);
        QList<int> order;
        for (int page = 1; page <= pagesAlone.pageCount() + 1; ++page)
            order.append(page);
        order.append({2, 1, pagesAlone.pageCount()});
        for (int page : order) {
            QImage expected(c.page, QImage::Format_RGB32);
            pagesAlone.drawPage(page, expected);
            QImage drawn(c.page, QImage::Format_RGB32);
            // The text and borders are not blue, so a pixel the band leaves unpainted shows up in
            // the comparison.
            drawn.fill(Qt::blue);
            band.drawPage(page, drawn);
            EXPECT_EQ(drawn, expected) << "page " << page;
        }
    }
}

} // namespace
