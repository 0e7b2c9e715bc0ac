/*
 * Reads fragments, tables, cell texts and character formats out of a QTextDocument so that tests
 * can compare them. Nothing here changes the document.
 */
#include "regions/support/text_document_queries.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocumentFragment>

QList<QTextFragment> fragments(const QTextBlock& block) {
    QList<QTextFragment> list;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        list.append(it.fragment());
    return list;
}

// Looks at the first child frame alone: if that frame is not a table the cast gives null, even
// when a table follows it.
QTextTable* firstTable(const QTextDocument& document) {
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    return frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.first());
}

QString cellText(const QTextTable* table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selection().toPlainText();
}

// The first match in document order wins. Text that runs across two fragments, for example half
// bold and half plain, is not found.
QTextCharFormat formatOfText(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QTextFragment& fragment : fragments(block))
            if (fragment.text().contains(text))
                return fragment.charFormat();
    return QTextCharFormat();
}

QString family(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

bool isBold(const QTextCharFormat& format) {
    return format.fontWeight() >= QFont::DemiBold;
}

// The longest stretch of the text without a place to break a line.
qsizetype longestUnbroken(const QString& text) {
    // Measures from one line-break opportunity to the next, so a trailing space counts with its
    // word: "ab cdef" has boundaries at 3 and 7, which gives 3 and 4, hence 4. At the end of the
    // text toNextBoundary returns -1 and the loop stops.
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype end = lines.toNextBoundary(); end > 0; end = lines.toNextBoundary()) {
        longest = qMax(longest, end - start);
        start = end;
    }
    return longest;
}
