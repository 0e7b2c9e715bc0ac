#pragma once

// The fields of the cluster server's records: 32-bit little-endian integers and fixed
// arrays of UTF-16LE code units holding a text and a terminating 0 unit.  Every access is
// bounded by the record it works on.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace record_fields {

// Writes `value` at `offset`; false (and nothing written) when the four bytes are not
// inside `record`.
bool writeInt32(QByteArray& record, qsizetype offset, int32_t value);
// The value at `offset`, or 0 when the four bytes are not inside `record`.
int32_t readInt32(QByteArrayView record, qsizetype offset);

// True when `text` fits a field of `units` code units with its terminator and holds no
// 0 unit of its own.
bool textFits(const QString& text, qsizetype units);
// Writes `text`, its terminator and 0 units to the end of the field; false (and nothing
// written) when the text does not fit or the field is not inside `record`.
bool writeText(QByteArray& record, qsizetype offset, qsizetype units, const QString& text);
// The text up to the first 0 unit of the field, or the whole field when it holds none;
// the part of the field inside `record` only.
QString readText(QByteArrayView record, qsizetype offset, qsizetype units);
// True when the field holds a 0 unit.
bool textTerminated(QByteArrayView record, qsizetype offset, qsizetype units);

} // namespace record_fields
