#pragma once

// Answers to the two queries come back as reply frames:
//   0x55 0xAA, 2 bytes not examined, data length L (16-bit big-endian), L data bytes,
//   XOR of the L data bytes.
// The header has 6 bytes, so a reply is L + 7 bytes long.  Records in a reply count their
// offsets from the 0x55 byte; the first data byte is at offset 6.

#include <QByteArrayView>

#include <optional>

namespace controller_reply {

constexpr int header_size = 6;

struct location {
    qsizetype start = 0;       // position of the 0x55 byte in the received bytes
    qsizetype data_length = 0; // L
    bool good = false;         // the check byte matches the data
    uint8_t check = 0;         // the check byte received
    uint8_t computed = 0;      // the XOR of the data received

    qsizetype frame_size() const { return header_size + data_length + 1; }
};

// The first position holding 0x55 0xAA whose whole frame lies inside `received`.  A header
// whose length promises more than arrived is passed over and the scan goes on.
std::optional<location> find(QByteArrayView received);

// The reply's bytes from its 0x55 byte up to (not including) the check byte.
QByteArrayView record(QByteArrayView received, const location& where);

} // namespace controller_reply
