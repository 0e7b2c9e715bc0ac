/*
 * Converts between a local date and time and the controller's clock payload, and frames that
 * payload as a configure command. decode checks the length and the calendar values, so its result
 * is either a real moment or empty.
 */
#include "link/protocol/clock_payload.h"

#include "link/protocol/controller_frame.h"
#include "platform/byte_fields.h"
#include "platform/byte_reader.h"

namespace clock_payload {

QByteArray encode(const QDateTime& local) {
    const QDate date = local.date();
    const QTime time = local.time();
    // The zero fill supplies the last two bytes, which no later line writes.
    QByteArray bytes(size, '\0');
    // High byte first: 2024 is 0x07E8 and goes out as 07 E8.
    byte_fields::put16(bytes, 0, uint32_t(date.year()));
    byte_fields::put8(bytes, 2, uint32_t(date.month()));
    byte_fields::put8(bytes, 3, uint32_t(date.day()));
    // Qt counts Monday 1 .. Sunday 7; the controller Sunday 0 .. Saturday 6.
    byte_fields::put8(bytes, 4, uint32_t(date.dayOfWeek() % 7));
    byte_fields::put8(bytes, 5, uint32_t(time.hour()));
    byte_fields::put8(bytes, 6, uint32_t(time.minute()));
    byte_fields::put8(bytes, 7, uint32_t(time.second()));
    return bytes;
}

std::optional<QDateTime> decode(const QByteArray& payload) {
    if (payload.size() != size)
        return std::nullopt;
    const ByteReader reader(payload);
    // The weekday in byte 4 and the two trailing bytes are not read, so a wrong weekday does not
    // fail the payload. A date such as 30 February does.
    const QDate date(reader.u16(0), reader.u8(2), reader.u8(3));
    const QTime time(reader.u8(5), reader.u8(6), reader.u8(7));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QByteArray frame(const QDateTime& local) {
    return controller_frame::build(controller_command::configure, controller_command::configure_sub,
                                   controller_command::param_clock, encode(local));
}

} // namespace clock_payload
