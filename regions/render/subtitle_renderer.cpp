#include "regions/render/subtitle_renderer.h"

#include "model/fixed_text.h"
#include "regions/richtext/rich_text_file.h"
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
    const int run = text.measureTextRun(-1);
    int x = segmentMode == 1 && run < imageWidth ? (imageWidth - run) / 2 : 0;
    QPainter painter(&image);
    for (int i = 0; i < text.length(); ++i) {
        const int cw = text.width(i);
        const int ch = text.height(i);
        const CharacterPlacement place =
            placeCharacter(x, cw, ch, image.height(), vAlign, rotation);
        text.drawCharacter(painter, i, place.reference, rotation, text.at(i).colour);
        x += place.advance;
        if (x >= imageWidth)
            break;
        if (text.at(i).font.italic())
            x = static_cast<int>(x + cw * 0.3);
        if (text.at(i).character == u'\r' && segmentMode == 1)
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
    QTextDocument loaded;
    const QTextDocument* document = &loaded;
    if (unsaved && unsaved->document && unsaved->path == path) {
        document = unsaved->document;
    } else if (!SubtitleText::load(path, loaded)) {
        item->page_count = 0;
        return region_load_failed;
    }
    const SubtitleText text(*document);
    draw_subtitle_text(content, text, item->v_align, item->align, item->rotate);
    item->page_count = text.length();
    return region_drawn;
}
