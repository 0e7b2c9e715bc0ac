/*
 * Accepts sizes up to and including max_size and quotes that limit in the refusal.
 */
#include "link/protocol/packed_program_limit.h"

namespace packed_program_limit {

bool fits(qint64 size) {
    return size <= max_size;
}

QString too_large_message() {
    return QStringLiteral("当前节目已超出节目最大空间(%1字节),请重新修改后发送!").arg(max_size);
}

} // namespace packed_program_limit
