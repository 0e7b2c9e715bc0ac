#pragma once

// The text-to-speech part ('O'): the file header, the fixed name "语音1", a 32-byte speech
// block and the announcement in the ANSI code page without terminator.

#include "compiler/compiled_layout.h"

namespace compiled {

namespace speech_part {
// "语音1" in GBK, zero-filled to the name field.
inline const QByteArray fixed_name = QByteArrayLiteral("\xD3\xEF\xD2\xF4\x31");
} // namespace speech_part

namespace speech_block {
constexpr field block{head_size, 32};
constexpr field reserved_before_count{0, 4};
constexpr field play_count{4, 2};
constexpr field restart{6, 1};
constexpr field reserved_before_length{7, 9};
constexpr field text_length{16, 2};
constexpr field reserved_tail{18, 14};
constexpr int text_at = block.end(); // 128
constexpr int max_text_length = 0xFFFF;
} // namespace speech_block

} // namespace compiled
