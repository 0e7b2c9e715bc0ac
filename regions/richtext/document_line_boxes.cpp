#include "regions/richtext/document_line_boxes.h"

#include "platform/font_setup.h"

#include <QFontMetricsF>
#include <QVarLengthArray>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// A line height the paragraph asks for, applied to the line box as the layout applies it to
// the font's own height.
int paragraphLineHeight(const QTextBlockFormat& format, int box) {
    // Documents come from anywhere: a height no page could hold (or no number at all) is
    // taken as the largest one, so that the arithmetic below stays in range.
    constexpr qreal largest = 32767;
    const qreal asked = format.lineHeight();
    const qreal value = std::isfinite(asked) ? std::clamp(asked, -largest, largest) : largest;
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        return qMax(1, qRound(box * value / 100));
    case QTextBlockFormat::FixedHeight:
        return qMax(1, qRound(value));
    case QTextBlockFormat::MinimumHeight:
        return qMax(box, qRound(value));
    case QTextBlockFormat::LineDistanceHeight:
        return qMax(1, box + qRound(value));
    default:
        return box;
    }
}

bool isText(const QTextCharFormat& format) {
    return !format.isImageFormat() && format.objectType() == QTextFormat::NoObject;
}

} // namespace

namespace document_line_boxes {

ParagraphFitter::FontMeasures ParagraphFitter::measuresOf(const QFont& font) {
    auto known = m_measures.constFind(font);
    if (known != m_measures.constEnd())
        return known.value();
    FontMeasures measures;
    if (const std::optional<SignLineBox> box = windows_line_box(font)) {
        measures.mapped = true;
        measures.ascent = box->ascent;
        measures.descent = box->height - box->ascent;
        const QFontMetricsF metrics(font);
        measures.ownAscent = metrics.ascent();
        measures.ownTop = metrics.ascent() + metrics.leading();
        measures.ownHeight = metrics.ascent() + metrics.descent();
    }
    return m_measures.insert(font, measures).value();
}

std::optional<int> ParagraphFitter::fit(const QTextBlockFormat& block, const QFont& emptyLineFont,
                                        QList<Run>& runs) {
    for (const Run& run : runs) {
        if (!isText(run.format))
            return std::nullopt;
    }
    // Copied out: the table of measures may move its entries as it grows.
    QVarLengthArray<FontMeasures, 8> measures;
    for (const Run& run : runs)
        measures.append(measuresOf(run.font));
    if (runs.isEmpty()) // an empty line is as high as its own font
        measures.append(measuresOf(emptyLineFont));
    int ascent = 0;
    int descent = 0;
    qreal ownAscent = 0;
    qreal ownTop = 0;
    for (const FontMeasures& font : measures) {
        if (!font.mapped)
            return std::nullopt;
        ascent = qMax(ascent, font.ascent);
        descent = qMax(descent, font.descent);
        ownAscent = qMax(ownAscent, font.ownAscent);
        ownTop = qMax(ownTop, font.ownTop);
    }

    const int height = paragraphLineHeight(block, ascent + descent);
    // A line of fixed height has its baseline at four fifths of the height (in 1/64 pixels,
    // rounded down), less the line's leading.
    const qreal layoutBaseline = qFloor(height * 4 * 64 / 5.0) / 64.0 - (ownTop - ownAscent);
    const qreal shift = ascent - layoutBaseline;
    m_highestRaise = std::max(m_highestRaise, -shift);
    m_deepestDrop = std::max(m_deepestDrop, shift);
    // The baseline offset is in per cent of the run's font height, upwards.
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const qreal fontHeight = measures[i].ownHeight;
        runs[i].format.setBaselineOffset(fontHeight > 0 ? -shift * 100 / fontHeight : 0);
    }
    return height;
}

} // namespace document_line_boxes
