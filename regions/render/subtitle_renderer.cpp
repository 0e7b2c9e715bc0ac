#include "regions/render/subtitle_renderer.h"

#include "model/fixed_text.h"
#include "platform/bounded_file.h"
#include "regions/render/file_state_notice.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/subtitle_document_cache.h"
#include "regions/richtext/subtitle_text.h"

#include <QPainter>

namespace {

struct CharacterPlacement {
    QPoint reference;
    int advance;
};

// Where the character of width cw and height ch goes when the row has reached x.
CharacterPlacement placeCharacter(int x, int cw, int ch, int imageHeight, int vAlign,
                                  int rotation) {
    const int ih = imageHeight;
    switch (rotation) {
    case 1: {
        const int y = vAlign == 1 ? ih / 2 - cw / 2 : vAlign == 2 ? ih - cw : 0;
        return {QPoint(x + ch, y), ch};
    }
    case 2: {
        const int y = vAlign == 1 ? (ih - ih / 2) + ch / 2 : vAlign == 2 ? ih : ch;
        return {QPoint(x + cw, y), cw};
    }
    case 3: {
        const int y = vAlign == 1 ? (ih - ih / 2) + cw / 2 : vAlign == 2 ? ih : cw;
        return {QPoint(x, y), ch};
    }
    default: {
        const int y = vAlign == 1 ? ih / 2 - ch / 2 : vAlign == 2 ? ih - ch : 0;
        return {QPoint(x, y), cw};
    }
    }
}

} // namespace

void draw_subtitle_text(QImage& image, const SubtitleText& text, int segmentMode, int vAlign,
                        int rotation) {
    if (image.isNull())
        return;
    const int imageWidth = image.width();
    int x = 0;
    if (segmentMode == 1) {
        // Only whether the first line is narrower than the image matters: its measure stops
        // at the image's width.
        const int run = SubtitleText::measureTextRun(text.reader(), imageWidth);
        if (run < imageWidth)
            x = (imageWidth - run) / 2;
    }
    QPainter painter(&image);
    for (SubtitleText::Reader character = text.reader(); !character.atEnd(); character.next()) {
        const int cw = character.width();
        const int ch = character.height();
        const CharacterPlacement place =
            placeCharacter(x, cw, ch, image.height(), vAlign, rotation);
        text.drawCharacter(painter, character, place.reference, rotation, character.style().colour);
        x += place.advance;
        if (x >= imageWidth)
            break;
        if (character.style().font.italic())
            x = static_cast<int>(x + cw * 0.3);
        if (character.lineBreak() && segmentMode == 1)
            break;
    }
}

int render_subtitle_region(window_struct& region, QImage& content,
                           const SubtitleEditorContent* unsaved) {
    file_item_struct* item = region.current_file;
    if (region.file_count < 1 || !item)
        return region_not_drawn;
    const QString path = ansi_text(item->file_name);
    const rich_text_file::Kind kind = rich_text_file::kindOf(path);
    if (kind != rich_text_file::Kind::rtf && kind != rich_text_file::Kind::txt)
        return region_not_drawn;
    content.fill(Qt::black);
    if (unsaved && unsaved->document && unsaved->path == path) {
        const SubtitleText text(*unsaved->document);
        draw_subtitle_text(content, text, item->v_align, item->align, item->rotate);
        item->page_count = text.length();
        return region_drawn;
    }
    // Redrawing a region reads its text again only when the file has changed.
    const auto loaded = SubtitleDocumentCache::read(path);
    if (!loaded) {
        item->page_count = 0;
        // A file that is there but is no file to read (a pipe, a device, no permission) is
        // told; a text too long is told by the subtitle page, where it is edited.
        if (const QString refusal = bounded_file::check_regular(path).refusal(); !refusal.isEmpty())
            tell_once_per_file_state(path, refusal);
        return region_load_failed;
    }
    draw_subtitle_text(content, loaded->text(), item->v_align, item->align, item->rotate);
    item->page_count = loaded->text().length();
    return region_drawn;
}
