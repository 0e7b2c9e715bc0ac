/*
 * Builds the request frames for the serial upgrade, the external-flash upgrade and the font
 * libraries, and makes the serial session key. Each function fixes the command and sub-command and
 * hands the payload to controller_frame::build; nothing is sent and no state is kept between
 * calls. Sending the frames in order and numbering the blocks is up to the caller.
 */
#include "link/protocol/firmware_frames.h"

#include "link/protocol/controller_frame.h"

#include <random>

namespace firmware_frames {

namespace {

constexpr uint8_t sub_start = 0x00;
constexpr uint8_t sub_key = 0x01;
// The same value as sub_body; the command byte, B1 or B0, tells the two apart.
constexpr uint8_t sub_finish = 0x03;
constexpr uint8_t sub_body = 0x03;
constexpr uint8_t sub_flash_body = 0x01;
constexpr uint8_t sub_announce = 0x00;
constexpr uint8_t sub_first_header_part = 0x04;
constexpr uint8_t sub_flash_finish = 0x08;

const QByteArray one_zero(1, '\0');

} // namespace

QByteArray make_session_key(quint64 seed) {
    // Both halves of the seed go in, so seeds that differ only in their upper 32 bits are still
    // distinct input. The same seed gives the same key.
    std::seed_seq words{uint32_t(seed), uint32_t(seed >> 32)};
    std::mt19937 generator(words);
    QByteArray key(key_size, '\0');
    for (char& b : key)
        b = char(generator() % 255);
    return key;
}

QByteArray serial_start() {
    return controller_frame::build(controller_command::firmware_control, sub_start, 0, one_zero);
}

QByteArray session_key(QByteArrayView key) {
    return controller_frame::build(controller_command::firmware_control, sub_key, 0,
                                   key.first(qMin<qsizetype>(key.size(), key_size)));
}

// The block is not cut here; build limits it to 1024 bytes, which equals serial_block_size.
QByteArray serial_body_block(uint16_t blockNumber, QByteArrayView scrambled) {
    return controller_frame::build(controller_command::firmware_body, sub_body, blockNumber,
                                   scrambled);
}

QByteArray serial_finish(QByteArrayView header) {
    // The header must hold at least 256 bytes, since first() does not shorten the request.
    return controller_frame::build(controller_command::firmware_control, sub_finish, 0,
                                   header.first(finish_header_size));
}

QByteArray flash_body_block(uint16_t blockNumber, QByteArrayView bytes) {
    return controller_frame::build(controller_command::flash_data, sub_flash_body, blockNumber,
                                   bytes.first(qMin<qsizetype>(bytes.size(), flash_block_size)));
}

QByteArray flash_announce() {
    // The 18 characters of the text overwrite the start, leaving 494 zeros and the size at 512.
    QByteArray payload(flash_block_size, '\0');
    const QByteArray text = QByteArrayLiteral("Update Firmware!!!");
    payload.replace(0, text.size(), text);
    return controller_frame::build(controller_command::flash_control, sub_announce, 0, payload);
}

// `part` must be 0..3 and the header 2048 bytes long: part 3 has sub-command 0x07 and takes bytes
// 1536..2047.
QByteArray flash_header_part(int part, QByteArrayView header) {
    return controller_frame::build(controller_command::flash_control,
                                   uint8_t(sub_first_header_part + part), 0,
                                   header.sliced(part * header_part_size, header_part_size));
}

QByteArray flash_finish() {
    return controller_frame::build(controller_command::flash_control, sub_flash_finish, 0,
                                   one_zero);
}

QByteArray font_block(uint8_t command, uint16_t blockNumber, QByteArrayView bytes) {
    return controller_frame::build(command, 0, blockNumber,
                                   bytes.first(qMin<qsizetype>(bytes.size(), font_block_size)));
}

} // namespace firmware_frames
