#include "regions/render/media_item_file.h"

#include "model/fixed_text.h"
#include "platform/bounded_file.h"
#include "platform/picture.h"
#include "regions/render/file_state_notice.h"
#include "regions/richtext/rich_text_file.h"

namespace media_item_file {

QString refusal(const QString& path) {
    const qint64 bound = rich_text_file::kindOf(path) == rich_text_file::Kind::none
                             ? picture::max_file_bytes
                             : rich_text_file::max_file_bytes;
    return bounded_file::check(path, bound).refusal();
}

void tell_unreadable_items(const play_list_struct& list) {
    program_struct* program = list.first_program;
    for (int p = 0; program && p < list.program_count; ++p, program = program->next) {
        window_struct* region = program->first_window;
        for (int r = 0; region && r < program->window_count; ++r, region = region->next) {
            if (region->kind != kind_image_text)
                continue;
            file_item_struct* item = region->first_file;
            for (int i = 0; item && i < region->file_count; ++i, item = item->next) {
                const QString path = ansi_text(item->file_name);
                if (const QString why = refusal(path); !why.isEmpty())
                    tell_untold_file_state(path, why);
            }
        }
    }
}

} // namespace media_item_file
