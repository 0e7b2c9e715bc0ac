#include "regions/render/media_item_file.h"

#include "model/fixed_text.h"
#include "model/picture_drawing.h"
#include "platform/bounded_file.h"
#include "platform/file_extension.h"
#include "platform/picture.h"
#include "regions/render/file_state_notice.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/subtitle_text.h"

namespace media_item_file {

namespace {

// The file of an image/text item as its kind's bound takes it.
bounded_file::outcome image_text_file(const QString& path) {
    const qint64 bound = rich_text_file::kindOf(path) == rich_text_file::Kind::none
                             ? picture::max_file_bytes
                             : rich_text_file::max_file_bytes;
    return bounded_file::check(path, bound);
}

bool is_subtitle_file(const QString& path) {
    const rich_text_file::Kind kind = rich_text_file::kindOf(path);
    return kind == rich_text_file::Kind::rtf || kind == rich_text_file::Kind::txt;
}

QString subtitle_refusal(const QString& path) {
    const bounded_file::outcome file = bounded_file::check(path, SubtitleText::max_file_bytes);
    if (file.missing())
        return bounded_file::missing_message(path);
    if (file.failed == bounded_file::failure::too_large)
        return SubtitleText::tooLongRefusal(path);
    return file.message();
}

// What the start look tells of one item: why its program cannot be compiled, or why its
// picture cannot be drawn.
QString item_refusal(int regionKind, const QString& path) {
    QString why = program_refusal(regionKind, path);
    if (why.isEmpty() && regionKind == kind_image_text &&
        rich_text_file::kindOf(path) == rich_text_file::Kind::none)
        why = image_file_refusal(path);
    return why;
}

} // namespace

QString refusal(const QString& path) {
    return image_text_file(path).refusal();
}

QString program_refusal(int regionKind, const QString& path) {
    // An item without an extension is of no kind: it is compiled without pages, as before.
    if (file_extension::of(path).isEmpty())
        return QString();
    if (regionKind == kind_subtitle)
        return is_subtitle_file(path) ? subtitle_refusal(path) : QString();
    if (regionKind != kind_image_text)
        return QString();
    const bounded_file::outcome file = image_text_file(path);
    return file.missing() ? bounded_file::missing_message(path) : file.message();
}

void tell_unreadable_items(const play_list_struct& list) {
    program_struct* program = list.first_program;
    for (int p = 0; program && p < list.program_count; ++p, program = program->next) {
        window_struct* region = program->first_window;
        for (int r = 0; region && r < program->window_count; ++r, region = region->next) {
            if (region->kind != kind_image_text && region->kind != kind_subtitle)
                continue;
            file_item_struct* item = region->first_file;
            for (int i = 0; item && i < region->file_count; ++i, item = item->next) {
                const QString path = ansi_text(item->file_name);
                if (const QString why = item_refusal(region->kind, path); !why.isEmpty())
                    tell_untold_file_state(path, why);
            }
        }
    }
}

} // namespace media_item_file
