#pragma once

// The compile sources the application compiles with: pictures and fonts as
// default_compile_sources() gives them, documents laid out and subtitle characters drawn by
// the rich-text code, templates read by the template language's own scanner.  The tests and
// the preview share this one set so that what is tested is what the sign gets.

#include "compiler/compile_sources.h"

#include <QString>

#include <functional>

// `digitGroups` are the live values template lines are measured with (the attribute panel's);
// `regionStarted` is told each region's name before its part is written.
CompileSources application_compile_sources(const DigitGroups& digitGroups = {},
                                           std::function<void(const QString&)> regionStarted = {});

// A text item (".rvt", ".rtf", ".txt") laid out in pages of the region's content width and
// `pageHeight`, placed at the top; nullopt when the document cannot be loaded.  Pages are
// drawn only when asked for.
std::optional<TextLayout> layout_document_pages(const window_struct& region,
                                                const file_item_struct& item, int pageHeight);

// The characters of a subtitle item in order, line breaks included, each drawn in white into
// its cell turned by the item's rotation as it is asked for; null when the file cannot be
// read.
std::unique_ptr<SubtitleGlyphs> subtitle_item_glyphs(const window_struct& region,
                                                     const file_item_struct& item);
