#include "compiler/compiled_layout.h"

#include "platform/text_codec.h"

#include <cstring>

namespace compiled {

char part_type_for_kind(int kind) {
    switch (kind) {
    case 0:
        return type_image_text;
    case 1:
    case 4:
    case 5:
    case 7:
        return type_template;
    case 2:
        return type_subtitle;
    case 3:
        return type_dial;
    case 6:
        return type_font_library;
    case 9:
        return type_drawing;
    default:
        return type_empty;
    }
}

void put(QByteArray& block, field at, uint32_t value) {
    switch (at.size) {
    case 1:
        put8(block, at.at, value);
        break;
    case 2:
        put16(block, at.at, value);
        break;
    case 4:
        put32(block, at.at, value);
        break;
    default:
        Q_ASSERT_X(false, "compiled::put", "a number is 1, 2 or 4 bytes");
        break;
    }
}

void put8(QByteArray& block, int offset, uint32_t value) {
    block[offset] = char(value & 0xFF);
}

void put16(QByteArray& block, int offset, uint32_t value) {
    block[offset] = char((value >> 8) & 0xFF);
    block[offset + 1] = char(value & 0xFF);
}

void put32(QByteArray& block, int offset, uint32_t value) {
    put16(block, offset, value >> 16);
    put16(block, offset + 2, value & 0xFFFF);
}

void put_bytes(QByteArray& block, int offset, const QByteArray& bytes) {
    std::memcpy(block.data() + offset, bytes.constData(), size_t(bytes.size()));
}

void append16(QByteArray& out, uint32_t value) {
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

void append32(QByteArray& out, uint32_t value) {
    append16(out, value >> 16);
    append16(out, value & 0xFFFF);
}

QByteArray file_header(uint8_t fileKind, char partType, uint8_t variant) {
    QByteArray bytes(header_size, '\0');
    put_bytes(bytes, header::signature.at, QByteArray(signature));
    put(bytes, header::file_kind, fileKind);
    put(bytes, header::part_type, uint8_t(partType));
    put(bytes, header::variant, variant);
    return bytes;
}

QByteArray name_field(const QString& name) {
    QByteArray field = text_codec::toUtf16Le(name.left(name_field_size / 2));
    field.resize(name_field_size, '\0');
    return field;
}

QByteArray fixed_name_field(const QByteArray& bytes) {
    QByteArray field(name_field_size, '\0');
    put_bytes(field, 0, bytes.left(name_field_size));
    return field;
}

uint8_t xor_except(const QByteArray& bytes, int skip) {
    uint8_t acc = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i != skip)
            acc ^= uint8_t(bytes[i]);
    }
    return acc;
}

void store_check_byte(QByteArray& bytes) {
    put8(bytes, check_byte_offset, xor_except(bytes, check_byte_offset));
}

} // namespace compiled
