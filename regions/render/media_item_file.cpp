#include "regions/render/media_item_file.h"

#include "platform/bounded_file.h"
#include "platform/picture.h"
#include "regions/richtext/rich_text_file.h"

namespace media_item_file {

QString refusal(const QString& path) {
    const qint64 bound = rich_text_file::kindOf(path) == rich_text_file::Kind::none
                             ? picture::max_file_bytes
                             : rich_text_file::max_file_bytes;
    return bounded_file::check(path, bound).refusal();
}

} // namespace media_item_file
