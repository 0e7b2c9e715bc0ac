/*
 * Covers the network search from choosing the local address to storing a found controller in a
 * card. The chosen address goes into the request, and the broadcast target is derived from an
 * address too; an answer datagram is parsed into the controller information that the row texts and
 * the card updates use. Selecting a row changes just the link settings, whereas taking it over
 * also copies the controller's hardware settings.
 */
#include "link/protocol/controller_search.h"
#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

using controller_search::found_controller_row;

// A search answer laid out by hand: type 33, hardware 0x21, software 0x13, serial number
// 0A 1B .. B5, screen "Gate", 192 x 64, two colours, OE low, data positive, scan name
// "P10" at 134 with `scanTail` after it up to the end of the datagram.
QByteArray answer(int size, char scanTail = '\0') {
    // Offsets match those of the serial information record, but bytes 0 to 5 stay zero: a datagram
    // is parsed without looking for 55 AA.
    QByteArray d(size, '\0');
    d[6] = 33;
    d[8] = 0x21;
    d[9] = 0x13;
    d.replace(10, 12, QByteArray::fromHex("0A1B2C3D4E5F60718293A4B5"));
    d.replace(38, 4, "Gate");
    d[118] = 0x00;
    d[119] = char(192);
    d[120] = 0x00;
    d[121] = 64;
    d[122] = 1;
    d[123] = 0;
    d[124] = 1;
    d.replace(134, 3, "P10");
    for (int i = 137; i < size; ++i)
        d[i] = scanTail;
    return d;
}

} // namespace

TEST(ControllerSearch, RequestAndWhereItGoes) {
    // The 24 bytes are "search." with its NUL (8) and a 16-byte address field. Here 9 address
    // characters leave 7 zeros; 15 characters leave one.
    QByteArray expected = QByteArray("search.", 7) + '\0' + QByteArray("10.0.5.17", 9);
    expected.append(7, '\0');
    ASSERT_EQ(expected.size(), 24);
    EXPECT_EQ(controller_search::request(QStringLiteral("10.0.5.17")), expected);
    // The longest dotted address keeps its terminator.
    EXPECT_EQ(controller_search::request(QStringLiteral("192.168.100.200")).mid(8),
              QByteArray("192.168.100.200", 15) + '\0');

    // The last number becomes 255 whatever the adapter's mask may be, as only the address is
    // passed in. A text without four parts gives an empty target.
    const std::pair<const char*, const char*> targets[] = {
        {"10.0.5.23", "10.0.5.255"},
        {"192.168.1.1", "192.168.1.255"},
        {"127.0.0.1", "127.0.0.255"},
        {"10.0.5", ""},
        {"", ""},
    };
    for (const auto& [pc, target] : targets)
        EXPECT_EQ(controller_search::target_address(QString::fromLatin1(pc)),
                  QString::fromLatin1(target))
            << pc;
}

TEST(ControllerSearch, AnswersShorterThan198BytesAreNone) {
    EXPECT_FALSE(controller_search::parse_reply(answer(197)));

    // A scan name that runs to the end of the datagram ends there.
    const auto info = controller_search::parse_reply(answer(198, 'x'));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->scan_name, QStringLiteral("P10") + QString(61, QLatin1Char('x')));

    const found_controller_row row{found_controller_row::network, QStringLiteral("QV-R7"),
                                   QStringLiteral("网络"), QStringLiteral("127.0.0.9"), *info};
    // Colour 1 picks c1, OE 0 picks o3 and data polarity 1 picks d7: the three groups start at 0,
    // 3 and 6.
    const QStringList words = {"c0", "c1", "c2", "o3", "o4", "o5", "d6", "d7", "d8", "n9"};
    EXPECT_EQ(controller_search::row_texts(row, words),
              QStringList({"Gate", "QV-R7", "网络", "127.0.0.9", "192", "64", "c1", "o3", "d7",
                           info->scan_name, "H: V2.1     S: V1.3", "0A1B2C3D4E5F60718293A4B5"}));
    EXPECT_EQ(controller_search::serial_number_clip(*info),
              QStringLiteral("K9-0A1B2C3D4E5F60718293A4B5"));
}

