#include "regions/richtext/document_pictures.h"
#include "regions/richtext/rvt_format.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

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
    QByteArray hugeTable = good;
    hugeTable[11] = char(0x7F); // rows
    EXPECT_FALSE(rvt_format::read(hugeTable, document));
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

} // namespace
