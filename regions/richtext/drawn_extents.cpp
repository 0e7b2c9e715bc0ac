#include "regions/richtext/drawn_extents.h"

#include "regions/richtext/empty_line_runs.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>

#include <algorithm>
#include <iterator>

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
            const bool alone = !ownFrameDrawn && lines->lineCount() > most_lines_walked &&
                               drawsOnlyItsLines(block);
            boxes.append({{box.top() - 1, box.bottom() + 1}, alone ? lines : nullptr});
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
