#pragma once

#include <QStringList>
#include <QTextDocument>

// A document that uses every format the editor offers: fonts, sizes, colours, background,
// bold/italic/underline, alignment, line spacing, a separator line, a table with widths,
// borders, merged cells and cell alignment, and an embedded picture.
void build_richtext_sample(QTextDocument& document);

// A document too tall for the layout to place: 300 000 lines of the largest font the
// readers let through, which a region's page holds to its own height.
void build_too_tall_document(QTextDocument& document);

// One line per block, fragment, table and cell with the properties the files keep, so
// that two documents compare line by line.
QStringList describe_richtext(const QTextDocument& document);
