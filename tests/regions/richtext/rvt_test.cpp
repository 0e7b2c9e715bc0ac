#include "regions/richtext/document_bounds.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/rvt_format.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>
#include <optional>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

const QByteArray header = bytes({'L', 'E', 'D', 'R', 'V', 'T', 0x0D, 0x0A, 0x00, 0x01});

TEST(RvtFormat, WritesTheDocumentLayout) {
    QTextDocument document;
    QTextCharFormat bold;
    bold.setFontWeight(700);
    QTextCursor(&document).insertText(QStringLiteral("A"), bold);
    const QByteArray expected =
        header + bytes({
                     'P',                                    // paragraph
                     0,   0, 0,    1,    0,   0, 0,    0,    // block format, no property
                     0,   0, 0,    2,    0,   0, 0,    0,    // its character format
                     0,   0, 0,    1,                        // one fragment
                     0,   0, 0,    2,    0,   0, 0,    1,    // character format, 1 property
                     0,   0, 0x20, 0x03, 2,                  // font weight, integer
                     0,   0, 0,    0,    0,   0, 0x02, 0xBC, // 700
                     0,   0, 0,    1,    'A',                // text
                     'Z',                                    // end of content
                     0,   0, 0,    0,                        // no picture
                 });
    EXPECT_EQ(rvt_format::write(document).toHex(' '), expected.toHex(' '));
}

QByteArray tableFile() {
    // One row of two cells merged into one, holding "x" in bold, then an empty paragraph.
    return header + bytes({
                        'T',  0,    0,    0,    1, 0, 0,    0,    2, // 1 row, 2 columns
                        0,    0,    0,    5,    0, 0, 0,    1,       // frame format, 1 property
                        0,    0,    0x40, 0x00, 3,                   // frame border, double
                        0x3F, 0xF0, 0,    0,    0, 0, 0,    0,       // 1.0
                        0,    0,    0,    1,                         // one cell
                        0,    0,    0,    0,    0, 0, 0,    0,       // row 0, column 0
                        0,    0,    0,    1,    0, 0, 0,    2,       // spans 1 × 2
                        0,    0,    0,    2,    0, 0, 0,    0,       // cell format, no property
                        'P',  0,    0,    0,    1, 0, 0,    0,    0, 0, 0,    0,    2,
                        0,    0,    0,    0,    0, 0, 0,    1, //
                        0,    0,    0,    2,    0, 0, 0,    1,    0, 0, 0x20, 0x03, 2,
                        0,    0,    0,    0,    0, 0, 0x02, 0xBC, 0, 0, 0,    1,    'x', //
                        'Z', // end of the cell
                        'P',  0,    0,    0,    1, 0, 0,    0,    0, 0, 0,    0,    2,
                        0,    0,    0,    0,    0, 0, 0,    0, //
                        'Z',  0,    0,    0,    0,
                    });
}

TEST(RvtFormat, ReadsHandMadeTables) {
    QTextDocument document;
    ASSERT_TRUE(rvt_format::read(tableFile(), document));
    const auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->format().border(), 1.0);
    EXPECT_EQ(table->cellAt(0, 1).column(), 0);
    const QTextBlock cellBlock = table->cellAt(0, 0).firstCursorPosition().block();
    EXPECT_EQ(cellBlock.text(), QStringLiteral("x"));
    EXPECT_EQ(cellBlock.begin().fragment().charFormat().fontWeight(), 700);
}

TEST(RvtFormat, RefusesDamagedFiles) {
    QTextDocument document;
    const QByteArray good = tableFile();
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        ASSERT_FALSE(rvt_format::read(good.left(cut), document)) << cut;
        ASSERT_TRUE(document.isEmpty());
    }
    QByteArray newer = good;
    newer[9] = 2;
    EXPECT_FALSE(rvt_format::read(newer, document));
    QByteArray unknownTag = good;
    unknownTag[good.indexOf(char(3), 20)] = 42;
    EXPECT_FALSE(rvt_format::read(unknownTag, document));
    QByteArray trailing = good + "x";
    EXPECT_FALSE(rvt_format::read(trailing, document));
}

