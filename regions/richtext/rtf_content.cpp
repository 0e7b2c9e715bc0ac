#include "regions/richtext/rtf_content.h"

#include "regions/richtext/document_build.h"
#include "regions/richtext/document_pictures.h"

#include <QTextCursor>
#include <QTextTable>

namespace {

void insertRuns(QTextCursor& cursor, const QList<RtfRun>& runs, QTextDocument& document,
                int& pictureNumber) {
    for (const RtfRun& run : runs) {
        if (run.picture.isNull()) {
            cursor.insertText(run.text, run.format);
            continue;
        }
        const QString name = QStringLiteral("rtfpicture%1").arg(++pictureNumber);
        document_pictures::add(document, {name, run.picture});
        QTextImageFormat image;
        image.merge(run.format);
        image.setName(name);
        if (run.pictureSize.width() > 0)
            image.setWidth(run.pictureSize.width());
        if (run.pictureSize.height() > 0)
            image.setHeight(run.pictureSize.height());
        cursor.insertImage(image);
    }
}

// Writes paragraphs at the cursor, the first into the block the cursor is in.  An empty
// paragraph keeps its mark's format, which sets its height, except where it begins a table
// cell: that block's format is the cell's own.
void insertParagraphs(QTextCursor& cursor, const QList<RtfParagraph>& paragraphs,
                      QTextDocument& document, int& pictureNumber, bool cellStart = false) {
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const RtfParagraph& paragraph = paragraphs[i];
        const QTextCharFormat mark =
            paragraph.runs.isEmpty() ? paragraph.markFormat : QTextCharFormat();
        if (i > 0) {
            cursor.insertBlock(paragraph.format, mark);
        } else {
            cursor.setBlockFormat(paragraph.format);
            if (!cellStart && paragraph.runs.isEmpty())
                cursor.setBlockCharFormat(mark);
        }
        insertRuns(cursor, paragraph.runs, document, pictureNumber);
    }
}

int columnCount(const RtfTable& table) {
    int columns = 0;
    for (const RtfRow& row : table.rows)
        columns = qMax(columns, static_cast<int>(row.cells.size()));
    return columns;
}

int rowSpanAt(const RtfTable& table, int row, int column) {
    int span = 1;
    while (row + span < table.rows.size() && column < table.rows[row + span].cells.size() &&
           table.rows[row + span].cells[column].mergedUp)
        ++span;
    return span;
}

int columnSpanAt(const RtfRow& row, int column) {
    int span = 1;
    while (column + span < row.cells.size() && row.cells[column + span].mergedLeft)
        ++span;
    return span;
}

void insertTable(QTextCursor& cursor, const RtfTable& rtfTable, QTextDocument& document,
                 int& pictureNumber) {
    const int rows = static_cast<int>(rtfTable.rows.size());
    const int columns = columnCount(rtfTable);
    if (rows == 0 || columns == 0)
        return;
    QTextTable* table = cursor.insertTable(rows, columns, rtfTable.format);
    for (int r = 0; r < rows; ++r) {
        const RtfRow& row = rtfTable.rows[r];
        for (int c = 0; c < row.cells.size(); ++c) {
            const RtfCell& rtfCell = row.cells[c];
            QTextTableCell cell = table->cellAt(r, c);
            cell.setFormat(rtfCell.format);
            QTextCursor cellCursor = cell.firstCursorPosition();
            insertParagraphs(cellCursor, rtfCell.paragraphs, document, pictureNumber, true);
        }
    }
    for (int r = 0; r < rows; ++r) {
        const RtfRow& row = rtfTable.rows[r];
        for (int c = 0; c < row.cells.size(); ++c) {
            const RtfCell& cell = row.cells[c];
            if (cell.mergedLeft || cell.mergedUp)
                continue;
            const int rowSpan = cell.mergesDown ? rowSpanAt(rtfTable, r, c) : 1;
            const int columnSpan = cell.mergesRight ? columnSpanAt(row, c) : 1;
            if (rowSpan > 1 || columnSpan > 1)
                table->mergeCells(r, c, rowSpan, columnSpan);
        }
    }
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

} // namespace

void build_rtf_document(const QList<RtfItem>& items, QTextDocument& document) {
    DocumentBuild build(document);
    QTextCursor& cursor = build.cursor();
    int pictureNumber = 0;
    bool blockIsFresh = true; // the cursor's block holds nothing yet
    for (const RtfItem& item : items) {
        if (item.isTable) {
            insertTable(cursor, *item.table, document, pictureNumber);
            blockIsFresh = true;
            continue;
        }
        if (!blockIsFresh)
            cursor.insertBlock();
        insertParagraphs(cursor, {item.paragraph}, document, pictureNumber);
        blockIsFresh = false;
    }
}
