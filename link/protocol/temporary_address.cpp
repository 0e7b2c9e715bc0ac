/*
 * Works out the addresses for reaching a controller from the PC's own network and builds the
 * set_if record that carries them. choose_adapter picks the address and mask texts of one adapter,
 * and parse_pc_network turns such texts into numbers. From these come the broadcast address and a
 * neighbouring address for the controller. set_if_record takes texts again, the form dotted
 * produces.
 */
#include "link/protocol/temporary_address.h"

#include <QAbstractSocket>

namespace temporary_address {

namespace {

constexpr int name_offset = 0;
constexpr int controller_offset = 8;
constexpr int mask_offset = 24;
constexpr int gateway_offset = 40;
constexpr int text_field_size = 16;
constexpr int gateway_field_size = 12;

std::optional<quint32> parse_ipv4(const QString& text) {
    QHostAddress address;
    // An IPv6 address is valid for setAddress, so the protocol is tested as well.
    if (!address.setAddress(text.trimmed()) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    return address.toIPv4Address();
}

// Writes `text` into a field of `size` bytes, always leaving room for the terminating 0.
void put_text(QByteArray& record, int offset, int size, const QByteArray& text) {
    const qsizetype n = qMin<qsizetype>(text.size(), size - 1);
    for (qsizetype i = 0; i < n; ++i)
        record[offset + i] = text[i];
}

} // namespace

std::optional<pc_network> parse_pc_network(const QString& address, const QString& mask) {
    const auto a = parse_ipv4(address);
    const auto m = parse_ipv4(mask);
    if (!a || !m)
        return std::nullopt;
    return pc_network{*a, *m};
}

quint32 broadcast_address(const pc_network& network) {
    return (network.address & network.mask) | ~network.mask;
}

quint32 controller_address(quint32 pcAddress) {
    const quint32 last = pcAddress & 0xFF;
    // Last bytes 0, 1 and 2 go up to 1, 2 and 3; higher ones go down, so 3 gives 2 and 255 gives
    // 254. The result is never the PC's own address, nor does it end in 0 or 255.
    const quint32 next = last <= 2 ? last + 1 : last - 1;
    return (pcAddress & ~quint32(0xFF)) | next;
}

QString dotted(quint32 address) {
    return QHostAddress(address).toString();
}

QByteArray set_if_record(const QString& controllerAddress, const QString& mask) {
    QByteArray record(record_size, '\0');
    // Size 7 holds the six letters and their 0.
    put_text(record, name_offset, 7, QByteArrayLiteral("set_if"));
    put_text(record, controller_offset, text_field_size, controllerAddress.toLatin1());
    put_text(record, mask_offset, text_field_size, mask.toLatin1());
    // The text has 11 characters and just fits the 12-byte field with its 0.
    put_text(record, gateway_offset, gateway_field_size, QByteArrayLiteral("192.168.1.1"));
    return record;
}

} // namespace temporary_address

namespace temporary_address {

std::pair<QString, QString> choose_adapter(const QList<network_adapter>& adapters) {
    std::pair<QString, QString> chosen;
    bool ethernetFound = false;
    for (const network_adapter& adapter : adapters) {
        if (adapter.type == network_adapter::kind::ethernet) {
            chosen = {adapter.address, adapter.mask};
            if (adapter.address != QLatin1String("0.0.0.0"))
                ethernetFound = true;
        } else if (adapter.type == network_adapter::kind::wireless && !ethernetFound) {
            chosen = {adapter.address, adapter.mask};
        }
    }
    // Both texts are empty when the list has no Ethernet or wireless adapter.
    return chosen;
}

} // namespace temporary_address