TEST(RvtFormat, EveryParagraphAndPieceOfTextKeepsItsOwnFormat) {
    // Formats met again are taken as they were first made: those repeated (bold, italic)
    // and those of one paragraph only, more of them than are kept (a margin, a size and a
    // colour per paragraph, the colours differing in their last bytes alone).
    constexpr int paragraphs = 400;
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    for (int i = 0; i < paragraphs; ++i) {
        QTextBlockFormat block;
        block.setLeftMargin(i);
        QTextCharFormat mark;
        mark.setFontPointSize(8 + i);
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(block, mark);
        }
        QTextCharFormat coloured;
        coloured.setForeground(QColor(i % 256, 0, i / 256));
        cursor.insertText(QStringLiteral("c%1 ").arg(i), coloured);
        cursor.insertText(QStringLiteral("s%1").arg(i), i % 2 ? bold : italic);
    }
    QTextDocument copy;
    ASSERT_TRUE(rvt_format::read(rvt_format::write(document), copy));
    ASSERT_EQ(copy.blockCount(), paragraphs);
    int i = 0;
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(block.blockFormat().leftMargin(), i);
        EXPECT_EQ(block.charFormat().fontPointSize(), 8 + i);
        QList<QTextFragment> fragments;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments << it.fragment();
        ASSERT_EQ(fragments.size(), 2);
        EXPECT_EQ(fragments[0].text(), QStringLiteral("c%1 ").arg(i));
        EXPECT_EQ(fragments[0].charFormat().foreground().color(), QColor(i % 256, 0, i / 256));
        EXPECT_EQ(fragments[1].text(), QStringLiteral("s%1").arg(i));
        EXPECT_EQ(fragments[1].charFormat().fontWeight(), i % 2 ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(fragments[1].charFormat().fontItalic(), i % 2 == 0);
    }
}

TEST(RvtFormat, TablesPastTheFormatsKeptKeepTheirOwnFormat) {
    // Past the formats kept whole, a table's own format is read before its cells' and used
    // again once they are read: it came back as the format of a cell (border 1, padding 0,
    // on red).
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < 300; ++i) {
        QTextBlockFormat margin;
        margin.setLeftMargin(i);
        cursor.insertBlock(margin);
        cursor.insertText(QStringLiteral("p%1").arg(i));
    }
    QTextTableFormat tableFormat;
    tableFormat.setBorder(7);
    tableFormat.setCellPadding(3);
    tableFormat.setBackground(Qt::green);
    QTextTable* table = cursor.insertTable(1, 2, tableFormat);
    for (int column = 0; column < 2; ++column) {
        QTextTableCell cell = table->cellAt(0, column);
        QTextTableCellFormat cellFormat;
        cellFormat.setBorder(1);
        cellFormat.setPadding(0);
        cellFormat.setBackground(column ? Qt::red : Qt::blue);
        cell.setFormat(cellFormat);
        QTextBlockFormat margin;
        margin.setLeftMargin(500 + column);
        QTextCursor inCell = cell.firstCursorPosition();
        inCell.setBlockFormat(margin);
        inCell.insertText(QStringLiteral("c%1").arg(column));
    }
    QTextDocument copy;
    ASSERT_TRUE(rvt_format::read(rvt_format::write(document), copy));
    QList<const QTextTable*> tables;
    for (const QTextFrame* frame : copy.rootFrame()->childFrames())
        tables.append(qobject_cast<const QTextTable*>(frame));
    ASSERT_EQ(tables.size(), 1);
    ASSERT_NE(tables[0], nullptr);
    const QTextTableFormat read = tables[0]->format();
    EXPECT_EQ(read.border(), 7);
    EXPECT_EQ(read.cellPadding(), 3);
    EXPECT_EQ(read.background().color(), QColor(Qt::green));
    for (int column = 0; column < 2; ++column) {
        const QTextTableCell cell = tables[0]->cellAt(0, column);
        EXPECT_EQ(cell.format().background().color(), QColor(column ? Qt::red : Qt::blue));
        EXPECT_EQ(cell.firstCursorPosition().blockFormat().leftMargin(), 500 + column);
    }
}

TEST(RvtFormat, CarriesPicturesAndRefusesBrokenOnes) {
    QTextDocument document;
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    document_pictures::add(document, {QStringLiteral("p"), picture});
    QTextImageFormat image;
    image.setName(QStringLiteral("p"));
    QTextCursor(&document).insertImage(image);
    const QByteArray file = rvt_format::write(document);
    QTextDocument copy;
    ASSERT_TRUE(rvt_format::read(file, copy));
    EXPECT_EQ(document_pictures::image(copy, QStringLiteral("p")).pixel(1, 1),
              QColor(Qt::yellow).rgb());
    QByteArray broken = file;
    broken[broken.indexOf("\x89PNG") + 1] = 'X';
    EXPECT_FALSE(rvt_format::read(broken, copy));
}

