#pragma once

// Firmware and scan parameter files for tests, laid out by hand.  Header-only: widget tests
// use it too.

#include <QByteArray>

// Sets byte 9 to the XOR of every other byte of the first `covered` bytes (all of them when
// -1), as firmware files and scan parameter files carry their check.
inline QByteArray with_check_at_9(QByteArray bytes, qsizetype covered = -1) {
    const qsizetype end = covered < 0 ? bytes.size() : covered;
    uint8_t check = 0;
    for (qsizetype i = 0; i < end; ++i)
        check ^= i == 9 ? 0 : uint8_t(bytes[i]);
    bytes[9] = char(check);
    return bytes;
}

// A firmware file for controller type `type` ("QV-R7", version "V2.3", made
// "2024-05-01 12:00") with a body of `bodySize` bytes 00 07 0E ...
inline QByteArray firmware_sample(int type = 33, int bodySize = 100) {
    QByteArray file(2048 + bodySize, '\0');
    for (int i = 0; i < bodySize; ++i)
        file[2048 + i] = char(i * 7);
    file[20] = char(type);
    file.replace(21, 5, "QV-R7");
    file.replace(32, 4, "V2.3");
    file.replace(48, 16, "2024-05-01 12:00");
    return with_check_at_9(file);
}

// A scan parameter file of `size` bytes named `displayName` (ANSI) whose check holds over
// its 1536 data bytes.
inline QByteArray scan_file_sample(const QByteArray& displayName, int size = 1536) {
    QByteArray data(size, '\0');
    data.replace(32, displayName.size(), displayName);
    return with_check_at_9(data, 1536);
}
