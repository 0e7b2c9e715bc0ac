#pragma once

#include <QTextDocument>

// Runs of empty paragraphs in a document only drawn: a text of many empty lines is as many
// paragraphs, and Qt spends on each paragraph it lays out and draws what a line of words
// costs, so that 40 000 empty lines took six times as long to show as as many bytes of words.
namespace empty_line_runs {

// Makes each run of two or more empty paragraphs of one format in the document's own flow
// (outside tables and frames) one paragraph of as many lines, parted by line separators in
// the run's format.  Only runs that show nothing and are paged line by line are joined: no
// background, rule or list mark, no margin, no page break and lines that may part; a line is
// then as high and goes to the next page just where the empty paragraph went, and every page
// is drawn as before.  A document with frames floating beside the flow is left as it is.
void join(QTextDocument& document);

// Whether `text` holds line separators alone: what join() makes of a run.
bool isJoinedRun(const QString& text);

} // namespace empty_line_runs
