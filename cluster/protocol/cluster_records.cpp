/*
 * Builds the records the client sends and parses those it receives, using the bounded field access
 * of record_fields. Builders start from a block of zeros of the full size, so gaps and the ends of
 * text fields go out as 0. Parsers first insist on the exact record size, since the field readers
 * return 0 or an empty text for anything outside the record instead of reporting it.
 */
#include "cluster/protocol/cluster_records.h"

#include "cluster/protocol/record_fields.h"

#include <QRegularExpression>

namespace {

// Offsets inside the records.
constexpr qsizetype login_user_offset = 40;
// Each offset follows from the field before it: 32 units take 64 bytes, so the password starts at
// 40 + 64 = 104 and ends at 168, the record's size.
constexpr qsizetype login_password_offset = 104;
constexpr qsizetype reply_level_offset = 4;
constexpr qsizetype reply_location_offset = 8;
// A reply text takes 256 units or 512 bytes, giving 8, 520 and 1032, with the last one ending at
// 1544. Changing a field's units means moving all offsets after it.
constexpr qsizetype reply_groups_offset = 520;
constexpr qsizetype reply_other_offset = 1032;
constexpr qsizetype header_size_offset = 256;
constexpr qsizetype upload_name_offset = 256;
constexpr qsizetype upload_size_offset = 512;

} // namespace

QByteArray command_record(cluster_command code) {
    QByteArray record(cluster_record::command_size, '\0');
    record_fields::writeInt32(record, 0, int32_t(code));
    return record;
}

std::optional<QByteArray> login_record(const QString& user, const QString& password) {
    QByteArray record(cluster_record::login_size, '\0');
    // A credential may have at most 31 units, the 32nd being the terminator. The bytes before the
    // user name stay 0.
    if (!record_fields::writeText(record, login_user_offset, cluster_record::credential_units,
                                  user) ||
        !record_fields::writeText(record, login_password_offset, cluster_record::credential_units,
                                  password))
        return std::nullopt;
    return record;
}

std::optional<login_reply> login_reply::parse(QByteArrayView record) {
    // Without this check a record too short for its status would read as 0, which is
    // login_reply::timed_out.
    if (record.size() != cluster_record::login_reply_size)
        return std::nullopt;
    constexpr qsizetype units = cluster_record::login_reply_text_units;
    login_reply reply;
    reply.status = record_fields::readInt32(record, 0);
    reply.level = record_fields::readInt32(record, reply_level_offset);
    reply.program_location = record_fields::readText(record, reply_location_offset, units);
    reply.terminal_groups = record_fields::readText(record, reply_groups_offset, units);
    reply.other_information = record_fields::readText(record, reply_other_offset, units);
    return reply;
}

cluster_time cluster_time::fromText(const QString& text) {
    cluster_time time;
    // The order of this array decides which number of the text goes to which part.
    int* parts[] = {&time.year, &time.month, &time.day, &time.hour, &time.minute, &time.second};
    // Nine digits at most always fit an int, so toInt cannot fail. "2024-05-06 07:08" sets five
    // parts and leaves the second at 34. Parts need separators between them, and their ranges are
    // not checked.
    static const QRegularExpression number(QStringLiteral("\\d{1,9}"));
    QRegularExpressionMatchIterator found = number.globalMatch(text);
    for (int* part : parts) {
        if (!found.hasNext())
            break;
        *part = found.next().captured().toInt();
    }
    return time;
}

QByteArray time_record(const cluster_time& time) {
    QByteArray record(cluster_record::time_size, '\0');
    const int parts[] = {time.year, time.month, time.day, time.hour, time.minute, time.second};
    for (int i = 0; i < 6; ++i)
        record_fields::writeInt32(record, 4 * i, parts[i]);
    return record;
}

std::optional<file_header> file_header::parse(QByteArrayView record) {
    if (record.size() != cluster_record::file_header_size)
        return std::nullopt;
    constexpr qsizetype units = cluster_record::file_name_units;
    file_header header;
    header.name = record_fields::readText(record, 0, units);
    // The name alone cannot show this: a field filled to its last unit and a properly terminated
    // one both read as plain text.
    header.name_terminated = record_fields::textTerminated(record, 0, units);
    header.size = record_fields::readInt32(record, header_size_offset);
    // A deep copy, so the header stays valid after the buffer behind the view is gone. It also
    // keeps the last 8 bytes, which are not parsed.
    header.bytes = record.toByteArray();
    return header;
}

std::optional<QByteArray> upload_header(const QString& target, const QString& fileName,
                                        int32_t size) {
    constexpr qsizetype units = cluster_record::file_name_units;
    QByteArray record(cluster_record::upload_header_size, '\0');
    if (size < 0 || !record_fields::writeText(record, 0, units, target) ||
        !record_fields::writeText(record, upload_name_offset, units, fileName))
        return std::nullopt;
    record_fields::writeInt32(record, upload_size_offset, size);
    return record;
}
