#include "regions/richtext/layout_extent.h"

#include "regions/richtext/table_cell_height.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace {

// What the text of one format can take: the height of its lines and the widest advance of
// a character; for a picture (a character of its own), its height and width.
struct TextBound {
    qreal lineHeight = 0;
    qreal widest = 0;
};

TextBound fontBound(const QFont& font) {
    const QFontMetricsF metrics(font);
    TextBound bound;
    bound.lineHeight = std::max(metrics.lineSpacing(), metrics.height());
    bound.widest = metrics.maxWidth();
    if (font.letterSpacingType() == QFont::PercentageSpacing)
        bound.widest *= std::max<qreal>(1, font.letterSpacing() / 100);
    else
        bound.widest += std::max<qreal>(0, font.letterSpacing());
    bound.widest += std::max<qreal>(0, font.wordSpacing());
    return bound;
}

// A paragraph's text, as far as its height goes.
struct Paragraph {
    qreal textHeight; // of its tallest text
    qreal rowWidth;   // all its text on one line, at most
    qreal characters;
    qreal breaks; // line separators
};

// The line height the paragraph asks for, from the height of its tallest text.
qreal askedLineHeight(const QTextBlockFormat& format, qreal text) {
    const qreal asked = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight:
        return std::max(text, asked);
    case QTextBlockFormat::ProportionalHeight:
        return text * std::max<qreal>(1, asked / 100);
    case QTextBlockFormat::LineDistanceHeight:
        return text + std::max<qreal>(0, asked);
    default:
        return text;
    }
}

// The most a paragraph of `format` holding `paragraph` takes laid out `width` pixels wide (0
// where the width is not known, in table cells): as many lines as the text could fill if each
// line and the start of the next were just wider than the width, or one a character.
qreal paragraphHeight(const QTextBlockFormat& format, const Paragraph& paragraph, qreal width,
                      qreal indentWidth) {
    if (paragraph.characters == 0) // an empty line: one line of its own format's height
        return format.topMargin() + format.bottomMargin() +
               askedLineHeight(format, 2 * paragraph.textHeight);
    // Two lines side by side are wider than the line, or the second would have begun
    // on the first.
    const qreal available = width - format.leftMargin() - format.rightMargin() -
                            format.indent() * indentWidth - std::max<qreal>(0, format.textIndent());
    const qreal lines =
        1 + paragraph.breaks +
        (available >= 1 ? std::min(paragraph.characters, 2 * paragraph.rowWidth / available)
                        : paragraph.characters);
    // Twice the text's height: a baseline moved by up to a whole height raises the line.
    return format.topMargin() + format.bottomMargin() +
           lines * askedLineHeight(format, 2 * paragraph.textHeight);
}

class Measure {
public:
    Measure(const QTextDocument& document, qreal width)
        : m_document(document), m_width(width), m_base(document.defaultFont()),
          m_tab(document.defaultTextOption().tabStopDistance()),
          m_allInRoot(document.rootFrame()->childFrames().isEmpty()) {}

    qreal blocks() {
        qreal total = 0;
        for (QTextBlock block = m_document.begin();
             block.isValid() && total <= layout_extent::max_height; block = block.next())
            total += blockHeight(block);
        return total;
    }

