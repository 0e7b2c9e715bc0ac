#include "regions/richtext/long_word_breaks.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

namespace {

// Words up to this many characters are left alone whatever their width: measuring them
// again line after line costs little.
constexpr int shortest_long_word = 64;

// The characters of a run of tabs laid out to find how many tabs a line takes.
constexpr int tab_sample = 256;

struct Fragment {
    int start = 0; // in the block
    int end = 0;
    QTextCharFormat format;
    std::optional<QFontMetricsF> metrics; // made when a long word needs it
};

// A stretch of a block's text replaced by the same characters with breaks among them.
struct Replacement {
    int position = 0; // in the document
    int length = 0;
    QString text;
    QTextCharFormat format;
};

class BlockWords {
public:
    BlockWords(const QTextBlock& block, const QString& text, const QTextDocument& document,
               qreal lineWidth, long_word_breaks::LineEnd lineEnd)
        : m_lineEnd(lineEnd), m_block(block), m_text(text), m_defaultFont(document.defaultFont()),
          m_lineWidth(lineWidth) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = fragment.position() - block.position();
            m_fragments.append({start, start + fragment.length(), fragment.charFormat(), {}});
        }
        const QTextBlockFormat format = block.blockFormat();
        m_inCell = QTextCursor(block).currentTable() != nullptr;
        m_paragraphWidth = lineWidth - format.leftMargin() - format.rightMargin() -
                           format.indent() * document.indentWidth();
        m_firstLineIndent = format.textIndent();
    }

    bool inCell() const { return m_inCell; }

    // The width of the block's lines in its table cell, measured (cellLineWidths): its long
    // words are then cut where a line is full, as in a paragraph.
    void setCellLineWidth(qreal width) {
        m_paragraphWidth = width;
        m_inCell = false;
    }

    // Where each of the long `words` passes the first `lineWidth` pixels (afterFirstLine),
    // last word first.
    QList<QPair<int, int>> tails(const QList<QPair<int, int>>& words) {
        QList<QPair<int, int>> result;
        for (auto word = words.crbegin(); word != words.crend(); ++word)
            result.append({afterFirstLine(word->first, word->second), word->second});
        return result;
    }

    // The replacements of the block's long `words` (long_words_of), last first.
    void collect(const QList<QPair<int, int>>& words, QList<Replacement>& replacements) {
        for (auto word = words.crbegin(); word != words.crend(); ++word) {
            const bool everyCharacter = m_inCell || m_paragraphWidth < 1;
            const QList<int> cuts = everyCharacter ? before(word->first, word->second)
                                                   : fullLines(word->first, word->second);
            const bool space = !everyCharacter && m_lineEnd == long_word_breaks::LineEnd::space;
            if (space)
                collectBlankLines(word->first, word->second, cuts, replacements);
            else
                addReplacements(cuts, word->second, long_word_breaks::cut, replacements);
        }
    }

