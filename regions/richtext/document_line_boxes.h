#pragma once

#include <QTextDocument>

// A document's lines in the mapped sign fonts take the Windows fonts' line boxes
// (sign_line_box), as text lines of templates and subtitles do, so that a page holds as many
// lines as the sign shows and the canvas and the compiled program agree.
namespace document_line_boxes {

// Gives every paragraph whose text is all in mapped fonts (already turned into drawing fonts)
// the line height of its largest line box, with the baseline where the Windows font puts it.
// Paragraphs holding pictures or other fonts keep the layout's own line heights.
void apply(QTextDocument& document);

} // namespace document_line_boxes
