#pragma once

// The controller's answer to the firmware information query: 0x55 0xAA, two bytes, a length
// that is not examined, the first 128 bytes of the running firmware's header and the XOR of
// those 128 bytes.  The header holds the controller type text at 21 (11 bytes), the version
// text at 32 (16 bytes) and the date and time text at 48 (32 bytes).

#include <QByteArrayView>
#include <QString>
#include <QStringList>

struct firmware_read_back {
    enum class outcome { too_short, no_header, bad_check, good };
    outcome result = outcome::too_short;
    qsizetype received = 0;
    qsizetype start = 0;
    QString type;
    QString version;
    QString date_time;
};

namespace firmware_information {

constexpr int data_size = 128;
// Header, data and check byte.
constexpr int frame_size = 6 + data_size + 1;

// Looks for the answer in what arrived: 0x55 0xAA at positions 0 up to received - 129 whose
// whole frame arrived.  128 bytes or fewer are no answer.
firmware_read_back parse(QByteArrayView received);

// The lines the firmware dialog shows for a read-back.
QStringList report_lines(const firmware_read_back& read);

} // namespace firmware_information
