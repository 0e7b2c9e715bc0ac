#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>

#include <optional>

// What an RTF file holds, once read: paragraphs and tables in reading order.  Kept apart
// from QTextDocument so that a table can be sized only after its last row is read.

struct RtfRun {
    QTextCharFormat format;
    QString text;
    QImage picture; // a picture run when not null
    QSizeF pictureSize;
};

struct RtfParagraph {
    QTextBlockFormat format;
    QTextCharFormat markFormat; // the character format at its \par: an empty line's height
    QList<RtfRun> runs;
};

struct RtfCell {
    QList<RtfParagraph> paragraphs;
    QTextTableCellFormat format;
    int left = 0, right = 0;  // edges in twips: the cell on its left's \cellx (or \trleft), its own
    int preferredWidth = -1;  // \clwWidth
    int preferredKind = 0;    // \clftsWidth: 1 automatic, 2 fiftieths of a percent, 3 twips
    bool mergesRight = false; // first of cells merged across (\clmgf)
    bool mergedLeft = false;  // covered by the cell on its left (\clmrg)
    bool mergesDown = false;  // first of cells merged downwards (\clvmgf)
    bool mergedUp = false;    // covered by the cell above (\clvmrg)
};

struct RtfRow {
    QList<RtfCell> cells;
    int height = 0; // \trrh in twips; negative for an exact height
};

struct RtfTable {
    QTextTableFormat format;
    QList<RtfRow> rows;
};

struct RtfItem {
    bool isTable = false;
    RtfParagraph paragraph;
    std::optional<RtfTable> table; // only a table item holds one (a table format is not small)
};

// Fills `document` (already cleared) with the items.  Rows of one extent make a table (a
// row wider or narrower than the one before begins another), whose columns are the edges
// of all its cells: a cell that reaches over several edges spans those columns, and cells
// merged across (\clmrg) or down (\clvmrg) join the cell they continue.  Tables are held
// to what a sign can show (document_bounds); true when rows or columns were left out.
bool build_rtf_document(const QList<RtfItem>& items, QTextDocument& document);
