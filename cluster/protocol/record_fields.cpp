/*
 * Reads and writes single fields of a record held as raw bytes. Writers check the whole field
 * first and refuse without changing anything, whereas readers make do with what lies inside the
 * record and fall back to 0 or an empty text.
 */
#include "cluster/protocol/record_fields.h"

#include "platform/text_codec.h"

#include <QtEndian>

namespace record_fields {

namespace {

bool inside(QByteArrayView record, qsizetype offset, qsizetype count) {
    // Compares against the space left instead of adding offset and count, a sum that could
    // overflow. Four bytes at offset 166 of a 168-byte record fail, as only 2 are left.
    return offset >= 0 && count >= 0 && offset <= record.size() && count <= record.size() - offset;
}

char16_t unitAt(QByteArrayView record, qsizetype offset) {
    // The casts keep bytes from 0x80 up from being sign-extended: 0x2D, 0x4E gives 0x4E2D. The
    // caller must make sure that both bytes exist.
    return char16_t(uint8_t(record[offset]) | uint8_t(record[offset + 1]) << 8);
}

// The number of whole units of the field that lie inside the record.
qsizetype unitsInside(QByteArrayView record, qsizetype offset, qsizetype units) {
    if (offset < 0 || units <= 0 || offset >= record.size())
        return 0;
    // An odd byte at the end is left out: 8 units at offset 5 of a 10-byte record give 2.
    return qMin(units, (record.size() - offset) / 2);
}

} // namespace

bool writeInt32(QByteArray& record, qsizetype offset, int32_t value) {
    if (!inside(record, offset, 4))
        return false;
    qToLittleEndian<int32_t>(value, record.data() + offset);
    return true;
}

int32_t readInt32(QByteArrayView record, qsizetype offset) {
    if (!inside(record, offset, 4))
        return 0;
    return qFromLittleEndian<int32_t>(record.data() + offset);
}

bool textFits(const QString& text, qsizetype units) {
    // Strictly less, to leave room for the terminator. The length counts UTF-16 units, so a
    // character outside the basic plane takes two.
    return text.size() < units && !text.contains(QChar(0));
}

bool writeText(QByteArray& record, qsizetype offset, qsizetype units, const QString& text) {
    if (!textFits(text, units) || !inside(record, offset, units * 2))
        return false;
    QByteArray field = text_codec::toUtf16Le(text);
    // Padding to the full field supplies the terminator and keeps the replacement the same length
    // as what it replaces, so later offsets do not shift.
    field.resize(units * 2, '\0');
    record.replace(offset, field.size(), field);
    return true;
}

QString readText(QByteArrayView record, qsizetype offset, qsizetype units) {
    const qsizetype count = unitsInside(record, offset, units);
    if (count == 0)
        return QString();
    return text_codec::fromUtf16LeUpToNul(record.sliced(offset, 2 * count));
}

bool textTerminated(QByteArrayView record, qsizetype offset, qsizetype units) {
    const qsizetype count = unitsInside(record, offset, units);
    for (qsizetype i = 0; i < count; ++i) {
        if (unitAt(record, offset + 2 * i) == 0)
            return true;
    }
    return false;
}

} // namespace record_fields
