#include "regions/richtext/document_line_boxes.h"

#include "regions/render/font_setup.h"

#include <QFontMetricsF>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include <optional>

namespace {

struct Fragment {
    int position, length;
    QTextCharFormat format;
    QFont font;
};

// The text of a paragraph with the fonts it is drawn in, or nothing when the paragraph holds a
// picture or another object.
std::optional<QList<Fragment>> textFragments(const QTextBlock& block, const QFont& base) {
    QList<Fragment> fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject)
            return std::nullopt;
        fragments.append(
            {fragment.position(), fragment.length(), format, format.font().resolve(base)});
    }
    return fragments;
}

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

struct ParagraphBox {
    int height = 0;
    // How far the layout's baseline of a line of that fixed height must move down to sit at
    // the Windows ascent.
    qreal baselineShift = 0;
};

std::optional<ParagraphBox> paragraphBox(const QTextBlock& block, const QList<QFont>& fonts) {
    int ascent = 0;
    int descent = 0;
    qreal substituteAscent = 0;
    qreal substituteTop = 0; // ascent and leading, as the layout adds them
    for (const QFont& font : fonts) {
        const std::optional<SignLineBox> box = windows_line_box(font);
        if (!box)
            return std::nullopt;
        ascent = qMax(ascent, box->ascent);
        descent = qMax(descent, box->height - box->ascent);
        const QFontMetricsF metrics(font);
        substituteAscent = qMax(substituteAscent, metrics.ascent());
        substituteTop = qMax(substituteTop, metrics.ascent() + metrics.leading());
    }
    ParagraphBox result;
    result.height = paragraphLineHeight(block.blockFormat(), ascent + descent);
    // A line of fixed height has its baseline at four fifths of the height (in 1/64 pixels,
    // rounded down), less the line's leading.
    const qreal layoutBaseline =
        qFloor(result.height * 4 * 64 / 5.0) / 64.0 - (substituteTop - substituteAscent);
    result.baselineShift = ascent - layoutBaseline;
    return result;
}

// The baseline offset (per cent of the font's height, upwards) that moves text in `font`
// down by `shift` pixels.
qreal baselineOffsetFor(const QFont& font, qreal shift) {
    const QFontMetricsF metrics(font);
    const qreal height = metrics.ascent() + metrics.descent();
    return height > 0 ? -shift * 100 / height : 0;
}

} // namespace

namespace document_line_boxes {

void apply(QTextDocument& document) {
    const QFont base = document.defaultFont();
    struct Change {
        int blockPosition;
        int height;
        QList<Fragment> fragments; // with their baseline offsets set
    };
    // Gathered first: changing a fragment's format may merge it with its neighbours.
    QList<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        std::optional<QList<Fragment>> fragments = textFragments(block, base);
        if (!fragments)
            continue;
        QList<QFont> fonts;
        for (const Fragment& fragment : *fragments)
            fonts.append(fragment.font);
        if (fonts.isEmpty()) // an empty line is as high as its own font
            fonts.append(block.charFormat().font().resolve(base));
        const std::optional<ParagraphBox> box = paragraphBox(block, fonts);
        if (!box)
            continue;
        for (Fragment& fragment : *fragments)
            fragment.format.setBaselineOffset(baselineOffsetFor(fragment.font, box->baselineShift));
        changes.append({block.position(), box->height, *fragments});
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Change& change : changes) {
        cursor.setPosition(change.blockPosition);
        QTextBlockFormat format;
        format.setLineHeight(change.height, QTextBlockFormat::FixedHeight);
        cursor.mergeBlockFormat(format);
        for (const Fragment& fragment : change.fragments) {
            cursor.setPosition(fragment.position);
            cursor.setPosition(fragment.position + fragment.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(fragment.format);
        }
    }
    cursor.endEditBlock();
}

} // namespace document_line_boxes