private:
    // The fragment that holds `position`, or the end.
    QList<Fragment>::const_iterator fragmentIterator(int position) const {
        return std::upper_bound(m_fragments.cbegin(), m_fragments.cend(), position,
                                [](int p, const Fragment& fragment) { return p < fragment.end; });
    }

    Fragment& fragmentAt(int position) {
        const auto it =
            std::upper_bound(m_fragments.begin(), m_fragments.end(), position,
                             [](int p, const Fragment& fragment) { return p < fragment.end; });
        return it == m_fragments.end() ? m_fragments.last() : *it;
    }

    bool isGraphemeBoundary(int position) {
        if (!m_graphemes)
            m_graphemes.emplace(QTextBoundaryFinder::Grapheme, m_text);
        m_graphemes->setPosition(position);
        return m_graphemes->isAtBoundary();
    }

    // The word [start, end) laid out alone, cut wherever a line is full, as the layout cuts
    // a word that no line holds.
    QList<int> fullLines(int start, int end) {
        // A run of tabs in one format takes as many tabs on every line after its first, each
        // beginning at a tab stop: the lines of its first few stand for the rest, and a run
        // of thousands of tabs is not laid out tab by tab.
        if (end - start > tab_sample) {
            QList<int> sampled = lines(start, start + tab_sample);
            if (sampled.size() >= 3 && tabsAlone(sampled.first(), end)) {
                const int each = sampled[1] - sampled[0];
                sampled.removeLast(); // the sample's last line may be cut short
                for (int cut = sampled.last() + each; cut < end; cut += each)
                    sampled.append(cut);
                return sampled;
            }
        }
        return lines(start, end);
    }

    // Whether [start, end) holds tabs alone, in one fragment.
    bool tabsAlone(int start, int end) {
        if (end > fragmentAt(start).end)
            return false;
        for (int position = start; position < end; ++position) {
            if (m_text[position] != u'\t')
                return false;
        }
        return true;
    }

    // The cuts of [start, end) laid out alone.
    QList<int> lines(int start, int end) {
        QList<QTextLayout::FormatRange> formats;
        for (const Fragment& fragment : m_fragments) {
            const int from = std::max(start, fragment.start);
            const int to = std::min(end, fragment.end);
            if (from < to)
                formats.append({from - start, to - from, fragment.format});
        }
        QTextLayout layout(m_text.mid(start, end - start), m_defaultFont);
        layout.setFormats(formats);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(option);
        QList<int> cuts;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            const bool first = line.lineNumber() == 0;
            const qreal width =
                first && start == 0 ? m_paragraphWidth - m_firstLineIndent : m_paragraphWidth;
            line.setLineWidth(width);
            // As the document's layout does, a line whose least width passes the width is laid
            // out again that wide: a tab past the line's end takes the tab after it along.
            if (line.naturalTextWidth() > width)
                line.setLineWidth(line.naturalTextWidth());
            if (!first)
                cuts.append(start + line.textStart());
        }
        layout.endLayout();
        return cuts;
    }

    // Before each grapheme of the word [start, end) that follows its first `lineWidth`
    // pixels.
    QList<int> before(int start, int end) {
        QList<int> cuts;
        for (int position = afterFirstLine(start, end); position < end; ++position) {
            if (isGraphemeBoundary(position))
                cuts.append(position);
        }
        return cuts;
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

    // Whether [start, end) shows nothing: tabs and spaces of one fragment drawn without
    // lines or background.
    bool isBlank(int start, int end) {
        if (start >= end)
            return false;
        const Fragment& fragment = fragmentAt(start);
        if (end > fragment.end || fragment.format.objectType() != QTextFormat::NoObject ||
            fragment.format.fontUnderline() || fragment.format.fontStrikeOut() ||
            fragment.format.fontOverline() || fragment.format.background().style() != Qt::NoBrush)
            return false;
        for (int position = start; position < end; ++position) {
            if (m_text[position] != u'\t' && m_text[position] != u' ')
                return false;
        }
        return true;
    }

    // The word [start, end) of a document only drawn, cut at `cuts` (fullLines): a line the
    // word fills with tabs and spaces alone shows nothing, and becomes a line separator, which
    // ends an empty line as high as the line was.  Qt lays each tab out as an item of its own,
    // its width found from the tab stops, and shapes and draws it: a text of tabs, a line for
    // every two tabs in a narrow region, cost many times as much as as many words.  The line
    // before the first of such lines ends in a separator too, as a space there would hang at
    // the end of the empty line after it instead.  The other lines are cut by spaces
    // (addReplacements).  Last first, as collect() appends.
    void collectBlankLines(int start, int end, const QList<int>& cuts,
                           QList<Replacement>& replacements) {
        const auto lineStart = [&](qsizetype k) { return k == 0 ? start : cuts[k - 1]; };
        struct Run {
            qsizetype first, last; // lines
            int start, end;        // in the block
            bool endsTheLineBefore;
        };
        QList<Run> runs;
        QList<bool> blank(cuts.size());
        for (qsizetype k = 0; k < cuts.size(); ++k) {
            blank[k] = isBlank(lineStart(k), cuts[k]);
            if (!blank[k])
                continue;
            if (!runs.isEmpty() && runs.last().last == k - 1 &&
                &fragmentAt(runs.last().start) == &fragmentAt(lineStart(k))) {
                runs.last().last = k;
                runs.last().end = cuts[k];
            } else {
                runs.append({k, k, lineStart(k), cuts[k], k > 0 && !blank[k - 1]});
            }
        }
        // The cuts that no run takes, between `from` and `to`.
        const auto cutsBetween = [&](int from, int to) {
            QList<int> between;
            for (int cut : cuts) {
                if (cut > from && cut < to)
                    between.append(cut);
            }
            return between;
        };
        int stretchEnd = end;
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            addReplacements(cutsBetween(run->end, stretchEnd), stretchEnd, u' ', replacements);
            QTextCharFormat format = fragmentAt(run->start).format;
            format.setProperty(long_word_breaks::cut_word, true);
            const qsizetype separators = run->last - run->first + 1 + run->endsTheLineBefore;
            replacements.append({m_block.position() + run->start, run->end - run->start,
                                 QString(separators, QChar::LineSeparator), format});
            stretchEnd = run->start;
        }
        addReplacements(cutsBetween(start - 1, stretchEnd), stretchEnd, u' ', replacements);
    }

    // `character` before every position of `cuts` (ascending, in the word that ends at
    // `wordEnd`), fragment by fragment so that every character keeps its format, last fragment
    // first.  Each replacement runs from the fragment's first cut to where the fragment or the
    // word ends, whichever comes first: a word's replacements never reach into the next
    // word's.  Pictures stay whole.
    void addReplacements(const QList<int>& cuts, int wordEnd, char16_t character,
                         QList<Replacement>& replacements) {
        if (cuts.isEmpty())
            return;
        QList<Replacement> word;
        qsizetype next = 0;
        for (auto fragment = fragmentIterator(cuts.first());
             fragment != m_fragments.cend() && fragment->start < wordEnd && next < cuts.size();
             ++fragment) {
            const int end = std::min(fragment->end, wordEnd);
            while (next < cuts.size() && cuts[next] < fragment->start)
                ++next;
            if (next == cuts.size() || cuts[next] >= end ||
                fragment->format.objectType() != QTextFormat::NoObject)
                continue;
            const int start = cuts[next];
            QString text;
            text.reserve(2 * (end - start));
            for (int position = start; position < end; ++position) {
                if (next < cuts.size() && cuts[next] == position) {
                    text.append(QChar(character));
                    ++next;
                }
                text.append(m_text[position]);
            }
            QTextCharFormat format = fragment->format;
            format.setProperty(long_word_breaks::cut_word, true);
            word.append({m_block.position() + start, end - start, std::move(text), format});
        }
        std::move(word.rbegin(), word.rend(), std::back_inserter(replacements));
    }

    long_word_breaks::LineEnd m_lineEnd;
    QTextBlock m_block;
    QString m_text;
    QFont m_defaultFont;
    qreal m_lineWidth;
    qreal m_paragraphWidth = 0;
    qreal m_firstLineIndent = 0;
    bool m_inCell = false;
    QList<Fragment> m_fragments;
    std::optional<QTextBoundaryFinder> m_graphemes;
};

