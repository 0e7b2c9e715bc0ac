/*
 * XORs firmware body blocks with bytes picked from the firmware header and the session key.
 * scramble works on a copy and hands each half to scrambleHalf, which advances m_half. That
 * counter lasts as long as the object, so blocks must go through once each, in sending order.
 */
#include "link/protocol/firmware_scrambler.h"

#include "link/protocol/firmware_file.h"

FirmwareScrambler::FirmwareScrambler(QByteArrayView header, QByteArrayView key)
    : m_header(header.first(firmware_file::header_size).toByteArray()),
      m_key(key.first(key_size).toByteArray()) {}

void FirmwareScrambler::scrambleHalf(char* bytes, qsizetype size) {
    const int x = uint8_t(m_header[firmware_file::offset_table_offset + m_half % 256]);
    for (qsizetype j = 0; j < size; ++j)
        bytes[j] = char(uint8_t(bytes[j]) ^ uint8_t(m_header[firmware_file::pad_offset + x + j]));
    ++m_half;
}

QByteArray FirmwareScrambler::scramble(uint16_t blockNumber, QByteArrayView block) {
    QByteArray out = block.first(qMin<qsizetype>(block.size(), 2 * half_size)).toByteArray();
    scrambleHalf(out.data(), qMin<qsizetype>(out.size(), half_size));
    if (out.size() > half_size)
        scrambleHalf(out.data() + half_size, out.size() - half_size);
    // The highest index is 256 + 255 + 511 = 1022, inside the 1024-byte key.
    const uint8_t keyByte = uint8_t(m_key[256 + uint8_t(m_key[0]) + blockNumber % 512]);
    for (char& b : out)
        b = char(uint8_t(b) ^ keyByte);
    return out;
}
