#include "regions/richtext/long_word_breaks.h"

#include <QFontMetricsF>
#include <QList>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>

#include <algorithm>
#include <optional>

namespace {

// Words up to this many characters are left alone whatever their width: measuring them
// again line after line costs little.
constexpr int shortest_long_word = 64;

struct Fragment {
    int start = 0; // in the block
    int end = 0;
    QTextCharFormat format;
    std::optional<QFontMetricsF> metrics; // made when a long word needs it
};

// Where a stretch of a block's text is replaced by the same characters with break
// opportunities among them.
struct Replacement {
    int position = 0; // in the document
    int length = 0;
    QString text;
    QTextCharFormat format;
};

class BlockWords {
public:
    BlockWords(const QTextBlock& block, const QFont& defaultFont, qreal lineWidth)
        : m_block(block), m_text(block.text()), m_defaultFont(defaultFont), m_lineWidth(lineWidth) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = fragment.position() - block.position();
            m_fragments.append({start, start + fragment.length(), fragment.charFormat(), {}});
        }
    }

    // The replacements of the block's long words, last first.
    void collect(QList<Replacement>& replacements) {
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, m_text);
        QList<QPair<int, int>> words;
        int start = 0;
        for (qsizetype end = lines.toNextBoundary(); end > 0; end = lines.toNextBoundary()) {
            if (end - start > shortest_long_word)
                words.append({start, int(end)});
            start = int(end);
        }
        if (words.isEmpty())
            return;
        m_graphemes.emplace(QTextBoundaryFinder::Grapheme, m_text);
        for (auto word = words.crbegin(); word != words.crend(); ++word) {
            const int firstBreak = afterFirstLine(word->first, word->second);
            if (firstBreak < word->second)
                addReplacements(firstBreak, word->second, replacements);
        }
    }

private:
    Fragment& fragmentAt(int position) {
        const auto it =
            std::upper_bound(m_fragments.begin(), m_fragments.end(), position,
                             [](int p, const Fragment& fragment) { return p < fragment.end; });
        return it == m_fragments.end() ? m_fragments.last() : *it;
    }

    // The first grapheme boundary of the word [start, end) past `lineWidth` pixels (the end
    // of the grapheme that passes them); `end` when the word is no wider.
    int afterFirstLine(int start, int end) {
        qreal width = 0;
        int position = start;
        while (position < end) {
            int next = position + 1;
            while (next < end && !isGraphemeBoundary(next))
                ++next;
            Fragment& fragment = fragmentAt(position);
            if (!fragment.metrics)
                fragment.metrics.emplace(fragment.format.font().resolve(m_defaultFont));
            width += fragment.metrics->horizontalAdvance(m_text.mid(position, next - position));
            position = next;
            if (width > m_lineWidth)
                return position;
        }
        return end;
    }

    bool isGraphemeBoundary(int position) {
        m_graphemes->setPosition(position);
        return m_graphemes->isAtBoundary();
    }

    // A break opportunity before every grapheme of [from, end), fragment by fragment (so that
    // every character keeps its format), last fragment first.
    void addReplacements(int from, int end, QList<Replacement>& replacements) {
        for (qsizetype f = m_fragments.size() - 1; f >= 0; --f) {
            const Fragment& fragment = m_fragments[f];
            if (fragment.format.objectType() != QTextFormat::NoObject)
                continue; // a picture stays whole
            const int start = std::max(from, fragment.start);
            const int stop = std::min(end, fragment.end);
            if (start >= stop)
                continue;
            QString text;
            text.reserve(2 * (stop - start));
            for (int position = start; position < stop; ++position) {
                if (isGraphemeBoundary(position))
                    text.append(QChar(long_word_breaks::break_opportunity));
                text.append(m_text[position]);
            }
            replacements.append(
                {m_block.position() + start, stop - start, std::move(text), fragment.format});
        }
    }

    QTextBlock m_block;
    QString m_text;
    QFont m_defaultFont;
    qreal m_lineWidth;
    QList<Fragment> m_fragments;
    std::optional<QTextBoundaryFinder> m_graphemes;
};

} // namespace

namespace long_word_breaks {

void insert(QTextDocument& document, qreal lineWidth) {
    QList<Replacement> replacements; // from the end of the document to its start
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        if (block.length() > shortest_long_word)
            BlockWords(block, document.defaultFont(), lineWidth).collect(replacements);
    }
    if (replacements.isEmpty())
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Replacement& replacement : replacements) {
        cursor.setPosition(replacement.position);
        cursor.setPosition(replacement.position + replacement.length, QTextCursor::KeepAnchor);
        cursor.insertText(replacement.text, replacement.format);
    }
    cursor.endEditBlock();
}

} // namespace long_word_breaks
