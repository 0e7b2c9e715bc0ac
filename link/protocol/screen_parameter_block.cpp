/*
 * Moves the screen settings between the card record, screen_parameters and the controller's block.
 * encode lays down the signature, has put_fields add the settings and stores the check byte at the
 * end; decode verifies the block and leaves the reading to read_fields. Neither put_fields nor
 * read_fields looks at the signature or the check, so another header can surround the same fields.
 * Ranges are tested only by unsendable_field, which should be asked before encode.
 */
#include "link/protocol/screen_parameter_block.h"

#include "link/protocol/controller_frame.h"
#include "link/protocol/payload_fields.h"
#include "platform/byte_fields.h"
#include "platform/byte_reader.h"

namespace screen_parameter_block {

namespace {

const QByteArray signature = QByteArrayLiteral("LED_GUI");

bool is_choice(int value) {
    return value >= 0 && value <= 2;
}

bool is_size(int value) {
    return value >= 1 && value <= 0xFFFF;
}

} // namespace

screen_parameters from_card(const control_card_struct& card) {
    // The values are matched by position, so their order must follow the declaration of
    // screen_parameters.
    return {card.screen_name, card.width,       card.height,
            card.colour_mode, card.oe_polarity, card.data_polarity};
}

std::optional<field> unsendable_field(const screen_parameters& p) {
    // Counts QString units, not bytes: 32 characters of two bytes each take 64 of the field's 80.
    if (p.name.size() > max_name_length)
        return field::name;
    if (!is_size(p.width))
        return field::width;
    if (!is_size(p.height))
        return field::height;
    if (!is_choice(p.colour_mode))
        return field::colour_mode;
    if (!is_choice(p.oe_polarity))
        return field::oe_polarity;
    if (!is_choice(p.data_polarity))
        return field::data_polarity;
    return std::nullopt;
}

bool is_sendable(const screen_parameters& p) {
    return !unsendable_field(p);
}

void put_fields(QByteArray& block, const screen_parameters& p) {
    byte_fields::put8(block, marker_offset, marker);
    // Cut to 32 characters first; put_ansi_text then applies the byte limit of the field.
    payload_fields::put_ansi_text(block, name_offset, name_size, p.name.left(max_name_length));
    byte_fields::put16(block, width_offset, uint32_t(p.width));
    byte_fields::put16(block, height_offset, uint32_t(p.height));
    byte_fields::put8(block, colour_offset, uint32_t(p.colour_mode));
    byte_fields::put8(block, oe_offset, uint32_t(p.oe_polarity));
    byte_fields::put8(block, data_offset, uint32_t(p.data_polarity));
}

screen_parameters read_fields(const QByteArray& block) {
    const ByteReader reader(block);
    screen_parameters p;
    p.name = payload_fields::ansi_text(block, name_offset, name_size);
    p.width = reader.u16(width_offset);
    p.height = reader.u16(height_offset);
    p.colour_mode = reader.u8(colour_offset);
    p.oe_polarity = reader.u8(oe_offset);
    p.data_polarity = reader.u8(data_offset);
    return p;
}

QByteArray encode(const screen_parameters& parameters) {
    QByteArray block(size, '\0');
    byte_fields::put_bytes(block, 0, signature);
    put_fields(block, parameters);
    // Stored after the signature and the fields because it covers them both.
    byte_fields::store_check_byte(block, check_offset);
    return block;
}

std::optional<screen_parameters> decode(const QByteArray& payload) {
    if (payload.size() != size || !payload.startsWith(signature) ||
        byte_fields::xor_of(payload) != 0)
        return std::nullopt;
    // The values are not range-checked: a polarity byte of 7 comes back as 7, and is_sendable
    // refuses it.
    return read_fields(payload);
}

QByteArray frame(const screen_parameters& parameters) {
    return controller_frame::build(controller_command::configure, controller_command::configure_sub,
                                   controller_command::param_screen_block, encode(parameters));
}

} // namespace screen_parameter_block
