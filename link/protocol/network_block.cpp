/*
 * Turns a network configuration into the controller's fixed-size payload and back, and checks the
 * texts a user types for its fields. encode refuses nothing itself, so is_sendable has to pass
 * first or texts that are too long get cut on the way. frame wraps what encode returns into a
 * command for sending. decode tests the length and the checksum before it reads a single field.
 */
#include "link/protocol/network_block.h"

#include "link/protocol/controller_frame.h"
#include "link/protocol/payload_fields.h"
#include "platform/byte_fields.h"
#include "platform/byte_reader.h"

#include <QStringList>

#include <algorithm>

#include <arpa/inet.h>

namespace network_block {

namespace {

// Byte positions in the payload. encode and decode share them, so a change here moves the field in
// both directions.
constexpr int check_offset = 0;
constexpr int tag_offset = 10;
constexpr char tag = 'N';
constexpr int dhcp_offset = 16;
constexpr int server_mode_offset = 17;
constexpr int static_ip_offset = 32;
constexpr int mask_offset = 48;
constexpr int gateway_offset = 64;
constexpr int mac_flag_offset = 80;
constexpr uint8_t mac_flag = 0x55;
constexpr int mac_check_offset = 81;
constexpr int mac_offset = 82;
constexpr int controller_port_offset = 112;
constexpr int domain_offset = 128;
constexpr int server_ip_offset = 192;
constexpr int server_port_offset = 208;

bool is_port(int port) {
    return port >= 0 && port <= max_port;
}

bool is_hex_digit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Strictly less, because the sixteenth byte of the field is kept for the terminating 0.
bool fits_address(const QString& text) {
    return payload_fields::ansi_size(text) < address_size;
}

} // namespace

bool is_valid_ipv4_text(const QString& text) {
    if (text.size() < 7 || text.size() > 15)
        return false;
    for (const QChar c : text) {
        // inet_addr also takes hexadecimal parts such as 0x0A; letting only digits and dots
        // through keeps them out.
        if (c != QLatin1Char('.') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    // inet_addr accepts addresses of fewer parts, such as 10.1, so the three dots are demanded
    // here.
    if (text.startsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('.')) ||
        text.contains(QStringLiteral("..")) || text.count(QLatin1Char('.')) != 3)
        return false;
    // The same parser as the controller's own tools: octal parts and the broadcast value
    // 255.255.255.255 (its failure value) are refused alike.
    return ::inet_addr(text.toLatin1().constData()) != INADDR_NONE;
}

std::optional<mac_address> parse_mac_text(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('-'));
    // split keeps empty parts, so a doubled or trailing "-" adds to the count or leaves an empty
    // part for the loop to refuse.
    if (parts.size() != 6)
        return std::nullopt;
    mac_address mac{};
    for (int i = 0; i < 6; ++i) {
        // all_of is true for an empty part, hence the separate test. The digit test also refuses
        // signs, blanks and a 0x prefix before toUInt sees them.
        if (parts[i].isEmpty() || !std::all_of(parts[i].begin(), parts[i].end(), is_hex_digit))
            return std::nullopt;
        bool ok = false;
        const uint value = parts[i].toUInt(&ok, 16);
        // The value is limited, not the number of digits: A gives 10, while 100 is 256 and is
        // refused.
        if (!ok || value > 0xFF)
            return std::nullopt;
        mac[size_t(i)] = uint8_t(value);
    }
    return mac;
}

std::optional<int> port_from_text(const QString& text, int fallback) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // An empty edit, letters and a negative number all end in the fallback. 70000 passes this test
    // and gives nothing below, so the caller can tell the two cases apart.
    if (!ok || value < 0)
        return fallback;
    if (value > max_port)
        return std::nullopt;
    return int(value);
}