// Characters between which, or around a space between which, a line always breaks whatever
// stands further on: two ideographs, or letters and ideographs on both sides of one space.
// (Digits are left out: Qt keeps "1 2" together.)
bool is_ideograph(char16_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}

bool is_letter_or_ideograph(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || is_ideograph(c);
}

// Whether `text` may hold a word of more than shortest_long_word characters: whether it has
// a longer stretch without such a certain break.  Finding the text's
// words costs more than laying most paragraphs out; a paragraph of ordinary words and
// ideographs is let through by this look at its characters alone.
bool may_hold_long_word(const QString& text) {
    const char16_t* c = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype lastBreak = 0;
    for (qsizetype i = 1; i < size; ++i) {
        const bool certainBreak = c[i - 1] == QChar::LineSeparator ||
                                  (is_ideograph(c[i - 1]) && is_ideograph(c[i])) ||
                                  (c[i - 1] == u' ' && i >= 2 && is_letter_or_ideograph(c[i - 2]) &&
                                   is_letter_or_ideograph(c[i]));
        if (!certainBreak)
            continue;
        if (i - lastBreak > shortest_long_word)
            return true;
        lastBreak = i;
    }
    return size - lastBreak > shortest_long_word;
}

// The words of `text` (from one place a line may break to the next) of more than
// shortest_long_word characters, first to last.
QList<QPair<int, int>> long_words_of(const QString& text) {
    QList<QPair<int, int>> words;
    if (!may_hold_long_word(text))
        return words;
    // A line separator ends a line whatever the boundaries say: the words of lines ended by
    // it were taken for one word, cut where its lines were full, and in a cell measured as
    // wide as its widest line.
    const auto add = [&](int start, int end) {
        for (int separator = int(text.indexOf(QChar::LineSeparator, start));
             separator >= 0 && separator < end;
             separator = int(text.indexOf(QChar::LineSeparator, start))) {
            if (separator + 1 - start > shortest_long_word)
                words.append({start, separator + 1});
            start = separator + 1;
        }
        if (end - start > shortest_long_word)
            words.append({start, end});
    };
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    int start = 0;
    for (qsizetype end = lines.toNextBoundary(); end > 0; end = lines.toNextBoundary()) {
        if (end - start > shortest_long_word)
            add(start, int(end));
        start = int(end);
    }
    return words;
}

