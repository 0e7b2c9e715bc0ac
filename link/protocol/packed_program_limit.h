#pragma once

// The largest packed program file a controller takes, whether the file comes over the link
// or from the update set on a USB disk.

#include <QString>
#include <QtGlobal>

namespace packed_program_limit {

constexpr qint64 max_size = 131072;

bool fits(qint64 size);
// What the user is told of a larger file.
QString too_large_message();

} // namespace packed_program_limit
