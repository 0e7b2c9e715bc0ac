/*
 * Checks the address arithmetic for reaching a controller directly from a PC, with addresses,
 * masks and records given as literal texts. Dotted texts go through parse_pc_network, which gives
 * an optional address and mask; the controller and broadcast tests compute from that result and
 * compare it as dotted text again. The record and adapter tests stand alone and need no parsing.
 */
#include "link/protocol/temporary_address.h"

#include <gtest/gtest.h>

namespace {

using temporary_address::controller_address;
using temporary_address::dotted;
using temporary_address::parse_pc_network;

// The optional is dereferenced unchecked, so the text must be a valid IPv4 address. The mask is
// only there to satisfy the parser.
quint32 ip(const char* text) {
    return parse_pc_network(text, "0.0.0.0")->address;
}

TEST(TemporaryAddress, SetIfRecordLayout) {
    // After the command's 8 bytes come three 16-byte text fields at 8, 24 and 40, which end the
    // record at 56.
    QByteArray expected(56, '\0');
    expected.replace(0, 6, "set_if");
    expected.replace(8, 12, "192.168.0.99");
    expected.replace(24, 13, "255.255.255.0");
    // This address is not passed in: the builder puts it in whatever the PC's network is.
    expected.replace(40, 11, "192.168.1.1");
    const QByteArray record = temporary_address::set_if_record("192.168.0.99", "255.255.255.0");
    EXPECT_EQ(record, expected);
    EXPECT_EQ(record.size(), 56);
    // Full-width texts keep their terminating 0.
    const QByteArray wide = temporary_address::set_if_record("255.255.255.255", "255.255.255.255");
    // Fifteen characters from 8 end at 22 and from 24 end at 38, so 23 and 39 hold the zeros.
    EXPECT_EQ(wide[23], '\0');
    EXPECT_EQ(wide[39], '\0');
}

TEST(TemporaryAddress, ControllerSitsNextToThePc) {
    // A last number of 3 or more gives the one below, 2 or less the one above, so neither 0 nor
    // 255 comes out.
    const char* cases[][2] = {{"10.0.0.100", "10.0.0.99"},
                              {"10.0.0.2", "10.0.0.3"},
                              {"192.168.1.1", "192.168.1.2"},
                              {"192.168.1.0", "192.168.1.1"},
                              {"192.168.1.254", "192.168.1.253"},
                              {"192.168.1.255", "192.168.1.254"},
                              {"10.0.0.3", "10.0.0.2"}};
    for (const auto& c : cases)
        EXPECT_EQ(dotted(controller_address(ip(c[0]))), QString::fromLatin1(c[1])) << c[0];
}

TEST(TemporaryAddress, BroadcastAndInvalidTexts) {
    EXPECT_EQ(dotted(temporary_address::broadcast_address(
                  *parse_pc_network("192.168.1.20", "255.255.255.0"))),
              "192.168.1.255");
    EXPECT_EQ(
        dotted(temporary_address::broadcast_address(*parse_pc_network("10.1.2.3", "255.0.0.0"))),
        "10.255.255.255");
    // An empty text, a number above 255 and an IPv6 mask each give no value.
    EXPECT_FALSE(parse_pc_network("", "255.255.255.0"));
    EXPECT_FALSE(parse_pc_network("10.0.0.300", "255.255.255.0"));
    EXPECT_FALSE(parse_pc_network("10.0.0.3", "::1"));
}

TEST(TemporaryAddress, EthernetWinsOverWireless) {
    using kind = network_adapter::kind;
    const network_adapter wifi{kind::wireless, "10.9.9.9", "255.0.0.0"};
    const network_adapter eth{kind::ethernet, "192.168.5.7", "255.255.255.0"};
    const network_adapter unplugged{kind::ethernet, "0.0.0.0", "0.0.0.0"};
    const network_adapter other{kind::other, "172.16.0.1", "255.255.0.0"};
    const std::pair<QString, QString> ethChoice{"192.168.5.7", "255.255.255.0"};
    const std::pair<QString, QString> wifiChoice{"10.9.9.9", "255.0.0.0"};

    EXPECT_EQ(temporary_address::choose_adapter({eth, wifi}), ethChoice);
    EXPECT_EQ(temporary_address::choose_adapter({wifi, eth}), ethChoice);
    // An Ethernet adapter without an address does not keep a later wireless one out.
    EXPECT_EQ(temporary_address::choose_adapter({unplugged, wifi}), wifiChoice);
    // ...but any Ethernet adapter replaces what came before it.
    EXPECT_EQ(temporary_address::choose_adapter({wifi, unplugged}),
              std::make_pair(QString("0.0.0.0"), QString("0.0.0.0")));
    EXPECT_EQ(temporary_address::choose_adapter({other}), std::make_pair(QString(), QString()));
}

} // namespace
