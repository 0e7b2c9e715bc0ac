#include "regions/richtext/drawn_extents.h"

#include "regions/richtext/empty_line_runs.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextBlock>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

// A paragraph without text (or with line separators alone: empty lines joined) draws
// something only with a background, a rule or a list mark.
bool showsNothing(const QTextBlock& block) {
    if (block.textList())
        return false;
    if (block.length() > 1 &&
        (block.document()->characterAt(block.position()) != QChar::LineSeparator ||
         !empty_line_runs::isJoinedRun(block.text())))
        return false;
    const QTextBlockFormat format = block.blockFormat();
    return !format.hasProperty(QTextFormat::BackgroundBrush) &&
           !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

// More lines than this in a paragraph make walking them for every band cost more than
// drawing them.
constexpr int most_lines_walked = 64;

bool drawsOnlyItsLines(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    return !block.textList() && !format.hasProperty(QTextFormat::BackgroundBrush) &&
           !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

bool drawsAFrame(const QTextFrameFormat& format) {
    return format.border() > 0 || format.hasProperty(QTextFormat::BackgroundBrush) ||
           format.hasProperty(QTextFormat::BackgroundImageUrl);
}

// The rows Qt takes a paragraph to reach when it decides whether to draw it: its layout's
// box where its lines are, which may lie lower than the paragraph's place (a line of a fixed
// height shorter than its font is placed down by the difference).
QRectF drawnBox(const QTextLayout& lines) {
    return lines.boundingRect().translated(lines.position());
}

// How far down (in pixels; up below 0) the text of every run of `block` is drawn from where
// the layout places its line, when all are plain text moved alike by their baseline offset
// (as document_line_boxes sets it, in per cent of the run's font height) and drawn in their
// glyphs alone: no background, outline, object or raised or lowered script.  Nothing when
// they are not.
std::optional<qreal> sharedTextShift(const QTextBlock& block) {
    const QFont base = block.document()->defaultFont();
    std::optional<qreal> shift;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject ||
            format.hasProperty(QTextFormat::BackgroundBrush) ||
            format.hasProperty(QTextFormat::TextOutline) ||
            format.verticalAlignment() != QTextCharFormat::AlignNormal)
            return std::nullopt;
        const qreal own =
            -format.baselineOffset() * QFontMetricsF(format.font().resolve(base)).height() / 100;
        if (shift && std::abs(*shift - own) > 0.5)
            return std::nullopt;
        shift = own;
    }
    return shift;
}

// The rows the text of each line of `block` may light, where its lines are many times lower
// than its box: Qt draws such a line on every band its box reaches (the box of a line of a
// fixed height, whose text the baseline offset moves to its top, is taken as far as the
// offset reaches), where its text lights a few rows of it.  A line's rows are those of its
// box and of its glyphs, moved as its text is, with a margin for the rounding of the offset.
// Nothing when the paragraph's lines fill its box, or its text is drawn other than in its
// glyphs (sharedTextShift).
std::optional<QList<QRectF>> tallLinesInk(const QTextBlock& block, const QRectF& box) {
    const QTextLayout* lines = block.layout();
    qreal linesHeight = 0;
    for (int i = 0; i < lines->lineCount(); ++i)
        linesHeight += lines->lineAt(i).height();
    if (lines->lineCount() == 0 || box.height() <= 2 * linesHeight)
        return std::nullopt;
    const std::optional<qreal> shift = sharedTextShift(block);
    if (!shift)
        return std::nullopt;
    const qreal margin = 2 + std::abs(*shift) / 128;
    const QPointF at = lines->position();
    QList<QRectF> ink;
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        QRectF rows(line.x(), line.y(), line.width(),
                    std::max(line.height(), line.ascent() + line.descent()));
        for (const QGlyphRun& run : line.glyphRuns())
            rows |= run.boundingRect();
        ink.append(rows.translated(at.x(), at.y() + *shift).adjusted(0, -margin, 0, margin));
    }
    return ink;
}

} // namespace

