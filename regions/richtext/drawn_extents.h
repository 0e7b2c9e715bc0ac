#pragma once

#include <QList>
#include <QTextDocument>
#include <QTextLayout>

// The rows of a laid-out document where Qt may draw something: the boxes of the paragraphs
// and frames of its outermost flow, less the empty paragraphs that show nothing (no text, no
// background, no rule), and of a paragraph whose lines are many times higher than their
// text, the rows its text lights.  Qt draws a band of rows by drawing only the paragraphs
// and frames whose boxes reach it, so that a band no box of these reaches is black however
// the document is drawn, and need not be drawn: a text of many empty lines is as many empty
// pages, each of which Qt drew by walking the paragraphs from the last place it marked, some
// 2000 pixels above.
class DrawnExtents {
public:
    // `document` laid out; read once, not kept.
    explicit DrawnExtents(const QTextDocument& document);

    // Whether rows `top` .. `top + height` hold nothing Qt draws.
    bool blank(qreal top, qreal height) const;

    // The layout of a paragraph of many lines that alone reaches rows `top` .. `top +
    // height`, and draws nothing but its lines (no background, rule or list mark, in a
    // document without a frame of its own to draw); null if there is none.  For every band
    // it draws, Qt walks each line of the paragraph to find its box: the pages of a word of
    // 256 000 characters took four times as long to draw as those of as many bytes of words.
    const QTextLayout* soleParagraph(qreal top, qreal height) const;

private:
    struct Extent {
        qreal top;
        qreal bottom;
    };
    QList<Extent> m_extents; // from the top down, none meeting the next
    struct Paragraph {
        qreal top;
        qreal bottom;
        qreal othersAbove; // the lowest row the boxes before it reach
        qreal othersBelow; // the highest row the boxes after it reach
        const QTextLayout* layout;
    };
    QList<Paragraph> m_longParagraphs; // from the top down
};