    qreal frames(const QTextFrame* frame) const {
        qreal total = 0;
        for (const QTextFrame* child : frame->childFrames()) {
            const QTextFrameFormat format = child->frameFormat();
            total += format.topMargin() + format.bottomMargin() + 2 * format.padding() +
                     2 * format.border();
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                total += tableRows(*table);
            total += frames(child);
            if (total > layout_extent::max_height)
                break;
        }
        return total;
    }

private:
    // Known by the format's index, so that the format itself is looked up once per format
    // rather than once per piece of text.  A copy: an entry moves when the table grows.
    template <typename Holder> TextBound boundOf(int formatIndex, const Holder& holder) {
        auto known = m_bounds.constFind(formatIndex);
        if (known != m_bounds.constEnd())
            return known.value();
        const QTextCharFormat format = holder.charFormat();
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            return m_bounds.insert(formatIndex, {image.height(), std::max<qreal>(1, image.width())})
                .value();
        }
        return m_bounds.insert(formatIndex, textBound(format.font().resolve(m_base))).value();
    }

    // Formats differing in colour alone share their font, whose metrics are made once.
    TextBound textBound(const QFont& font) {
        auto known = m_fontBounds.constFind(font);
        if (known != m_fontBounds.constEnd())
            return known.value();
        return m_fontBounds.insert(font, fontBound(font)).value();
    }

    qreal blockHeight(const QTextBlock& block) {
        const QTextBlockFormat format = block.blockFormat();
        const qreal text = boundOf(block.charFormatIndex(), block).lineHeight;
        Paragraph paragraph{text, 0, 0, 0};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const TextBound bound = boundOf(fragment.charFormatIndex(), fragment);
            paragraph.textHeight = std::max(paragraph.textHeight, bound.lineHeight);
            paragraph.rowWidth += fragment.length() * bound.widest; // each picture a character
            paragraph.characters += fragment.length();
        }
        for (const QChar c : block.text()) {
            paragraph.breaks += c == QChar::LineSeparator;
            paragraph.rowWidth += c == QLatin1Char('\t') ? m_tab : 0;
        }
        const bool inRoot =
            m_allInRoot || m_document.frameAt(block.position()) == m_document.rootFrame();
        return paragraphHeight(format, paragraph, inRoot ? m_width : 0, m_document.indentWidth());
    }

    static qreal tableRows(const QTextTable& table) {
        const QTextTableFormat format = table.format();
        qreal total =
            table.rows() * (2 * format.cellPadding() + format.cellSpacing()) + format.cellSpacing();
        for (int row = 0; row < table.rows(); ++row) {
            qreal tallest = 0;
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                tallest = std::max(tallest, cellFormat.topPadding() + cellFormat.bottomPadding() +
                                                cellFormat.topBorder() + cellFormat.bottomBorder() +
                                                table_cell_height::preferred(cell));
            }
            total += tallest + 2 * format.border();
        }
        return total;
    }

    const QTextDocument& m_document;
    qreal m_width;
    QFont m_base;
    qreal m_tab;
    bool m_allInRoot; // no table or frame: every paragraph spans the whole width
    QHash<int, TextBound> m_bounds;
    QHash<QFont, TextBound> m_fontBounds;
};

bool isParagraphEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

} // namespace

namespace layout_extent {

qreal upperBound(const QTextDocument& document, qreal width) {
    Measure measure(document, width);
    const qreal blocks = measure.blocks();
    return blocks > max_height ? blocks : blocks + measure.frames(document.rootFrame());
}

} // namespace layout_extent

namespace layout_extent {

qreal plainTextUpperBound(QStringView text, const QTextCharFormat& format,
                          const QTextBlockFormat& blockFormat, const QTextDocument& document,
                          qreal width) {
    const TextBound bound = fontBound(format.font().resolve(document.defaultFont()));
    const qreal tab = document.defaultTextOption().tabStopDistance();
    qreal total = 0;
    Paragraph paragraph{bound.lineHeight, 0, 0, 0};
    for (qsizetype i = 0; i <= text.size() && total <= max_height; ++i) {
        if (i < text.size() && !isParagraphEnd(text[i])) {
            const QChar c = text[i];
            paragraph.characters += 1;
            paragraph.breaks += c == QChar::LineSeparator;
            paragraph.rowWidth += bound.widest + (c == QLatin1Char('\t') ? tab : 0);
            continue;
        }
        // A carriage return and the line feed after it end one paragraph, as a cursor inserts them.
        if (i + 1 < text.size() && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            ++i;
        total += paragraphHeight(blockFormat, paragraph, width, document.indentWidth());
        paragraph = {bound.lineHeight, 0, 0, 0};
    }
    return total;
}

} // namespace layout_extent
