#pragma once

// Firmware files for tests, laid out by hand.  Header-only: widget tests use it too.

#include <QByteArray>

// Sets byte 9 to the XOR of every other byte, as a firmware file carries it.
inline QByteArray with_firmware_check(QByteArray file) {
    uint8_t check = 0;
    for (int i = 0; i < file.size(); ++i)
        check ^= i == 9 ? 0 : uint8_t(file[i]);
    file[9] = char(check);
    return file;
}

// A file for controller type `type` ("QV-R7", version "V2.3", made "2024-05-01 12:00") with
// a body of `bodySize` bytes 00 07 0E ...
inline QByteArray firmware_sample(int type = 33, int bodySize = 100) {
    QByteArray file(2048 + bodySize, '\0');
    for (int i = 0; i < bodySize; ++i)
        file[2048 + i] = char(i * 7);
    file[20] = char(type);
    file.replace(21, 5, "QV-R7");
    file.replace(32, 4, "V2.3");
    file.replace(48, 16, "2024-05-01 12:00");
    return with_firmware_check(file);
}
