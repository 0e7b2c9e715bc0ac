/*
 * Builds a sample document with formatted runs, a separator, a table with merged cells and a
 * picture, and describes a document as lines of text so that two can be compared. The description
 * walks the root frame in order: a table gives its shape first and then the blocks of its cells,
 * other blocks are described directly, and all append to one list. A further builder fills a
 * document with an enormous number of very tall lines.
 */
#include "regions/support/richtext_sample_document.h"

#include "regions/richtext/document_editing.h"
#include "regions/richtext/document_pictures.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

namespace {

// Weight, italic and underline stay unset here; callers add them to the format they get back.
QTextCharFormat run(const QString& family, double points, QColor colour) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(points);
    format.setForeground(colour);
    return format;
}

QString colourName(const QTextFormat& format, int property) {
    // Keeps an unset colour apart from black: the brush of a missing property has the colour black
    // too.
    if (!format.hasProperty(property))
        return QStringLiteral("-");
    return format.brushProperty(property).color().name();
}

QString lengthText(const QTextLength& length) {
    // The type is written as its number: a fixed 40 gives "1:40", 90 per cent gives "2:90".
    return QStringLiteral("%1:%2").arg(length.type()).arg(length.rawValue());
}

QString pictureDigest(const QTextDocument& document, const QString& name) {
    // Converting first makes equal pixels hash alike whatever format the picture is stored in. At
    // four bytes a pixel the rows also have no padding bytes that could differ. The name stays out
    // of the description, so a renamed picture still matches.
    const QImage image =
        document_pictures::image(document, name).convertToFormat(QImage::Format_ARGB32);
    return QString::fromLatin1(
        QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
            QCryptographicHash::Md5)
            .toHex());
}

void describeBlock(const QTextDocument& document, const QTextBlock& block, QStringList& out) {
    const QTextBlockFormat format = block.blockFormat();
    // An unset alignment is written as -1, because alignment() would report it as left.
    out << QStringLiteral("block align=%1 lh=%2/%3 text=%4")
               .arg(format.hasProperty(QTextFormat::BlockAlignment) ? int(format.alignment()) : -1)
               .arg(format.lineHeight())
               .arg(format.lineHeightType())
               .arg(block.text());
    if (document_editing::isSeparator(block))
        out << QStringLiteral("  separator line %1")
                   .arg(colourName(format, QTextFormat::BackgroundBrush));
    // The length counts the block's own end, so an empty block has length 1. It has no fragment to
    // carry a font size, which is therefore read from the block's character format.
    if (block.length() <= 1)
        out << QStringLiteral("  empty line pt=%1").arg(block.charFormat().fontPointSize());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat c = fragment.charFormat();
        if (c.isImageFormat()) {
            const QTextImageFormat image = c.toImageFormat();
            out << QStringLiteral("  picture %1x%2 %3")
                       .arg(image.width())
                       .arg(image.height())
                       .arg(pictureDigest(document, image.name()));
            // A picture is a character in the text as well; going on to the next fragment keeps it
            // from being listed again as a run.
            continue;
        }
        // Bold is a threshold: DemiBold and Bold both give b=1.
        out << QStringLiteral("  run [%1] family=%2 pt=%3 fg=%4 bg=%5 b=%6 i=%7 u=%8")
                   .arg(fragment.text(), c.fontFamilies().toStringList().join(','))
                   .arg(c.fontPointSize())
                   .arg(colourName(c, QTextFormat::ForegroundBrush),
                        colourName(c, QTextFormat::BackgroundBrush))
                   .arg(c.fontWeight() >= QFont::DemiBold)
                   .arg(c.fontItalic())
                   .arg(c.fontUnderline());
    }
}

void describeTable(const QTextTable* table, QStringList& out) {
    const QTextTableFormat f = table->format();
    QStringList widths;
    for (const QTextLength& length : f.columnWidthConstraints())
        widths << lengthText(length);
    out << QStringLiteral("table %1x%2 border=%3 %4 style=%5 spacing=%6 padding=%7 width=%8 "
                          "columns=%9")
               .arg(table->rows())
               .arg(table->columns())
               .arg(f.border())
               .arg(colourName(f, QTextFormat::FrameBorderBrush))
               .arg(f.borderStyle())
               .arg(f.cellSpacing())
               .arg(f.cellPadding())
               .arg(lengthText(f.width()), widths.join(','));
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the same merged cell for each place it covers, while row() and
            // column() name its top left place. Only there is the cell listed: in the sample,
            // place (1, 2) belongs to cell (1, 1) and is passed over.
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextCharFormat format = cell.format();
            out << QStringLiteral("  cell %1,%2 span=%3x%4 valign=%5 bg=%6")
                       .arg(r)
                       .arg(c)
                       .arg(cell.rowSpan())
                       .arg(cell.columnSpan())
                       .arg(format.verticalAlignment())
                       .arg(colourName(format, QTextFormat::BackgroundBrush));
        }
    }
}

} // namespace

