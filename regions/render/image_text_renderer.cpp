#include "regions/render/image_text_renderer.h"

#include "model/fixed_text.h"
#include "model/picture_drawing.h"
#include "regions/render/file_state_notice.h"
#include "regions/richtext/document_holds.h"
#include "regions/richtext/laid_out_document_cache.h"
#include "regions/richtext/rich_text_file.h"

#include <QFileInfo>

namespace {

// Pages count from 1 and frames from 0: page k shows frame k − 1, as the compiler writes it.
int frameOfPage(const file_item_struct& item) {
    return qMax(1, item.page_index) - 1;
}

// The path of the item the region shows, or nothing when it shows none or the item's name
// has no extension.
QString shownItemPath(const window_struct& region) {
    if (region.file_count < 1 || !region.current_file)
        return QString();
    const QString path = ansi_text(region.current_file->file_name);
    return QFileInfo(path).fileName().contains(QLatin1Char('.')) ? path : QString();
}

int renderPicture(file_item_struct& item, const QString& path, QImage& content) {
    const int frame = frameOfPage(item);
    QString failure;
    QString leftOut;
    int frames = draw_image_file(path, frame, content, content.width(), content.height(), &failure,
                                 &leftOut);
    if (frames == 0 && frame > 0) {
        // No such frame (or a picture of one frame): show the first page instead.
        frames = draw_image_file(path, 0, content, content.width(), content.height(), &failure,
                                 &leftOut);
        item.page_index = 1;
    }
    item.page_count = frames == 0 ? 1 : frames;
    // The box stays black: the user must not take it for a dark picture.
    if (!failure.isEmpty())
        tell_once_per_file_state(path, failure);
    else if (!leftOut.isEmpty())
        tell_once_per_file_state(path, leftOut);
    return region_drawn;
}

int renderDocument(file_item_struct& item, const QString& path, QImage& content) {
    // Laid out once for each state of the file at this size and placement: the canvas draws
    // its regions again at every click and move.
    const std::shared_ptr<const LaidOutDocumentCache::Entry> laidOut =
        LaidOutDocumentCache::laidOut(path, content.size(), item.v_align);
    if (laidOut->result() != rich_text_file::LoadResult::loaded) {
        const QString& refusal = laidOut->refusal();
        if (!refusal.isEmpty())
            tell_once_per_file_state(path, refusal);
        return region_load_failed;
    }
    const RichTextPages& pages = *laidOut->pages();
    // One file in one state is told once: what reading and drawing held goes in one message.
    if (const QString held =
            document_holds::message(pages.holds(), document_holds::Road::drawn, path);
        !held.isEmpty())
        tell_once_per_file_state(path, held);
    item.page_count = pages.pageCount();
    if (item.page_index > item.page_count)
        item.page_index = 1;
    pages.drawPage(qMax(1, item.page_index), content);
    return region_drawn;
}

} // namespace

void prepare_image_text_region(const window_struct& region) {
    if (const QString path = shownItemPath(region);
        !path.isEmpty() && rich_text_file::kindOf(path) == rich_text_file::Kind::none)
        prepare_image_file(path, frameOfPage(*region.current_file));
}

int render_image_text_region(window_struct& region, QImage& content) {
    const QString path = shownItemPath(region);
    if (path.isEmpty())
        return region_not_drawn;
    content.fill(Qt::black);
    file_item_struct& item = *region.current_file;
    if (rich_text_file::kindOf(path) == rich_text_file::Kind::none)
        return renderPicture(item, path, content);
    return renderDocument(item, path, content);
}