TEST(ControllerSearch, TheRequestCarriesTheChosenAdaptersAddress) {
    using kind = network_adapter::kind;
    struct row {
        const char* name;
        std::optional<QList<network_adapter>> adapters;
        const char* expected;
    };
    const row rows[] = {
        {"Ethernet before wireless",
         QList<network_adapter>{{kind::wireless, "192.168.8.4", "255.255.255.0"},
                                {kind::ethernet, "10.0.5.17", "255.255.255.0"}},
         "10.0.5.17"},
        {"an Ethernet adapter without an address",
         QList<network_adapter>{{kind::ethernet, "0.0.0.0", "0.0.0.0"},
                                {kind::wireless, "192.168.8.4", "255.255.255.0"}},
         "192.168.8.4"},
        {"only an unaddressed adapter",
         QList<network_adapter>{{kind::ethernet, "0.0.0.0", "0.0.0.0"}}, "127.0.0.1"},
        {"no adapter", QList<network_adapter>{}, "127.0.0.1"},
        {"the system cannot tell", std::nullopt, "127.0.0.1"},
    };
    for (const row& r : rows)
        EXPECT_EQ(controller_search::local_address(r.adapters), QString::fromLatin1(r.expected))
            << r.name;
}

TEST(ControllerSearch, SelectingAndTakingOverAController) {
    controller_information info = *controller_search::parse_reply(answer(199));
    // Starts with a USB link, a direct network mode and another address, so that each link setting
    // that must change differs beforehand, and those that must stay can be recognised.
    control_card_struct card{};
    card.screen_name = QStringLiteral("Lobby");
    card.controller_model = QStringLiteral("MN-4K8");
    card.comm_mode = comm_usb;
    card.net_mode = net_direct;
    card.controller_ip = QStringLiteral("10.1.1.1");
    card.com_port = QStringLiteral("/dev/ttyS0");

    const found_controller_row network{found_controller_row::network,
                                       QStringLiteral("QV-R7"),
                                       {},
                                       QStringLiteral("127.0.0.9"),
                                       info};
    control_card_struct pointed = card;
    controller_search::point_link_at(pointed, network);
    EXPECT_EQ(pointed.comm_mode, comm_network);
    EXPECT_EQ(pointed.net_mode, net_fixed);
    EXPECT_EQ(pointed.controller_ip, QStringLiteral("127.0.0.9"));
    // The port of the unused link survives, so switching the card back to serial finds its old
    // setting.
    EXPECT_EQ(pointed.com_port, card.com_port);

    control_card_struct taken = card;
    controller_search::take_over(taken, network);
    EXPECT_EQ(taken.controller_model, QStringLiteral("QV-R7"));
    EXPECT_EQ(taken.width, 192);
    EXPECT_EQ(taken.height, 64);
    EXPECT_EQ(taken.colour_mode, 1);
    EXPECT_EQ(taken.oe_polarity, 0);
    EXPECT_EQ(taken.data_polarity, 1);
    EXPECT_EQ(taken.scan_name, QStringLiteral("P10"));
    EXPECT_EQ(taken.baud_rate, QStringLiteral("57600"));
    EXPECT_EQ(taken.comm_mode, comm_network);
    EXPECT_EQ(taken.controller_ip, QStringLiteral("127.0.0.9"));
    // The card keeps its own screen name; the controller's "Gate" is not copied.
    EXPECT_EQ(taken.screen_name, QStringLiteral("Lobby"));

    // A serial controller reporting no size and values out of range.
    info.width = 0;
    info.height = 0;
    info.colour_mode = 7;
    info.oe_polarity = 9;
    info.data_polarity = 200;
    const found_controller_row serial{found_controller_row::serial,
                                      QStringLiteral("UNKNOW"),
                                      {},
                                      QStringLiteral("/dev/ttyUSB3"),
                                      info};
    // Restarts from the original card; otherwise the address from the network takeover would still
    // be there and the last check below would fail.
    taken = card;
    controller_search::take_over(taken, serial);
    // A zero size becomes 256 x 32, colour 7 becomes 0, and both polarities become 2, so the card
    // never receives the raw out-of-range values.
    EXPECT_EQ(taken.width, 256);
    EXPECT_EQ(taken.height, 32);
    EXPECT_EQ(taken.colour_mode, 0);
    EXPECT_EQ(taken.oe_polarity, 2);
    EXPECT_EQ(taken.data_polarity, 2);
    EXPECT_EQ(taken.comm_mode, comm_serial);
    EXPECT_EQ(taken.com_port, QStringLiteral("/dev/ttyUSB3"));
    // The number comes from the digits at the end of the device name, ttyUSB3 giving 3.
    EXPECT_EQ(taken.com_port_number, 3);
    EXPECT_EQ(taken.controller_ip, card.controller_ip);
}
