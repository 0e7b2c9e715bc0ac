#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <optional>

// A document's lines in the mapped sign fonts take the Windows fonts' line boxes
// (sign_line_box), as text lines of templates and subtitles do, so that a page holds as many
// lines as the sign shows and the canvas and the compiled program agree.
namespace document_line_boxes {

// A stretch of a paragraph in one format (already turned into drawing fonts) and the font it
// resolves to.
struct Run {
    int position = 0;
    int length = 0;
    QTextCharFormat format;
    QFont font;
};

// Works out paragraphs' line boxes one by one; the measures of each font are taken once, as a
// long document uses a few fonts many times over.
class ParagraphFitter {
public:
    // The line height a paragraph whose text is all in mapped fonts takes: that of its largest
    // line box, with each run's baseline offset set so that the baseline sits where the
    // Windows font puts it.  Nothing, and the runs untouched, for a paragraph holding pictures
    // or other fonts: it keeps the layout's own line heights.  `emptyLineFont` is the font of
    // a paragraph without runs.
    std::optional<int> fit(const QTextBlockFormat& block, const QFont& emptyLineFont,
                           QList<Run>& runs);

    // The most the baseline offsets of the paragraphs fitted so far move a line's text above
    // or below the line where the layout places it, in pixels (0 and up).
    qreal highestRaise() const { return m_highestRaise; }
    qreal deepestDrop() const { return m_deepestDrop; }

private:
    struct FontMeasures {
        bool mapped = false;
        int ascent = 0;  // of the Windows line box
        int descent = 0; // of the Windows line box
        qreal ownAscent = 0;
        qreal ownTop = 0;    // ascent and leading, as the layout adds them
        qreal ownHeight = 0; // ascent and descent
    };
    // A copy: an entry moves when the table grows.
    FontMeasures measuresOf(const QFont& font);

    QHash<QFont, FontMeasures> m_measures;
    qreal m_highestRaise = 0;
    qreal m_deepestDrop = 0;
};

} // namespace document_line_boxes