QByteArray u32(quint32 value) {
    return bytes(
        {int(value >> 24), int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)});
}

// A format of `type` with the properties given as their bytes (id, tag, value).
QByteArray format(quint32 type, const QList<QByteArray>& properties = {}) {
    QByteArray out = u32(type) + u32(quint32(properties.size()));
    for (const QByteArray& property : properties)
        out += property;
    return out;
}

QByteArray paragraph(const QByteArray& blockFormat, const QByteArray& charFormat, char text) {
    return 'P' + blockFormat + format(2) + u32(1) + charFormat + u32(1) + text;
}

// A table of `rows` × `columns` in `tableFormat` whose cells `cells` (row, column) hold one
// paragraph each; then the end of the document and no picture.
QByteArray tableDocument(quint32 rows, quint32 columns, const QByteArray& tableFormat,
                         const QList<QPair<int, int>>& cells, const QByteArray& cellContent) {
    QByteArray out =
        header + 'T' + u32(rows) + u32(columns) + tableFormat + u32(quint32(cells.size()));
    for (const auto& [row, column] : cells)
        out += u32(row) + u32(column) + u32(1) + u32(1) + format(2) + cellContent + 'Z';
    return out + 'Z' + u32(0);
}

QByteArray oneCellDocument(const QByteArray& tableFormat, const QByteArray& cellContent) {
    return tableDocument(1, 1, tableFormat, {{0, 0}}, cellContent);
}

const QByteArray plainCell = paragraph(format(1), format(2), 'x');

// Eight big-endian bytes of an IEEE double, worked out by hand.
const QByteArray plus1e9 = bytes({0x41, 0xCD, 0xCD, 0x65, 0, 0, 0, 0});
const QByteArray minus1e9 = bytes({0xC1, 0xCD, 0xCD, 0x65, 0, 0, 0, 0});
const QByteArray notANumber = bytes({0x7F, 0xF8, 0, 0, 0, 0, 0, 0});
const QByteArray infinity = bytes({0x7F, 0xF0, 0, 0, 0, 0, 0, 0});

QByteArray doubleProperty(quint32 id, const QByteArray& value) {
    return u32(id) + char(3) + value;
}

const QTextTable* firstTable(const QTextDocument& document) {
    return qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
}

TEST(RvtFormat, HoldsLengthsToWhatASignShows) {
    // A cell padding of a thousand million pixels ran the layout for minutes.
    struct Case {
        const char* name;
        quint32 id;
        QByteArray value;
        std::optional<double> held; // none: the property is dropped (a table's default)
    };
    const Case cases[] = {
        {"padding", QTextFormat::TableCellPadding, plus1e9, 8192},
        {"negative padding", QTextFormat::TableCellPadding, minus1e9, 0},
        {"padding no number", QTextFormat::TableCellPadding, notANumber, std::nullopt},
        {"spacing", QTextFormat::TableCellSpacing, infinity, 2},
        {"border", QTextFormat::FrameBorder, plus1e9, 8192},
        {"negative margin", QTextFormat::FrameMargin, minus1e9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        ASSERT_TRUE(rvt_format::read(
            oneCellDocument(format(5, {doubleProperty(c.id, c.value)}), plainCell), document));
        const QTextTable* table = firstTable(document);
        ASSERT_NE(table, nullptr);
        const QTextTableFormat read = table->format();
        ASSERT_EQ(read.hasProperty(int(c.id)), c.held.has_value());
        if (c.held) {
            ASSERT_EQ(read.doubleProperty(int(c.id)), *c.held);
        }
        for (int vAlign : {RichTextPages::v_top, RichTextPages::v_continuous}) {
            QTextDocument laidOut;
            ASSERT_TRUE(rvt_format::read(
                oneCellDocument(format(5, {doubleProperty(c.id, c.value)}), plainCell), laidOut));
            EXPECT_GT(RichTextPages(laidOut, QSize(64, 32), vAlign).pageCount(), 0);
        }
    }

    // Widths of columns and pictures, paragraph and font lengths, header rows.
    const QByteArray widths = u32(QTextFormat::TableColumnWidthConstraints) + char(9) + u32(2) +
                              char(QTextLength::FixedLength) + plus1e9 +
                              char(QTextLength::PercentageLength) + plus1e9;
    const QByteArray headerRows =
        u32(QTextFormat::TableHeaderRowCount) + char(2) + bytes({0, 0, 0, 0, 0, 0, 0, 1});
    const QByteArray cell =
        paragraph(format(1, {doubleProperty(QTextFormat::BlockLeftMargin, minus1e9),
                             doubleProperty(QTextFormat::LineHeight, plus1e9)}),
                  format(2, {doubleProperty(QTextFormat::FontPointSize, plus1e9)}), 'x');
    QTextDocument document;
    ASSERT_TRUE(rvt_format::read(
        tableDocument(1, 2, format(5, {widths, headerRows}), {{0, 0}, {0, 1}}, cell), document));
    const QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().columnWidthConstraints(),
              (QList<QTextLength>{QTextLength(QTextLength::FixedLength, 8192),
                                  QTextLength(QTextLength::PercentageLength, 100)}));
    EXPECT_FALSE(table->format().hasProperty(QTextFormat::TableHeaderRowCount));
    const QTextBlock block = table->cellAt(0, 0).firstCursorPosition().block();
    EXPECT_EQ(block.blockFormat().leftMargin(), -8192);
    EXPECT_EQ(block.blockFormat().lineHeight(), 8192);
    EXPECT_EQ(block.begin().fragment().charFormat().fontPointSize(), 1638);
}

