/*
 * Builds the opening bytes of compiled files: a header, then for parts a name field, each returned
 * at its full fixed size with unused bytes zero. The check byte comes last, once the whole file is
 * assembled.
 */
#include "compiler/compiled_layout.h"

#include "platform/text_codec.h"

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

QByteArray file_header(uint8_t fileKind, char partType, uint8_t variant) {
    QByteArray bytes(header_size, '\0');
    // Made from a C string, the array leaves out the terminating zero, so exactly bytes 0 to 7 are
    // written.
    put_bytes(bytes, header::signature.at, QByteArray(signature));
    put(bytes, header::file_kind, fileKind);
    put(bytes, header::part_type, uint8_t(partType));
    put(bytes, header::variant, variant);
    return bytes;
}

// A name of 32 or more code units fills the field with no zero after it.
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

void store_check_byte(QByteArray& bytes) {
    byte_fields::store_check_byte(bytes, check_byte_offset);
}

} // namespace compiled
