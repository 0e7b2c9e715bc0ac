/*
 * Loads a firmware file, decides whether it is well formed and extracts the texts shown to the
 * user. read limits the size and passes the bytes to inspect, which tests size, then check byte,
 * and only then fills the header fields. The resulting state governs report_lines and image::fits.
 */
#include "link/protocol/firmware_file.h"

#include "link/protocol/payload_fields.h"
#include "platform/bounded_file.h"
#include "platform/byte_fields.h"

namespace firmware_file {

// Byte 9 equals the XOR of the others exactly when the XOR of every byte is 0.
bool check_holds(QByteArrayView bytes) {
    // A value XORed with itself is 0, so including byte 9 cancels a correct check. The size test
    // is needed because an empty array would also give 0.
    return bytes.size() > check_offset && byte_fields::xor_of(bytes) == 0;
}

image inspect(QByteArray bytes) {
    image file;
    // The bytes are kept even when the file is refused below; the type and texts then stay at
    // their defaults.
    file.bytes = std::move(bytes);
    if (file.bytes.size() < header_size || file.bytes.size() > max_file_size) {
        file.state = image::status::malformed;
        return file;
    }
    if (!check_holds(file.bytes)) {
        file.state = image::status::bad_check;
        return file;
    }
    file.state = image::status::ok;
    file.type_code = uint8_t(file.bytes[type_code_offset]);
    file.type_text = payload_fields::ansi_text(file.bytes, type_text_offset, type_text_size);
    file.version = payload_fields::ansi_text(file.bytes, version_offset, version_size);
    file.date_time = payload_fields::ansi_text(file.bytes, date_offset, date_size);
    return file;
}

image read(const QString& path) {
    bounded_file::contents in = bounded_file::read(path, max_file_size);
    image file;
    if (in.failed == bounded_file::failure::too_large) {
        file.state = image::status::malformed;
        return file;
    }
    // The state remains unreadable, its initial value, and the reason goes along for display.
    if (!in.ok()) {
        file.error = in.reason;
        file.refusal = in.refusal();
        return file;
    }
    return inspect(std::move(in.bytes));
}

QStringList report_lines(const image& file, int expectedType) {
    // An unreadable file gets this line too.
    if (file.state != image::status::ok)
        return {QStringLiteral("File Type Error!")};
    QStringList lines{QStringLiteral("Controller type : %1").arg(file.type_text)};
    if (file.type_code != expectedType)
        return lines << QStringLiteral("Controller type unmatch !!!");
    return lines << QStringLiteral("Ver : %1").arg(file.version)
                 << QStringLiteral("Date/Time : %1").arg(file.date_time);
}

} // namespace firmware_file
