#include "regions/richtext/drawn_extents.h"

#include "regions/richtext/empty_line_runs.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>

#include <algorithm>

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

} // namespace

DrawnExtents::DrawnExtents(const QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QTextFrame* root = document.rootFrame();
    QList<Extent> boxes;
    // A frame in the flow stands between the paragraphs before and after it (the layout
    // always keeps one on either side), and these are taken with it whole: its own box is not
    // asked for, as Qt gives a table's box moved down by its first cell's place, and on pages
    // lower than a line a table's rows were drawn into the paragraph before it.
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
        const QRectF box = layout->blockBoundingRect(block);
        // A pixel more on either side: the boxes Qt tests are its own, in fractions of pixels.
        if (frame)
            boxes.append({above - 1, box.bottom() + 1});
        if (!showsNothing(block))
            boxes.append({box.top() - 1, box.bottom() + 1});
        above = box.top();
        frame = false;
    }
    if (frame)
        boxes.append({above - 1, qInf()});
    for (const Extent& box : boxes) {
        if (!m_extents.isEmpty() && box.top <= m_extents.last().bottom)
            m_extents.last().bottom = std::max(m_extents.last().bottom, box.bottom);
        else
            m_extents.append(box);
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
