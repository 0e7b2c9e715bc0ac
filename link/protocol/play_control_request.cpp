/*
 * Builds the ten-byte frame; a one-byte payload is its own XOR, so command appears twice.
 */
#include "link/protocol/play_control_request.h"

QByteArray play_control_request(quint8 command) {
    const char bytes[] = {'\x55', '\xAA', '\xA2', '\x00',        '\x00',
                          '\x00', '\x00', '\x01', char(command), char(command)};
    return QByteArray(bytes, sizeof bytes);
}
