/*
 * Finds the excess marks in a read-only pass, then removes them from last to first, so that no
 * removal shifts a stretch still to go. Both overloads of hold share excess_marks. The document
 * one gathers the stretches of every block before its first edit, so its walk never runs over
 * changed text.
 */
#include "regions/richtext/combining_marks.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The stretches [first, second) of `text` past the first max_marks marks of each run.
QList<QPair<qsizetype, qsizetype>> excess_marks(const QString& text) {
    QList<QPair<qsizetype, qsizetype>> excess;
    const qsizetype size = text.size();
    int run = 0;
    for (qsizetype i = 0; i < size;) {
        const qsizetype start = i;
        char32_t c = text[i].unicode();
        ++i;
        // A surrogate without its partner is looked up as it stands: its class is 0, so it ends
        // the run.
        if (QChar::isHighSurrogate(c) && i < size && text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[i++].unicode());
        // Marks begin at U+0300: what lies below is never one, and most text is there.
        if (c < 0x300 || QChar::combiningClass(c) == 0) {
            run = 0;
            continue;
        }
        if (++run <= combining_marks::max_marks)
            continue;
        // A letter at 0 with 32 one-unit marks after it: the mark at 31 opens {31, 32}, the one at
        // 32 widens it to {31, 33}.
        if (!excess.isEmpty() && excess.last().second == start)
            excess.last().second = i;
        else
            excess.append({start, i});
    }
    return excess;
}

} // namespace

namespace combining_marks {

bool hold(QString& text) {
    const auto excess = excess_marks(text);
    for (auto stretch = excess.crbegin(); stretch != excess.crend(); ++stretch)
        text.remove(stretch->first, stretch->second - stretch->first);
    return !excess.isEmpty();
}

bool hold(QTextDocument& document) {
    QList<QPair<int, int>> excess; // in the document, from its end to its start
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        // The length counts the block's separator, so a block this short has at most 29
        // characters.
        if (block.length() <= max_marks)
            continue;
        const auto stretches = excess_marks(block.text());
        for (auto stretch = stretches.crbegin(); stretch != stretches.crend(); ++stretch)
            excess.append(
                {block.position() + int(stretch->first), block.position() + int(stretch->second)});
    }
    if (excess.isEmpty())
        return false;
    QTextCursor cursor(&document);
    // One undo step, however many stretches go.
    cursor.beginEditBlock();
    for (const auto& [start, end] : excess) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    return true;
}

} // namespace combining_marks
