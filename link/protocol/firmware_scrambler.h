#pragma once

// The scrambling of firmware body blocks on the serial upgrade.  A half counter h runs
// across all blocks of one upgrade.  A block is taken in halves of at most 512 bytes (the
// second only when the block is longer than 512); for each half X = header[512 + h mod 256],
// byte j of the half is XORed with header[768 + X + j], and h goes up by one.  Then every
// byte of block n is XORed with key[256 + key[0] + n mod 512].

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

class FirmwareScrambler {
public:
    static constexpr int half_size = 512;
    static constexpr int key_size = 1024;

    // `header`: the firmware file's 2048-byte header; `key`: the upgrade's 1024-byte session
    // key.  Shorter ones are never handed in (the file and key makers guarantee both).
    FirmwareScrambler(QByteArrayView header, QByteArrayView key);

    // Block n of the body (at most 1024 bytes), scrambled.
    QByteArray scramble(uint16_t blockNumber, QByteArrayView block);
    // The half counter as the next block will find it.
    int halfCounter() const { return m_half; }

private:
    void scrambleHalf(char* bytes, qsizetype size);

    QByteArray m_header;
    QByteArray m_key;
    int m_half = 0;
};
