/*
 * Writes and reads fixed-size ANSI text fields and little-endian words inside a caller's block.
 * Offsets are not checked, so the block must already reach past the field.
 */
#include "link/protocol/payload_fields.h"

#include "platform/text_codec.h"

#include <cstring>

namespace payload_fields {

void put_ansi_text(QByteArray& block, int offset, int size, const QString& text) {
    QString kept = text;
    QByteArray bytes = text_codec::toAnsi(kept);
    // Characters may take more than one byte, so the text is shortened and encoded again: eight
    // two-byte characters in a 16-byte field lose one and leave 14 bytes.
    while (bytes.size() > size - 1) {
        // Never leave half of a surrogate pair behind.
        kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
        bytes = text_codec::toAnsi(kept);
    }
    // Clears what an earlier, longer text left in the field.
    std::memset(block.data() + offset, 0, size_t(size));
    std::memcpy(block.data() + offset, bytes.constData(), size_t(bytes.size()));
}

QString ansi_text(const QByteArray& block, int offset, int size) {
    QByteArray field = block.mid(offset, size);
    const qsizetype end = field.indexOf('\0');
    if (end >= 0)
        field.truncate(end);
    return text_codec::fromAnsi(field);
}

int ansi_size(const QString& text) {
    return int(text_codec::toAnsi(text).size());
}

void put_le16(QByteArray& block, int offset, uint16_t value) {
    block[offset] = char(value & 0xFF);
    block[offset + 1] = char(value >> 8);
}

uint16_t le16(const QByteArray& block, int offset) {
    return uint16_t(uint8_t(block[offset]) | uint8_t(block[offset + 1]) << 8);
}

} // namespace payload_fields