// Text sizes are counted in ANSI bytes, not characters, because put_ansi_text cuts by bytes.
// Address texts are tested for length only, not for being IPv4.
bool is_sendable(const network_configuration& c) {
    return is_port(c.controller_port) && is_port(c.server_port) && fits_address(c.static_ip) &&
           fits_address(c.subnet_mask) && fits_address(c.gateway) && fits_address(c.server_ip) &&
           payload_fields::ansi_size(c.server_domain) <= max_domain_bytes && c.server_mode >= 0 &&
           c.server_mode <= 2;
}

QByteArray encode(const network_configuration& c) {
    QByteArray bytes(size, '\0');
    byte_fields::put8(bytes, tag_offset, uint8_t(tag));
    byte_fields::put8(bytes, dhcp_offset, c.dhcp ? 1 : 0);
    byte_fields::put8(bytes, server_mode_offset, uint32_t(c.server_mode));
    payload_fields::put_ansi_text(bytes, static_ip_offset, address_size, c.static_ip);
    payload_fields::put_ansi_text(bytes, mask_offset, address_size, c.subnet_mask);
    payload_fields::put_ansi_text(bytes, gateway_offset, address_size, c.gateway);
    // Without a MAC address, bytes 80..87 keep the zeros of the fresh array.
    if (c.mac) {
        byte_fields::put8(bytes, mac_flag_offset, mac_flag);
        uint8_t check = 0;
        for (size_t i = 0; i < c.mac->size(); ++i) {
            byte_fields::put8(bytes, mac_offset + int(i), (*c.mac)[i]);
            // For 00-1A-2B-3C-4D-5E the running value is 00, 1A, 31, 0D, 40 and finally 1E.
            check ^= (*c.mac)[i];
        }
        byte_fields::put8(bytes, mac_check_offset, check);
    }
    byte_fields::put16(bytes, controller_port_offset, uint32_t(c.controller_port) & 0xFFFF);
    payload_fields::put_ansi_text(bytes, domain_offset, domain_size, c.server_domain);
    payload_fields::put_ansi_text(bytes, server_ip_offset, address_size, c.server_ip);
    byte_fields::put16(bytes, server_port_offset, uint32_t(c.server_port) & 0xFFFF);
    // Has to come last: the byte covers everything written above, and a later change to the
    // payload would make decode refuse it.
    byte_fields::store_check_byte(bytes, check_offset);
    return bytes;
}

std::optional<network_configuration> decode(const QByteArray& payload) {
    // The exact length also keeps the fixed offsets read below inside the payload.
    if (payload.size() != size || byte_fields::xor_of(payload) != 0)
        return std::nullopt;
    const ByteReader reader(payload);
    network_configuration c;
    c.dhcp = reader.u8(dhcp_offset) != 0;
    // Taken as it comes: a byte above 2 survives decoding, and is_sendable then answers false for
    // the result.
    c.server_mode = reader.u8(server_mode_offset);
    c.static_ip = payload_fields::ansi_text(payload, static_ip_offset, address_size);
    c.subnet_mask = payload_fields::ansi_text(payload, mask_offset, address_size);
    c.gateway = payload_fields::ansi_text(payload, gateway_offset, address_size);
    // With a different flag value mac stays empty, which encode writes back as no address.
    if (reader.u8(mac_flag_offset) == mac_flag) {
        mac_address mac{};
        for (size_t i = 0; i < mac.size(); ++i)
            mac[i] = reader.u8(mac_offset + qint64(i));
        c.mac = mac;
    }
    c.controller_port = reader.u16(controller_port_offset);
    c.server_domain = payload_fields::ansi_text(payload, domain_offset, domain_size);
    c.server_ip = payload_fields::ansi_text(payload, server_ip_offset, address_size);
    c.server_port = reader.u16(server_port_offset);
    return c;
}

QByteArray frame(const network_configuration& configuration) {
    return controller_frame::build(controller_command::configure, controller_command::configure_sub,
                                   controller_command::param_network, encode(configuration));
}

} // namespace network_block
