#pragma once

// The controller's own network configuration: the 288-byte payload of command 0x90 0x09,
// parameter 0x1000.  Every byte not listed is 0; texts are ANSI and NUL-terminated; numbers
// big-endian:
//   0       XOR of bytes 1..287 (so the XOR of the whole payload, and the check byte, are 0)
//   10      'N'
//   16      1 DHCP, 0 fixed address
//   17      server mode: 0 off, 1 by address, 2 by domain name
//   32      controller address (16)   48 subnet mask (16)   64 gateway (16)
//   80      0x55 when a MAC address is given   81 XOR of its six bytes   82..87 the bytes
//   112     controller TCP port
//   128     server domain name (64)   192 server address (16; byte 207 always 0)
//   208     server TCP port
// The texts and ports go out whatever the DHCP and server-mode bytes say.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

using mac_address = std::array<uint8_t, 6>;

struct network_configuration {
    bool dhcp = false;
    int server_mode = 0; // 0 off, 1 by address, 2 by domain name
    QString static_ip;
    QString subnet_mask;
    QString gateway;
    std::optional<mac_address> mac;
    int controller_port = 50612;
    QString server_domain;
    QString server_ip;
    int server_port = 50615;

    bool operator==(const network_configuration&) const = default;
};

namespace network_block {

constexpr int size = 288;
constexpr int default_controller_port = 50612;
constexpr int default_server_port = 50615;
constexpr int max_port = 65535;
constexpr int address_size = 16;
constexpr int domain_size = 64;
// The domain field keeps its terminating 0.
constexpr int max_domain_bytes = domain_size - 1;

// Dotted IPv4 text as the controller takes it: 7 to 15 characters, only digits and dots,
// exactly three dots, none first, last or doubled, and a value the platform's address
// parser takes other than 255.255.255.255.
bool is_valid_ipv4_text(const QString& text);
// Six hexadecimal parts of 0..FF separated by "-" (00-1A-2B-3C-4D-5E).
std::optional<mac_address> parse_mac_text(const QString& text);
// A port typed into an edit: `fallback` when the text is no number, nothing when the number
// is above 65535.
std::optional<int> port_from_text(const QString& text, int fallback);

// True when the payload can hold the configuration unchanged: ports of 0..65535, a domain
// name of at most 63 bytes and address texts of at most 15.
bool is_sendable(const network_configuration& configuration);

QByteArray encode(const network_configuration& configuration);
// The configuration of a 288-byte payload whose check holds.
std::optional<network_configuration> decode(const QByteArray& payload);

// 55 AA 90 09 10 00 01 20, the payload, its XOR (0): 297 bytes.
QByteArray frame(const network_configuration& configuration);

} // namespace network_block