TEST(RvtFormat, HoldsFontSizesWhateverTypeTheFileGivesThem) {
    // The holds read a pixel size only as an integer and a point size only as a double; Qt's
    // font takes either as the number it holds, whatever its type, and a pixel size of 1e9
    // run over the line boxes' arithmetic, where a point size of 100 000 came out as 65 536.
    const QByteArray pixelsAsText =
        u32(QTextFormat::FontPixelSize) + char(4) + u32(10) + QByteArray("2147483647");
    const QByteArray pointsAsInteger =
        u32(QTextFormat::FontPointSize) + char(2) + bytes({0, 0, 0, 0, 0, 0x01, 0x86, 0xA0});
    const struct {
        const char* name;
        QByteArray property;
    } cases[] = {
        {"pixel size, a double", doubleProperty(QTextFormat::FontPixelSize, plus1e9)},
        {"pixel size, text", pixelsAsText},
        {"point size, an integer", pointsAsInteger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file =
            header + paragraph(format(1), format(2, {c.property}), 'x') + 'Z' + u32(0);
        QTextDocument document;
        ASSERT_TRUE(rvt_format::read(file, document));
        const QFont font = document.begin().begin().fragment().charFormat().font();
        EXPECT_LE(font.pixelSize(), int(document_bounds::max_font_points * 96 / 72));
        EXPECT_LE(font.pointSizeF(), document_bounds::max_font_points);
        EXPECT_TRUE(font.pixelSize() > 0 || font.pointSizeF() > 0);
        const RichTextPages pages(document, QSize(64, 32), RichTextPages::v_top);
        EXPECT_GT(pages.pageCount(), 0);
    }
}

// How deep tables stand in tables under `frame`.
int tableDepth(const QTextFrame* frame) {
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest =
            qMax(deepest, tableDepth(child) + (qobject_cast<const QTextTable*>(child) ? 1 : 0));
    return deepest;
}

TEST(RvtFormat, RowsNoCellReachesAreNotBuiltNorCounted) {
    // A table of eight columns declaring four million rows, one row written: it took all
    // 4096 cells a document's tables may hold, as 512 empty rows, and the table after it
    // was left out.  Its one cell reaches one column of the eight.
    const QByteArray declared = 'T' + u32(4063760) + u32(8) + format(5) + u32(1) + u32(0) + u32(0) +
                                u32(1) + u32(1) + format(2) + plainCell + 'Z';
    const QByteArray written = 'T' + u32(100) + u32(2) + format(5) + u32(1) + u32(99) + u32(1) +
                               u32(1) + u32(1) + format(2) + plainCell + 'Z';
    QTextDocument document;
    bool cut = false;
    ASSERT_TRUE(rvt_format::read(header + declared + written + 'Z' + u32(0), document, cut));
    EXPECT_TRUE(cut); // the rows past 512
    QList<QSize> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (const auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(QSize(table->columns(), table->rows()));
    }
    EXPECT_EQ(tables, (QList<QSize>{QSize(1, 1), QSize(2, 100)}));
}

TEST(RvtFormat, ColumnsAndRowsAreBuiltAsFarAsTheCellsWrittenReach) {
    // Tables declaring 0x8000FFFF rows × 0x5FE0000F columns, one cell written spanning rows:
    // each was built 255 columns wide and 16 rows high (the first taking nearly every cell a
    // document may hold), and took half a minute to lay out.  A cell's column and its span
    // across reach columns as its row reaches rows; rows that only spans reach, below every
    // row a cell begins in, are kept only as many as those rows and 64 more in a document.
    const auto cell = [](quint32 row, quint32 column, quint32 rowSpan, quint32 columnSpan) {
        return u32(row) + u32(column) + u32(rowSpan) + u32(columnSpan) + format(2) + plainCell +
               'Z';
    };
    const QByteArray spanningDown =
        'T' + u32(0x8000FFFF) + u32(0x5FE0000F) + format(5) + u32(1) + cell(0, 0, 0x7FFFFFFF, 1);
    struct Case {
        const char* name;
        QByteArray tables;
        QList<QSize> built; // columns × rows
        bool cut;
    };
    const Case cases[] = {
        // The cells left for it give a table declaring 255 columns 16 rows.
        {"spanning down", spanningDown, {QSize(1, 16)}, true},
        {"two of them", spanningDown + spanningDown, {QSize(1, 16), QSize(1, 16)}, true},
        // Past the rows cells begin in, 64 rows only spans reach are kept for the document.
        {"spanning down a column",
         'T' + u32(300) + u32(1) + format(5) + u32(1) + cell(0, 0, 300, 1) + 'T' + u32(300) +
             u32(1) + format(5) + u32(1) + cell(0, 0, 300, 1),
         {QSize(1, 66), QSize(1, 2)},
         true},
        {"spanning across",
         'T' + u32(3) + u32(9) + format(5) + u32(2) + cell(0, 0, 1, 1) + cell(1, 2, 1, 3),
         {QSize(5, 2)},
         false},
        // An editor's table of two rows merged whole, and of three rows, the foot two merged.
        {"two rows merged",
         'T' + u32(2) + u32(2) + format(5) + u32(1) + cell(0, 0, 2, 2),
         {QSize(2, 2)},
         false},
        {"five rows merged",
         'T' + u32(5) + u32(2) + format(5) + u32(1) + cell(0, 0, 5, 2),
         {QSize(2, 5)},
         false},
        {"the foot merged",
         'T' + u32(3) + u32(2) + format(5) + u32(3) + cell(0, 0, 1, 1) + cell(0, 1, 1, 1) +
             cell(1, 0, 2, 2),
         {QSize(2, 3)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        bool cut = false;
        ASSERT_TRUE(rvt_format::read(header + c.tables + 'Z' + u32(0), document, cut));
        EXPECT_EQ(cut, c.cut);
        QList<QSize> tables;
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (const auto* table = qobject_cast<QTextTable*>(frame))
                tables.append(QSize(table->columns(), table->rows()));
        }
        EXPECT_EQ(tables, c.built);
    }
}

TEST(RvtFormat, RowsReachedByCellsInAnyOrderAndBySpansAreBuilt) {
    // Cells written lowest row first, and one whose span reaches past every row written.
    const auto cell = [](quint32 row, quint32 column, quint32 rowSpan, char text) {
        return u32(row) + u32(column) + u32(rowSpan) + u32(1) + format(2) +
               paragraph(format(1), format(2), text) + 'Z';
    };
    const QByteArray file = header + 'T' + u32(4063760) + u32(2) + format(5) + u32(3) +
                            cell(2, 1, 1, 'c') + cell(0, 0, 1, 'a') + cell(3, 0, 3, 'd') + 'Z' +
                            u32(0);
    QTextDocument document;
    ASSERT_TRUE(rvt_format::read(file, document));
    const QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 6);
    EXPECT_EQ(table->columns(), 2);
    const auto textAt = [&](int row, int column) {
        return table->cellAt(row, column).firstCursorPosition().block().text();
    };
    EXPECT_EQ(textAt(0, 0), QStringLiteral("a"));
    EXPECT_EQ(textAt(2, 1), QStringLiteral("c"));
    EXPECT_EQ(textAt(3, 0), QStringLiteral("d"));
    EXPECT_EQ(table->cellAt(5, 0).row(), 3);
    EXPECT_EQ(table->cellAt(5, 0).rowSpan(), 3);
    EXPECT_EQ(textAt(1, 0), QString());
    EXPECT_EQ(textAt(5, 1), QString());
}

TEST(RvtFormat, ReadsTablesNestedDeeperThanASignShowsAsTheirCellsParagraphs) {
    // Eight levels took sixty times as long as seven to lay out: every level lays the ones
    // inside out again.
    QTextDocument nested;
    QTextCursor cursor(&nested);
    for (int level = 0; level < 8; ++level) {
        QTextTable* table = cursor.insertTable(1, 2);
        table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("R%1").arg(level));
        cursor = table->cellAt(0, 0).firstCursorPosition();
        cursor.insertText(QStringLiteral("L%1").arg(level));
        cursor.insertBlock();
    }
    cursor.insertText(QStringLiteral("core"));
    ASSERT_EQ(tableDepth(nested.rootFrame()), 8);

    QTextDocument read;
    bool cut = false;
    ASSERT_TRUE(rvt_format::read(rvt_format::write(nested), read, cut));
    EXPECT_TRUE(cut);
    EXPECT_EQ(tableDepth(read.rootFrame()), document_bounds::max_table_depth);
    // Every text is kept, in its order.
    const auto words = [](const QTextDocument& document) {
        return document.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")),
                                            Qt::SkipEmptyParts);
    };
    EXPECT_EQ(words(read), words(nested));
    EXPECT_EQ(words(read).size(), 17);

    // Up to the depth a sign shows, tables stay tables and nothing is cut.
    QTextDocument shallow;
    ASSERT_TRUE(rvt_format::read(rvt_format::write(read), shallow, cut));
    EXPECT_FALSE(cut);
    EXPECT_EQ(tableDepth(shallow.rootFrame()), document_bounds::max_table_depth);
}

