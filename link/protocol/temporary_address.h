#pragma once

// A controller without a fixed address is given a temporary one next to the PC's own by a
// 56-byte "set_if" datagram broadcast to UDP port 50610:
//   0..6 "set_if\0", 8..23 temporary address, 24..39 the PC's subnet mask,
//   40..51 "192.168.1.1\0"; texts are dotted IPv4 and 0-terminated, every other byte 0.

#include "platform/network_adapter_list.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <optional>
#include <utility>

namespace temporary_address {

constexpr quint16 controller_udp_port = 50610;
constexpr int record_size = 56;

// The PC's address and mask when both are valid IPv4 texts.
struct pc_network {
    quint32 address = 0;
    quint32 mask = 0;
};
std::optional<pc_network> parse_pc_network(const QString& address, const QString& mask);

// (address AND mask) OR (NOT mask)
quint32 broadcast_address(const pc_network& network);
// The PC's address with its last octet raised by 1 when it is 0, 1 or 2, else lowered by 1.
quint32 controller_address(quint32 pcAddress);

QString dotted(quint32 address);

QByteArray set_if_record(const QString& controllerAddress, const QString& mask);

} // namespace temporary_address

namespace temporary_address {

// Walks the adapters in order: an Ethernet adapter always replaces the choice, a wireless
// one only until an Ethernet adapter with an address other than 0.0.0.0 has been seen;
// other kinds are skipped.  Returns the chosen (address, mask) texts, empty when none.
std::pair<QString, QString> choose_adapter(const QList<network_adapter>& adapters);

} // namespace temporary_address
