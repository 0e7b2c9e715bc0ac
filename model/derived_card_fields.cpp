/*
 * Recomputes the card fields that depend on the model name and port name, so both must be set
 * before derive_card_fields runs.
 */
#include "model/derived_card_fields.h"

#include "model/controller_table.h"

#include <QtGlobal>

namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

int32_t port_number_of(const QString& portName) {
    qsizetype start = portName.size();
    // Takes at most nine trailing digits, since 999999999 still fits an int32_t. For "COM12" start
    // moves from 5 to 3, leaving "12".
    while (start > 0 && isAsciiDigit(portName.at(start - 1)) && portName.size() - start < 9)
        --start;
    return portName.mid(start).toInt();
}

void derive_card_fields(control_card_struct& card) {
    card.controller_id = controller_type_for_name(card.controller_model);
    card.colour_mode_count =
        uint8_t(qBound(0, read_controller_model(card.controller_model).colour_modes, 3));
    card.com_port_number = port_number_of(card.com_port);
}
