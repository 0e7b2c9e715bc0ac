#pragma once

// Placing and reading the fields of controller payloads that the compiled files do not
// share: texts in the ANSI code page in fixed, NUL-terminated fields, and little-endian
// words.  (Big-endian numbers and the XOR check byte are platform/byte_fields.h.)

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace payload_fields {

// Fills the field of `size` bytes at `offset` with `text` in the ANSI code page and zeros
// after it; the field's last byte always stays 0, so a text too long is cut after the last
// whole character that fits.
void put_ansi_text(QByteArray& block, int offset, int size, const QString& text);
// The text in a field, up to its first 0 byte or the end of the field.
QString ansi_text(const QByteArray& block, int offset, int size);
// The number of bytes `text` takes in the ANSI code page.
int ansi_size(const QString& text);

void put_le16(QByteArray& block, int offset, uint16_t value);
uint16_t le16(const QByteArray& block, int offset);

} // namespace payload_fields
