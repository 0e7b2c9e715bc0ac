/*
 * Builds the byte frames sent to the controller. build lays out the header, payload and checksum,
 * and the controller_frames functions choose the command, sub-command, parameter and payload for
 * each request. is_play_control_code stands apart and tells which integers are play control codes.
 */
#include "link/protocol/controller_frame.h"

#include "platform/byte_fields.h"

namespace controller_frame {

QByteArray build(uint8_t command, uint8_t subCommand, uint16_t parameter, QByteArrayView payload) {
    // A payload above max_payload is cut without notice, and the length and checksum then describe
    // the cut body. Callers with more data must split it first.
    const QByteArrayView body = payload.first(qMin<qsizetype>(payload.size(), max_payload));
    const auto length = uint16_t(body.size());
    QByteArray frame;
    frame.reserve(overhead + body.size());
    frame.append(char(lead_byte));
    frame.append(char(second_byte));
    frame.append(char(command));
    frame.append(char(subCommand));
    // Parameter and length go high byte first: parameter 0x0400 becomes 04 00.
    frame.append(char(parameter >> 8));
    frame.append(char(parameter & 0xFF));
    frame.append(char(length >> 8));
    frame.append(char(length & 0xFF));
    frame.append(body);
    // The checksum covers the payload only, not the header. For a one-byte payload it equals that
    // byte.
    frame.append(char(byte_fields::xor_of(body)));
    return frame;
}

} // namespace controller_frame

// The codes have gaps: 2 and 8..254 are refused. Taking an int lets a value be tested before it is
// narrowed to a byte.
bool is_play_control_code(int code) {
    switch (code) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 255:
        return true;
    default:
        return false;
    }
}

namespace controller_frames {

namespace {
QByteArray one_byte(uint8_t value) {
    return QByteArray(1, char(value));
}

// The queries share command, sub-command and a single 0 payload byte; only the parameter tells
// them apart.
QByteArray configure_query(uint16_t parameter) {
    return controller_frame::build(controller_command::configure, controller_command::configure_sub,
                                   parameter, one_byte(0));
}
} // namespace

QByteArray play_control(play_control_code code) {
    return controller_frame::build(controller_command::play_control, 0, 0, one_byte(uint8_t(code)));
}

QByteArray controller_info_query() {
    return configure_query(controller_command::param_controller_info);
}

QByteArray firmware_info_query() {
    return configure_query(controller_command::param_firmware_info);
}

// Clearing is a program start sent to a reserved program number, so that number cannot serve for
// an ordinary program.
QByteArray clear_all() {
    return program_start(controller_command::clear_all_programs);
}

QByteArray program_start(uint8_t program) {
    return controller_frame::build(controller_command::program, program, 0,
                                   one_byte(controller_command::program_start_marker));
}

// The packet number travels in the parameter field, which start and end frames leave at 0.
QByteArray program_data(uint8_t program, uint16_t packet, QByteArrayView bytes) {
    return controller_frame::build(controller_command::program, program, packet, bytes);
}

// Differs from program_start only in the marker byte of its payload.
QByteArray program_end(uint8_t program) {
    return controller_frame::build(controller_command::program, program, 0,
                                   one_byte(controller_command::program_end_marker));
}

} // namespace controller_frames
