/*
 * Searches received bytes for the reply to the firmware query, verifies it and turns it into lines
 * for display. parse works with a fixed frame size and does not read the length field. The first
 * header with a whole frame behind it settles the outcome, good or bad, and report_lines maps that
 * outcome to text.
 */
#include "link/protocol/firmware_information.h"

#include "link/protocol/controller_frame.h"
#include "platform/byte_fields.h"
#include "platform/text_codec.h"

namespace firmware_information {

namespace {

// The data follow the six header bytes. The numbers added below match the text offsets in a
// firmware file's header, so the version at 32 there is at 38 here.
constexpr int data_offset = 6;
constexpr int type_offset = data_offset + 21;
constexpr int type_size = 11;
constexpr int version_offset = data_offset + 32;
constexpr int version_size = 16;
constexpr int date_offset = data_offset + 48;
constexpr int date_size = 32;

// A text that fills its field has no NUL and is taken whole.
QString field_text(QByteArrayView frame, int offset, int size) {
    QByteArrayView field = frame.sliced(offset, size);
    const qsizetype end = field.indexOf('\0');
    return text_codec::fromAnsi((end < 0 ? field : field.first(end)).toByteArray());
}

bool is_header_at(QByteArrayView received, qsizetype i) {
    return uint8_t(received[i]) == controller_frame::lead_byte &&
           uint8_t(received[i + 1]) == controller_frame::second_byte;
}

} // namespace

firmware_read_back parse(QByteArrayView received) {
    firmware_read_back read;
    read.received = received.size();
    // Leaves the result at its initial value, with only the byte count filled in for the report.
    if (received.size() <= data_size)
        return read;
    // Holds unless a whole frame is found below, so a header too close to the end also counts as
    // none.
    read.result = firmware_read_back::outcome::no_header;
    for (qsizetype i = 0; i <= received.size() - (data_size + 1); ++i) {
        if (!is_header_at(received, i) || i + frame_size > received.size())
            continue;
        const QByteArrayView frame = received.sliced(i, frame_size);
        read.start = i;
        // The check covers the data alone, not the six header bytes, and is compared with the byte
        // right after the data.
        if (byte_fields::xor_of(frame.sliced(data_offset, data_size)) !=
            uint8_t(frame[data_offset + data_size])) {
            read.result = firmware_read_back::outcome::bad_check;
            // A wrong check ends the search; later bytes are not tried, and the texts stay unset.
            return read;
        }
        read.result = firmware_read_back::outcome::good;
        read.type = field_text(frame, type_offset, type_size);
        read.version = field_text(frame, version_offset, version_size);
        read.date_time = field_text(frame, date_offset, date_size);
        return read;
    }
    return read;
}

QStringList report_lines(const firmware_read_back& read) {
    switch (read.result) {
    case firmware_read_back::outcome::too_short:
        return {QStringLiteral("len:%1").arg(read.received), QStringLiteral("Read Error!")};
    case firmware_read_back::outcome::no_header:
        return {QStringLiteral("Pos error!")};
    case firmware_read_back::outcome::bad_check:
        return {QStringLiteral("Check error!")};
    case firmware_read_back::outcome::good:
        // Leaves the switch for the three lines below, the only ones that use the texts read.
        break;
    }
    return {QStringLiteral("Controller type : %1").arg(read.type),
            QStringLiteral("Ver : %1").arg(read.version),
            QStringLiteral("Date/Time : %1").arg(read.date_time)};
}

} // namespace firmware_information