// A paragraph holding long words, and the words.
struct LongWords {
    QTextBlock block;
    QString text;
    QList<QPair<int, int>> words;
};

// The width of the lines of each paragraph of `found` in a table cell, by block number.  A
// cell's width is known only once its table is laid out, and a long word cut before every
// character past its first `lineWidth` pixels cost the layout a shaping of its own for every
// cut (the fonts signs are drawn in have no zero-width characters, and each one is looked
// for in another font): a word of 16 000 characters in a cell took some fifteen times as
// long to show as words of the same size.  The table's columns are measured instead on a
// copy of the document whose long words in cells end past their first `lineWidth` pixels:
// a column's width follows the least and the greatest width of what its cells hold, and a
// word wider than the region already gives the greatest that counts, while the least is
// that of a character either way, as the layout breaks a word that no line holds anywhere.
QHash<int, qreal> cellLineWidths(const QTextDocument& document, const QList<LongWords>& found,
                                 qreal lineWidth) {
    QHash<int, qreal> widths;
    // A copy keeps the text and its formats, not the document's own settings.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDocumentMargin(document.documentMargin());
    copy->setDefaultFont(document.defaultFont());
    copy->setDefaultTextOption(document.defaultTextOption());
    copy->setIndentWidth(document.indentWidth());
    copy->setUseDesignMetrics(document.useDesignMetrics());
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    bool any = false;
    for (const LongWords& paragraph : found) { // last first
        BlockWords words(paragraph.block, paragraph.text, document, lineWidth,
                         long_word_breaks::LineEnd::zero_width);
        if (!words.inCell())
            continue;
        any = true;
        const int position = paragraph.block.position();
        for (const auto& [from, to] : words.tails(paragraph.words)) {
            cursor.setPosition(position + from);
            cursor.setPosition(position + to, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    cursor.endEditBlock();
    if (!any)
        return widths;
    copy->setPageSize(QSizeF(lineWidth + 2 * copy->documentMargin(), -1));
    copy->documentLayout()->documentSize();
    for (const LongWords& paragraph : found) {
        const QTextBlock block = copy->findBlockByNumber(paragraph.block.blockNumber());
        const QTextLayout* layout = block.layout();
        const QTextLine line =
            layout ? layout->lineForTextPosition(paragraph.words.first().first) : QTextLine();
        if (line.isValid() && QTextCursor(block).currentTable())
            widths.insert(block.blockNumber(),
                          line.width() +
                              (line.lineNumber() == 0 ? block.blockFormat().textIndent() : 0));
    }
    return widths;
}

} // namespace

namespace long_word_breaks {

void insert(QTextDocument& document, qreal lineWidth, LineEnd lineEnd) {
    QList<LongWords> found; // from the end of the document to its start
    bool inCells = false;
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        if (block.length() <= shortest_long_word)
            continue;
        QString text = block.text();
        QList<QPair<int, int>> words = long_words_of(text);
        if (words.isEmpty())
            continue;
        inCells = inCells || QTextCursor(block).currentTable();
        found.append({block, std::move(text), std::move(words)});
    }
    const QHash<int, qreal> cellWidths =
        inCells ? cellLineWidths(document, found, lineWidth) : QHash<int, qreal>();
    QList<Replacement> replacements; // from the end of the document to its start
    for (const LongWords& paragraph : found) {
        BlockWords words(paragraph.block, paragraph.text, document, lineWidth, lineEnd);
        if (const auto width = cellWidths.constFind(paragraph.block.blockNumber());
            width != cellWidths.cend())
            words.setCellLineWidth(*width);
        words.collect(paragraph.words, replacements);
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

CutBeforeLayout::CutBeforeLayout(QTextDocument& document, qreal width)
    : m_document(document), m_width(width), m_pageSize(document.pageSize()) {
    // The layout waits while the page size is null, 0 × 0: an invalid size (QSizeF()) is not
    // null, and with one every change was laid out without a width, tables and all.
    m_document.setPageSize(QSizeF(0, 0));
}

CutBeforeLayout::~CutBeforeLayout() {
    insert(m_document, m_width - 2 * m_document.documentMargin());
    m_document.setPageSize(m_pageSize);
}

QString savedText(const QTextFragment& fragment) {
    QString text = fragment.text();
    if (fragment.charFormat().hasProperty(cut_word))
        text.remove(QChar(cut));
    return text;
}

QTextCharFormat savedFormat(const QTextCharFormat& format) {
    QTextCharFormat saved = format;
    saved.clearProperty(cut_word);
    return saved;
}

} // namespace long_word_breaks