void build_richtext_sample(QTextDocument& document) {
    document.clear();
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The cleared document still has one empty block, which becomes the centred first paragraph.
    cursor.setBlockFormat(centred);
    QTextCharFormat bold = run(QStringLiteral("宋体"), 16, QColor(255, 0, 0));
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("红色粗体"), bold);
    QTextCharFormat italic = run(QStringLiteral("Tahoma"), 10, QColor(0, 255, 0));
    italic.setFontItalic(true);
    // Braces and backslash are control characters in RTF, so this run shows whether a writer
    // escapes them.
    cursor.insertText(QStringLiteral(" green {italic} \\ "), italic);
    QTextCharFormat underline = run(QStringLiteral("宋体"), 12, QColor(0, 0, 255));
    underline.setFontUnderline(true);
    underline.setBackground(QColor(255, 255, 0));
    cursor.insertText(QStringLiteral("下划线€"), underline);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.insertBlock(right);
    cursor.insertText(QStringLiteral("右对齐 line"), run(QStringLiteral("宋体"), 9, Qt::white));
    document_editing::insertSeparator(cursor);
    // Relies on the cursor standing in the block after the separator: it steps back to colour the
    // line, then forward so that the next paragraph lands below it.
    cursor.movePosition(QTextCursor::PreviousBlock);
    document_editing::setSeparatorColour(cursor, QColor(0, 255, 0));
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertBlock(QTextBlockFormat(), run(QStringLiteral("宋体"), 20, Qt::red)); // empty line

    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setBorderBrush(QColor(255, 0, 0));
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tableFormat.setCellSpacing(0);
    tableFormat.setCellPadding(0);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 90));
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 40),
                                           QTextLength(QTextLength::FixedLength, 30),
                                           QTextLength(QTextLength::FixedLength, 20)});
    QTextTable* table = cursor.insertTable(3, 3, tableFormat);
    const QStringList texts = {"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3"};
    for (int i = 0; i < 9; ++i) {
        // i counts along the rows: 5 is row 1, column 2, the text "C2".
        QTextCursor cellCursor = table->cellAt(i / 3, i % 3).firstCursorPosition();
        cellCursor.insertText(texts[i], run(QStringLiteral("宋体"), 12, QColor(255, 255, 0)));
    }
    QTextTableCellFormat middle;
    middle.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    middle.setBackground(QColor(0, 255, 255));
    table->cellAt(0, 0).setFormat(middle);
    QTextTableCellFormat bottom;
    bottom.setVerticalAlignment(QTextCharFormat::AlignBottom);
    // Set on A2, the cell that the second merge below extends downwards.
    table->cellAt(1, 0).setFormat(bottom);
    // B2 takes in C2 beside it, then A2 takes in A3 below. The nine places now hold seven cells,
    // one spanning 1x2 and one 2x1.
    table->mergeCells(1, 1, 1, 2);
    table->mergeCells(1, 0, 2, 1);

    // insertTable left the cursor in the first cell. From the end of the last cell, the next block
    // is the one after the table, where the picture belongs.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // One pixel off the middle column makes the digest change if the picture is mirrored left to
    // right, or if red and green are swapped.
    picture.setPixel(1, 1, qRgb(255, 0, 0));
    document_pictures::add(document, {QStringLiteral("sample-picture"), picture});
    QTextImageFormat image;
    image.setName(QStringLiteral("sample-picture"));
    // Twice the picture's own 4 × 3. The shown size comes from the format and the digest from the
    // pixels, so a change to either can be told apart.
    image.setWidth(8);
    image.setHeight(6);
    cursor.insertText(QStringLiteral("pic:"), run(QStringLiteral("宋体"), 12, Qt::red));
    cursor.insertImage(image);
}

QStringList describe_richtext(const QTextDocument& document) {
    QStringList out;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        // For a plain block currentFrame() is null and the cast gives null, which leads to the
        // branch below. A child frame that is not a table has no valid current block and adds
        // nothing.
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            describeTable(table, out);
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // Without this the text of a merged cell would be described once for each
                    // place it covers.
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    // A table nested in a cell comes up here as a frame without a valid block, so
                    // its contents are left out.
                    for (auto ci = cell.begin(); !ci.atEnd(); ++ci)
                        if (ci.currentBlock().isValid())
                            describeBlock(document, ci.currentBlock(), out);
                }
        } else if (it.currentBlock().isValid()) {
            describeBlock(document, it.currentBlock(), out);
        }
    }
    return out;
}

void build_too_tall_document(QTextDocument& document) {
    QTextCharFormat largest;
    largest.setFontPointSize(1638);
    // Each separator ends a line within one paragraph. At 16 pixels for 12 points, 1638 points are
    // 2184 pixels, and 300000 such lines come to some 655 million pixels. Qt's layout counts in
    // 64ths of a pixel in 32 bits, which ends near 33 million.
    QTextCursor(&document).insertText(QString(300000, QChar::LineSeparator), largest);
}