DrawnExtents::DrawnExtents(const QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QTextFrame* root = document.rootFrame();
    struct Box {
        Extent extent;
        const QTextLayout* longParagraph; // of a paragraph that may be drawn alone
    };
    QList<Box> boxes; // in the document's order
    // A frame in the flow stands between the paragraphs before and after it (the layout
    // always keeps one on either side), and these are taken with it whole: its own box is not
    // asked for, as Qt gives a table's box moved down by its first cell's place, and on pages
    // lower than a line a table's rows were drawn into the paragraph before it.
    const bool ownFrameDrawn = drawsAFrame(root->frameFormat());
    qreal above = 0;    // the top of the paragraph before
    bool frame = false; // a frame since that paragraph
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (child->frameFormat().position() != QTextFrameFormat::InFlow) {
                m_extents = {{-qInf(), qInf()}}; // floats beside the flow: all may be drawn
                return;
            }
            frame = true;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout* lines = block.layout();
        const QRectF box = layout->blockBoundingRect(block).united(drawnBox(*lines));
        // A pixel more on either side: the boxes Qt tests are its own, in fractions of pixels.
        if (frame)
            boxes.append({{above - 1, box.bottom() + 1}, nullptr});
        if (!showsNothing(block)) {
            const bool onlyLines = !ownFrameDrawn && drawsOnlyItsLines(block);
            const bool alone = onlyLines && lines->lineCount() > most_lines_walked;
            const std::optional<QList<QRectF>> ink =
                onlyLines && !alone ? tallLinesInk(block, box) : std::nullopt;
            if (ink) {
                for (const QRectF& rows : *ink)
                    boxes.append({{rows.top() - 1, rows.bottom() + 1}, nullptr});
            } else {
                boxes.append({{box.top() - 1, box.bottom() + 1}, alone ? lines : nullptr});
            }
        }
        above = box.top();
        frame = false;
    }
    if (frame)
        boxes.append({{above - 1, qInf()}, nullptr});

    // A long paragraph is drawn alone where the boxes before it end and those after it begin.
    qreal lowestBefore = -qInf();
    for (const Box& box : boxes) {
        if (box.longParagraph)
            m_longParagraphs.append(
                {box.extent.top, box.extent.bottom, lowestBefore, qInf(), box.longParagraph});
        lowestBefore = std::max(lowestBefore, box.extent.bottom);
    }
    qreal highestAfter = qInf();
    auto paragraph = m_longParagraphs.rbegin();
    for (auto box = boxes.crbegin(); box != boxes.crend(); ++box) {
        if (box->longParagraph && paragraph != m_longParagraphs.rend())
            (paragraph++)->othersBelow = highestAfter;
        highestAfter = std::min(highestAfter, box->extent.top);
    }
    std::sort(m_longParagraphs.begin(), m_longParagraphs.end(),
              [](const Paragraph& a, const Paragraph& b) { return a.top < b.top; });

    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.extent.top < b.extent.top; });
    for (const Box& box : boxes) {
        if (!m_extents.isEmpty() && box.extent.top <= m_extents.last().bottom)
            m_extents.last().bottom = std::max(m_extents.last().bottom, box.extent.bottom);
        else
            m_extents.append(box.extent);
    }
}

bool DrawnExtents::blank(qreal top, qreal height) const {
    const qreal bottom = top + height;
    // The first extent that does not end above the band.
    const auto first =
        std::lower_bound(m_extents.cbegin(), m_extents.cend(), top,
                         [](const Extent& extent, qreal y) { return extent.bottom < y; });
    return first == m_extents.cend() || first->top > bottom;
}

const QTextLayout* DrawnExtents::soleParagraph(qreal top, qreal height) const {
    // The last paragraph that begins above the band; its box (a pixel wider on either side)
    // must hold the band, and those of the others (as wide) end above it and begin below.
    const auto after =
        std::upper_bound(m_longParagraphs.cbegin(), m_longParagraphs.cend(), top,
                         [](qreal y, const Paragraph& paragraph) { return y <= paragraph.top; });
    if (after == m_longParagraphs.cbegin())
        return nullptr;
    const Paragraph& paragraph = *std::prev(after);
    const qreal bottom = top + height;
    const bool alone = paragraph.top < top && paragraph.bottom > bottom &&
                       paragraph.othersAbove < top && paragraph.othersBelow > bottom;
    return alone ? paragraph.layout : nullptr;
}
