#pragma once

// What the compiler needs from the renderers, handed in so that the compiler itself draws no
// documents and parses no template language.  Every member may be left empty: an empty text
// layout loads nothing, an empty subtitle source yields no characters, an empty token parser
// finds no tokens.  default_compile_sources() fills the picture and font members.
// The token parser returns the codes of regions/template/format_token.h.

#include "model/records.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include "regions/template/digit_groups.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TextFont {
    QString name;
    int point_size = 12;
};

// A rich-text document laid out in pages of the region's width and a given page height.
// Pages are drawn on request, one at a time into an image the caller keeps, so that a long
// document never holds all its pages in memory at once.
struct TextLayout {
    int page_count = 0;
    int last_page_height = 0; // the height the last page's content uses
    // Fills `into` black and draws page `index` (from 0) at its top; `into` is the region's
    // width × the page height (Format_RGB32).  Left empty, every page stays black.
    std::function<void(int index, QImage& into)> draw_page;
    // Whether page `index` (from 0) is black however it is drawn, known without drawing it;
    // left empty, every page is drawn to be seen.
    std::function<bool(int index)> page_blank;
    // Why the document cannot be compiled at all (its file is there but cannot be read),
    // naming the file; no pages then.  Empty when it can.
    QString refusal;
};

// One character of a subtitle item, rendered into its rotated glyph cell.
struct SubtitleGlyph {
    char16_t character = 0;
    int columns = 0;
    int rows = 0;
    // At least columns × rows: only that top left corner is the cell, so that one image can
    // serve every character.  A pixel is lit where its blue channel is >= 80.
    QImage cell;
    uint8_t colour_code = 1; // 1 red .. 7 white
    int line_width = 0;      // for a line break: the pixel width of the line after it
};

// The characters of one subtitle item, drawn one at a time as the part writer asks for them,
// so that however long the text, one glyph is held in memory at a time.
class SubtitleGlyphs {
public:
    virtual ~SubtitleGlyphs() = default;
    // The characters of the item in order, line breaks included.
    virtual int count() const = 0;
    // Columns and rows of character `index`'s cell, without drawing it.
    virtual QSize cellSize(int index) = 0;
    // Character `index` drawn into its cell.  Asked for in order from 0; what it returns is
    // valid until the next call.
    virtual const SubtitleGlyph& glyph(int index) = 0;
    // Why the item cannot be compiled at all (a text too long for the editor); empty when it
    // can.
    virtual QString refusal() const { return QString(); }
};

struct CompileSources {
    // Lays a text item (.rvt, .txt, .rtf) out at the region's content width; nullopt when
    // the document cannot be loaded (missing, or not of its format), a layout that says its
    // refusal when its file is there but cannot be read.
    std::function<std::optional<TextLayout>(const window_struct& region,
                                            const file_item_struct& item, int pageHeight)>
        layout_text;
    // Frames of a picture at width × height: 0 when the file is missing, else at least 1.
    std::function<int(const QString& path, int width, int height)> count_picture_frames;
    // One frame scaled to width × height, on black.  When the frame cannot be decoded the
    // image stays black and `failure` says why, naming the file; it is left empty otherwise.
    std::function<QImage(const QString& path, int frame, int width, int height, QString& failure)>
        draw_picture;
    // The characters of a subtitle item (.rtf or .txt); null when its file cannot be read.
    std::function<std::unique_ptr<SubtitleGlyphs>(const window_struct& region,
                                                  const file_item_struct& item)>
        subtitle_glyphs;
    // Why the program of a media item cannot be compiled for its file, found before the file
    // is read: it is not there, or it is there but cannot be read; naming the file, empty when
    // it can be read.  Left empty, every item's file is taken as there.
    std::function<QString(const window_struct& region, const file_item_struct& item)>
        item_file_refusal;
    // Takes the next token off the front of `text`: > 0 with `code` set, -1 for a malformed
    // token (removed), 0 when no token is left.
    std::function<int(QString& text, uint32_t& code)> parse_format_token;
    // Width and height of a text in a font.
    std::function<QSize(const TextFont& font, const QString& text)> measure_text;
    // The text drawn in red on black at (0, 0), measure_text's size.
    std::function<QImage(const TextFont& font, const QString& text)> draw_text;
    // Live digit values that template lines are measured with.
    DigitGroups digit_groups{};
    // Told the region's name before its part is written (the progress caption).
    std::function<void(const QString& regionName)> region_started;
    // The progress over one media item's pages or characters: position 1 of the item's
    // count before the first, one more after each (the progress window's single gauge).
    std::function<void(int position, int maximum)> item_progress;
    // True once the user has asked the compile to stop (the main window was closed while it
    // ran), asked after each step of item_progress: the part ends unwritten and the program
    // is not compiled, with nothing told, as the user wanted it so.
    std::function<bool()> stop_requested;
};

// Whether the user has asked the compile to stop.
bool compile_stop_requested(const CompileSources& sources);

// Pictures through draw_image_file, text through QFont at 96 dpi without antialiasing.
CompileSources default_compile_sources();