TEST(RvtFormat, CutsTablesToWhatASignShows) {
    struct Case {
        const char* name;
        QList<QSize> tables; // columns × rows as written
        QList<QSize> kept;   // columns × rows read
    };
    const Case cases[] = {
        // 4096 cells in all, the tables in their last cells counted.
        {"within the bounds", {QSize(255, 16), QSize(1, 14)}, {QSize(255, 16), QSize(1, 14)}},
        {"rows", {QSize(2, 0x7F000001)}, {QSize(2, 512)}},
        {"columns", {QSize(300, 2)}, {QSize(255, 2)}},
        // 2561 cells, then 1535 left: 23 rows of 64, then 63 left: 7 rows of 8.
        {"cells of all tables",
         {QSize(64, 40), QSize(64, 40), QSize(8, 8)},
         {QSize(64, 40), QSize(64, 23), QSize(8, 7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each table holds its last cell, a table in it, and a paragraph after it: what is
        // left out is still read past.
        QByteArray file = header;
        for (const QSize& size : c.tables) {
            const QByteArray inner = 'T' + u32(1) + u32(1) + format(5) + u32(1) + u32(0) + u32(0) +
                                     u32(1) + u32(1) + format(2) + plainCell + 'Z';
            file += 'T' + u32(size.height()) + u32(size.width()) + format(5) + u32(2) + u32(0) +
                    u32(0) + u32(1) + u32(1) + format(2) + plainCell + 'Z' +
                    u32(size.height() - 1) + u32(size.width() - 1) + u32(1) + u32(1) + format(2) +
                    inner + 'Z';
            file += paragraph(format(1), format(2), 'y');
        }
        file += 'Z' + u32(0);
        QTextDocument document;
        bool cut = false;
        ASSERT_TRUE(rvt_format::read(file, document, cut));
        EXPECT_EQ(cut, c.kept != c.tables);
        QList<QSize> kept;
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (const auto* table = qobject_cast<QTextTable*>(frame))
                kept.append(QSize(table->columns(), table->rows()));
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(document.toPlainText().count(QLatin1Char('y')), c.tables.size());
    }
}

} // namespace
