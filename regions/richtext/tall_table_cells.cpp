#include "regions/richtext/tall_table_cells.h"

#include "regions/richtext/table_cells.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <limits>

namespace tall_table_cells {

namespace {

struct Cut {
    int from;
    int to;
};

// The position of the first line of `cell` that begins past `limit`, or -1.  Lines in tables
// inside the cell are not cut into: the cut comes at the cell's own next line.
int firstLinePast(const QTextDocument& document, const QTextTable& table,
                  const QTextTableCell& cell, qreal limit) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QTextBlock last = cell.lastCursorPosition().block();
    for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid();
         block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.bottom() > limit && QTextCursor(block).currentTable() == &table) {
            const QTextLayout* lines = block.layout();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                if (box.top() + line.y() + line.height() > limit)
                    return block.position() + line.textStart();
            }
        }
        if (block == last)
            break;
    }
    return -1;
}

bool endsLine(QChar c) {
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

void findCuts(const QTextDocument& document, const QTextFrame& frame, qreal most,
              QList<Cut>& cuts) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextFrame* child : frame.childFrames()) {
        // A table no taller than a cell may be holds no cell that is, nor do its tables.
        if (layout->frameBoundingRect(child).height() <= most)
            continue;
        if (const auto* table = qobject_cast<const QTextTable*>(child)) {
            table_cells::forEachCell(*table, [&](const QTextTableCell& cell) {
                // A cell's first and last paragraphs are its own, laid out from the cell's
                // top: their lines tell its height without placing it in the document, which
                // took as long as laying the cell out again.
                const QTextLayout* first = document.findBlock(cell.firstPosition()).layout();
                const QTextLayout* last = document.findBlock(cell.lastPosition()).layout();
                if (last->position().y() + last->boundingRect().height() - first->position().y() <=
                    most)
                    return;
                const qreal top =
                    layout->blockBoundingRect(cell.firstCursorPosition().block()).top();
                int from = firstLinePast(document, *table, cell, top + most);
                const int to = cell.lastCursorPosition().position();
                // The line separator or paragraph end before the cut goes with it: kept, it
                // began one more line, empty, on the page after the last the cell shows.
                if (from > cell.firstCursorPosition().position() &&
                    endsLine(document.characterAt(from - 1)))
                    --from;
                if (from >= 0 && from < to)
                    cuts.append({from, to});
            });
        }
        findCuts(document, *child, most, cuts);
    }
}

} // namespace

bool hold(QTextDocument& document, qreal pageHeight) {
    if (pageHeight <= 0)
        return false;
    QList<Cut> cuts;
    findCuts(document, *document.rootFrame(), max_pages * pageHeight, cuts);
    if (cuts.isEmpty())
        return false;
    // Last first, and a cut inside another (a table in a cut cell) is made by the other.
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.from > b.from; });
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    int lowest = std::numeric_limits<int>::max();
    for (const Cut& cut : cuts) {
        if (cut.to > lowest)
            continue;
        cursor.setPosition(cut.from);
        cursor.setPosition(cut.to, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        lowest = cut.from;
    }
    cursor.endEditBlock();
    return true;
}

} // namespace tall_table_cells
