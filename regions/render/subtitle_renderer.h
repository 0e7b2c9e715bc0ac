#pragma once

#include "model/records.h"
#include "regions/render/region_draw_result.h"

#include <QImage>
#include <QString>

class QTextDocument;
class SubtitleText;

// The subtitle editor's text while it holds changes not yet saved to `path`.
struct SubtitleEditorContent {
    QString path;
    const QTextDocument* document = nullptr;
};

// Draws the current item of a subtitle region into `content` as one row of characters, each
// in its own format: `unsaved` stands in for the file when it names the item's file exactly.
// The item's page count becomes the number of characters.  Items whose extension is not
// ".rtf" or ".txt" (in any case) are not drawn; a file that cannot be read leaves the content
// black and the page count 0.
int render_subtitle_region(window_struct& region, QImage& content,
                           const SubtitleEditorContent* unsaved = nullptr);

// Lays the characters out across `image` from the left: segment mode 1 centres the first
// line and stops after its line break, 0 and 2 run the whole text; `vAlign` 1 centres the
// characters, 2 puts them at the bottom, anything else at the top; `rotation` turns each
// character (1: 90 degrees clockwise, 2: upside down, 3: 90 counter-clockwise).  Stops at
// the first character that reaches the right edge, which is drawn.
void draw_subtitle_text(QImage& image, const SubtitleText& text, int segmentMode, int vAlign,
                        int rotation);
