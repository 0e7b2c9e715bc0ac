#include "regions/render/image_text_renderer.h"

#include "model/fixed_text.h"
#include "model/picture_drawing.h"
#include "platform/log_sink.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"

#include <QFileInfo>

namespace {

int renderPicture(file_item_struct& item, const QString& path, QImage& content) {
    // Pages count from 1 and frames from 0: page k shows frame k − 1, as the compiler
    // writes it.
    const int frame = qMax(1, item.page_index) - 1;
    int frames = draw_image_file(path, frame, content, content.width(), content.height());
    if (frames == 0 && frame > 0) {
        // No such frame (or a picture of one frame): show the first page instead.
        frames = draw_image_file(path, 0, content, content.width(), content.height());
        item.page_index = 1;
    }
    item.page_count = frames == 0 ? 1 : frames;
    return region_drawn;
}

int renderDocument(file_item_struct& item, const QString& path, QImage& content) {
    QTextDocument document;
    QString refusal;
    if (rich_text_file::load(path, document, &refusal) != rich_text_file::LoadResult::loaded)
        return region_load_failed;
    if (!refusal.isEmpty())
        log_prompt(log_colour::red, refusal);
    const RichTextPages pages(document, content.size(), item.v_align);
    if (pages.tooTall())
        log_prompt(log_colour::red, QStringLiteral("文档太长, 显示屏无法显示: %1").arg(path));
    item.page_count = pages.pageCount();
    if (item.page_index > item.page_count)
        item.page_index = 1;
    pages.drawPage(qMax(1, item.page_index), content);
    return region_drawn;
}

} // namespace

int render_image_text_region(window_struct& region, QImage& content) {
    file_item_struct* item = region.current_file;
    if (region.file_count < 1 || !item)
        return region_not_drawn;
    const QString path = ansi_text(item->file_name);
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return region_not_drawn;
    content.fill(Qt::black);
    if (rich_text_file::kindOf(path) == rich_text_file::Kind::none)
        return renderPicture(*item, path, content);
    return renderDocument(*item, path, content);
}
