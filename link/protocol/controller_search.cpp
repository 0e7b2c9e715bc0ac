/*
 * Builds the search request, reads the answers and carries a chosen controller into a card's
 * settings. The address from local_address goes both into the request and into target_address,
 * which derives the broadcast address from it. A found row can then change a card in two ways:
 * point_link_at sets only the link, while take_over also copies size, colour mode, polarities and
 * scan name.
 */
#include "link/protocol/controller_search.h"

#include "link/protocol/temporary_address.h"
#include "model/derived_card_fields.h"

#include <QHostAddress>

namespace controller_search {

namespace {

constexpr int name_field_size = 8;
constexpr int address_offset = 8;
constexpr int address_field_size = 16;
// Stands in whenever no usable IPv4 address is found.
const QString loopback = QStringLiteral("127.0.0.1");
const QString standard_baud_rate = QStringLiteral("57600");

// 1 for 1, 2 for 2, otherwise `other`.
uint8_t choice_of(uint8_t value, uint8_t other) {
    // Folds any unlisted code into one value, so a card gets only codes with a meaning.
    return value == 1 || value == 2 ? value : other;
}

// 0 for 0, 1 for 1, otherwise 2 (default).
uint8_t polarity_of(uint8_t value) {
    return value <= 1 ? value : 2;
}

} // namespace

QString local_address(const std::optional<QList<network_adapter>>& adapters) {
    if (!adapters)
        return loopback;
    QHostAddress chosen;
    if (!chosen.setAddress(temporary_address::choose_adapter(*adapters).first) ||
        chosen.protocol() != QAbstractSocket::IPv4Protocol || chosen.toIPv4Address() == 0)
        return loopback;
    return chosen.toString();
}

QByteArray request(const QString& localAddress) {
    QByteArray record(request_size, '\0');
    const QByteArray name = QByteArrayLiteral("search.");
    // Each replace puts in as many bytes as it takes out, so the record keeps its 24 bytes. The
    // name fills bytes 0 to 6 and leaves the zero at 7.
    record.replace(0, qMin<qsizetype>(name.size(), name_field_size - 1), name);
    const QByteArray address = localAddress.toLatin1().left(address_field_size - 1);
    record.replace(address_offset, address.size(), address);
    return record;
}

QString target_address(const QString& localAddress) {
    int dots = 0;
    for (qsizetype i = 0; i < localAddress.size(); ++i) {
        if (localAddress[i] == QLatin1Char('.') && ++dots == 3)
            return localAddress.left(i + 1) + QStringLiteral("255");
    }
    return {};
}

std::optional<controller_information> parse_reply(QByteArrayView datagram) {
    // 198 is where the scan name field ends (134 + 64), so an accepted datagram holds that field
    // whole, unlike the shorter records parse itself allows.
    if (datagram.size() < min_reply_size)
        return std::nullopt;
    return controller_information_record::parse(datagram);
}

QStringList row_texts(const found_controller_row& row, const QStringList& rowTexts) {
    return controller_information_record::search_row(row.info, row.model, row.link, row.address,
                                                     rowTexts);
}

void point_link_at(control_card_struct& card, const found_controller_row& row) {
    if (row.kind == found_controller_row::serial) {
        card.comm_mode = comm_serial;
        card.com_port = row.address;
        return;
    }
    card.net_mode = net_fixed;
    card.comm_mode = comm_network;
    card.controller_ip = row.address;
}

void take_over(control_card_struct& card, const found_controller_row& row) {
    const controller_information& info = row.info;
    // Width and height fall back separately: a reported 0 x 64 becomes 256 x 64.
    card.width = info.width > 0 ? info.width : default_width;
    card.height = info.height > 0 ? info.height : default_height;
    card.controller_model = row.model;
    card.baud_rate = standard_baud_rate;
    if (row.kind == found_controller_row::serial) {
        card.com_port = row.address;
        card.com_port_number = port_number_of(row.address);
    } else {
        card.controller_ip = row.address;
    }
    card.colour_mode = choice_of(info.colour_mode, 0);
    card.oe_polarity = polarity_of(info.oe_polarity);
    card.data_polarity = polarity_of(info.data_polarity);
    card.scan_name = info.scan_name;
    // The row's kind is stored as the mode itself, so its 0 and 1 must stay equal to comm_serial
    // and comm_network.
    card.comm_mode = row.kind;
}

// Fields not listed here, such as controller_ip and comm_mode, keep their values in `into`. A new
// network setting has to be added here to be carried along.
void copy_network_settings(const control_card_struct& from, control_card_struct& into) {
    into.static_ip = from.static_ip;
    into.gateway = from.gateway;
    into.subnet_mask = from.subnet_mask;
    into.dhcp = from.dhcp;
    into.controller_port = from.controller_port;
    into.server_used = from.server_used;
    into.server_mode = from.server_mode;
    into.server_ip = from.server_ip;
    into.server_domain = from.server_domain;
    into.server_port = from.server_port;
    into.server_user = from.server_user;
    into.server_password = from.server_password;
    into.heartbeat = from.heartbeat;
}

QString serial_number_clip(const controller_information& info) {
    return QStringLiteral("K9-") + controller_information_record::serial_number_text(info);
}

} // namespace controller_search
