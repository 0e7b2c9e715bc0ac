#pragma once

#include <QTextDocument>
#include <QTextFormat>

// Qt lays documents out in fixed point, 1/64 pixel in 32 bits: past 2^25 pixels of height its
// positions run over, pages come out negative and continuous text is never done laying out.
// Every length a document gives is held to what a sign can show (document_bounds), but a few
// thousand paragraphs of such lengths, or of lines in the largest font, still reach that far:
// such a document is measured before it is laid out.
namespace layout_extent {

// The most a document may reach down, with room to spare below Qt's limit.
constexpr qreal max_height = 1 << 24;

// A height that `document` (its fonts those it is drawn in) cannot pass when laid out
// `width` pixels wide: every line as high as twice its tallest text, as many lines as the
// text could fill if each line and the start of the next were just wider than the width (or
// one a character where the width is not known, in table cells), and every margin, padding,
// border and spacing of paragraphs and tables.  Stops counting once past max_height.
qreal upperBound(const QTextDocument& document, qreal width);

// The same for `text` inserted as plain text into `document` (a paste), each of its
// paragraphs in `format` and `blockFormat`, laid out `width` pixels wide (0 where the width is
// not known, in a table cell): measured on its characters, without building a document of it.
// Stops counting once past max_height.
qreal plainTextUpperBound(QStringView text, const QTextCharFormat& format,
                          const QTextBlockFormat& blockFormat, const QTextDocument& document,
                          qreal width);

} // namespace layout_extent
