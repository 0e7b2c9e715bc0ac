/*
 * Pins the 288-byte network settings payload, its frame and the text checks that come before it.
 * Texts are parsed into a configuration, is_sendable refuses values that do not fit their fields,
 * and encode places the rest at fixed offsets. Byte 0 makes the payload XOR to zero, and decode
 * must restore an equal configuration.
 */
#include "link/protocol/network_block.h"
#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

// Its six MAC bytes XOR to 1E, the value expected at offset 81, after the 55 flag at 80.
network_configuration sample() {
    network_configuration c;
    c.dhcp = false;
    c.server_mode = 2;
    c.static_ip = QStringLiteral("192.168.1.229");
    c.subnet_mask = QStringLiteral("255.255.255.0");
    c.gateway = QStringLiteral("192.168.1.1");
    c.mac = mac_address{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    c.controller_port = 50612;
    c.server_domain = QStringLiteral("led.example.cn");
    c.server_ip = QStringLiteral("10.0.0.1");
    c.server_port = 50615;
    return c;
}

void put(QByteArray& bytes, int offset, const QByteArray& field) {
    // Replaces as many bytes as it inserts, so later offsets do not move; a literal arrives
    // without its NUL, and the zeros already there end the text.
    bytes.replace(offset, field.size(), field);
}

} // namespace

TEST(NetworkBlock, FrameAsWorkedOutFromTheLayout) {
    QByteArray payload(288, '\0');
    // XOR of bytes 1..287: 'N' 4E ^ mode 02 = 4C; the addresses 23, 2C, 2B → 68; the MAC
    // flag 55 (the six bytes and their XOR cancel) → 3D; port C5 B4 → 4C; the domain 08 → 44;
    // the server address 1E → 5A; its port C5 B7 → 28.
    payload[0] = char(0x28);
    payload[10] = 'N';
    payload[17] = 2;
    put(payload, 32, "192.168.1.229");
    put(payload, 48, "255.255.255.0");
    put(payload, 64, "192.168.1.1");
    put(payload, 80, byte_list({0x55, 0x1E, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
    put(payload, 112, byte_list({0xC5, 0xB4}));
    put(payload, 128, "led.example.cn");
    put(payload, 192, "10.0.0.1");
    put(payload, 208, byte_list({0xC5, 0xB7}));

    const QByteArray frame = network_block::frame(sample());
    EXPECT_EQ(frame.left(8), byte_list({0x55, 0xAA, 0x90, 0x09, 0x10, 0x00, 0x01, 0x20}));
    EXPECT_EQ(frame.mid(8, 288), payload);
    EXPECT_EQ(frame.size(), 297);
    // Byte 0 equals the XOR of all the others, so the frame's own check over the whole payload is
    // 0 for any configuration.
    EXPECT_EQ(frame.back(), '\0');
    EXPECT_EQ(network_block::decode(payload), sample());
}

TEST(NetworkBlock, WithoutMacAndServerTheirBytesStayZero) {
    network_configuration c = sample();
    c.mac.reset();
    c.server_mode = 0;
    c.dhcp = true;
    const QByteArray payload = network_block::encode(c);
    // The flag at 80 stays zero too, which lets decode tell a missing MAC from one made of zeros.
    EXPECT_EQ(payload.mid(80, 8), QByteArray(8, '\0'));
    EXPECT_EQ(payload[16], '\1');
    EXPECT_EQ(payload[17], '\0');
    // The texts go out whatever the check boxes say.
    EXPECT_EQ(payload.mid(32, 13), QByteArray("192.168.1.229"));
    EXPECT_EQ(payload.mid(128, 14), QByteArray("led.example.cn"));
    EXPECT_EQ(network_block::decode(payload), c);
}

TEST(NetworkBlock, AddressTexts) {
    struct address_case {
        const char* text;
        bool valid;
    };
    const address_case cases[] = {
        {"10.0.0.1", true},
        {"192.168.001.229", true},
        {"10.0.0", false},
        {".10.0.0.1", false},
        {"10.0.0.1.", false},
        {"10.0..1", false},
        {"255.255.255.255", false},
        {"256.1.1.1", false},
        {"1.2.3.4.5", false},
        {"10.0.0.1 ", false},
        {"a.b.c.d.e", false},
        {"1.2.3.04444", false},
        {"", false},
    };
    for (const address_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(network_block::is_valid_ipv4_text(QString::fromLatin1(c.text)), c.valid);
    }
}

TEST(NetworkBlock, MacTexts) {
    EXPECT_EQ(network_block::parse_mac_text("00-1a-2B-3c-4D-ff"),
              (mac_address{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xFF}));
    // Several of these have six groups: one is empty, and "0x0" and " 0" are forms a lenient
    // hexadecimal conversion would take. Each group must be exactly two hexadecimal digits.
    for (const char* refused :
         {"00:1A:2B:3C:4D:5E", "00-1A-2B-3C-4D", "00-1A-2B-3C-4D-5E-6F", "00-1A2-2B-3C-4D-5E",
          "00--2B-3C-4D-5E", "0x0-1A-2B-3C-4D-5E", " 0-1A-2B-3C-4D-5E", "00-1A-2B-3C-4D-5G", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(network_block::parse_mac_text(QString::fromLatin1(refused)));
    }
}

TEST(NetworkBlock, PortsAndDomainsThatDoNotFitAreRefused) {
    EXPECT_EQ(network_block::port_from_text("", 50612), 50612);
    EXPECT_EQ(network_block::port_from_text("abc", 50615), 50615);
    EXPECT_EQ(network_block::port_from_text("65535", 1), 65535);
    // Zero is a parsed value and differs from the empty result below; the fallback serves only
    // blank or non-numeric text.
    EXPECT_EQ(network_block::port_from_text("0", 1), 0);
    // Sent as its low 16 bits it would reach another port: refused.
    EXPECT_FALSE(network_block::port_from_text("99999", 1));

    network_configuration c = sample();
    c.controller_port = 65536;
    EXPECT_FALSE(network_block::is_sendable(c));
    c = sample();
    // The domain field spans offsets 128 to 191, 64 bytes, of which one is kept for the NUL. The
    // limit is therefore 63 encoded bytes, not characters.
    c.server_domain = QString(63, QLatin1Char('d'));
    EXPECT_TRUE(network_block::is_sendable(c));
    c.server_domain = QString(64, QLatin1Char('d'));
    EXPECT_FALSE(network_block::is_sendable(c));
    // 32 Chinese characters are 64 bytes in the ANSI code page.
    c.server_domain = QString(32, QChar(0x4E00));
    EXPECT_FALSE(network_block::is_sendable(c));
}
