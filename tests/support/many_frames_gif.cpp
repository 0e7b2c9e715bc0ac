#include "support/many_frames_gif.h"

namespace {

void append16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray many_frames_gif(QSize screen, int frames) {
    QByteArray bytes("GIF89a");
    append16(bytes, screen.width());
    append16(bytes, screen.height());
    // A global colour table of two entries, red and blue.
    bytes.append(char(0x80)).append(2, '\0');
    bytes.append(QByteArray::fromHex("ff00000000ff"));
    for (int k = 0; k < frames; ++k) {
        bytes.append(char(0x2C));
        append16(bytes, 0);
        append16(bytes, 0);
        append16(bytes, 1);
        append16(bytes, 1);
        bytes.append('\0');
        // Code size 2; codes clear (4), the pixel's index, end (5) in three bits each.
        bytes.append(char(2)).append(char(2));
        bytes.append(k % 2 == 0 ? QByteArray::fromHex("4401") : QByteArray::fromHex("4c01"));
        bytes.append('\0');
    }
    bytes.append(char(0x3B));
    return bytes;
}
