#pragma once

// The frames of the firmware and font-library updates (layout in controller_frame.h):
//   serial upgrade:  B1 00 start (payload 00), B1 01 the 1024-byte session key,
//                    B0 03 body block n (up to 1024 scrambled bytes), B1 03 header bytes 0..255
//   external flash:  B2 01 body block n (up to 512 bytes as they stand),
//                    B3 00 "Update Firmware!!!", a NUL and zeros to 512 bytes,
//                    B3 04..07 header bytes 512q..512q+511, B3 08 finish (payload 00)
//   font libraries:  C0 (ASCII) or C2 (GB2312) 00 block n (up to 512 bytes of the file)

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace firmware_frames {

constexpr int serial_block_size = 1024;
constexpr int flash_block_size = 512;
constexpr int font_block_size = 512;
constexpr int key_size = 1024;
constexpr int finish_header_size = 256;
constexpr int header_part_count = 4;
constexpr int header_part_size = 512;
// Font blocks are numbered in 16 bits.
constexpr qint64 max_font_file_size = 65536LL * font_block_size;
// Body blocks after which the controller is given time to write its flash.
constexpr bool is_pause_block(int blockNumber) {
    return blockNumber == 0 || blockNumber == 64 || blockNumber == 192;
}

// 1024 bytes of 0..254 made from `seed` (the upgrade seeds it with the time).
QByteArray make_session_key(quint64 seed);

QByteArray serial_start();
QByteArray session_key(QByteArrayView key);
QByteArray serial_body_block(uint16_t blockNumber, QByteArrayView scrambled);
// Header bytes 0..255.
QByteArray serial_finish(QByteArrayView header);

QByteArray flash_body_block(uint16_t blockNumber, QByteArrayView bytes);
QByteArray flash_announce();
// Header part q (0..3).
QByteArray flash_header_part(int part, QByteArrayView header);
QByteArray flash_finish();

// `command` is controller_command::ascii_font_block or gb2312_font_block.
QByteArray font_block(uint8_t command, uint16_t blockNumber, QByteArrayView bytes);

} // namespace firmware_frames
