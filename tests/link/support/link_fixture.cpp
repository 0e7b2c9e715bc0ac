#include "link/support/link_fixture.h"

LinkFixture::LinkFixture() {
    link.setCardSource([this] { return &card; });
    link.setStatusSink([this](const QString& text) { statuses.append(text); });
    link.setTiming(testTiming());
    link.setAdapters(&noAdapters);
}

link_timing LinkFixture::testTiming() {
    link_timing t;
    t.ack_turn_ms = 5;
    t.ack_turns = 20;
    t.tcp_settle_ms = 0;
    t.connect_timeout_ms = 1000;
    t.start_pause_ms = 1;
    t.end_pause_ms = 1;
    t.query_settle_ms = 3;
    t.char_wait_ms = 1;
    t.query_turn_ms = 3;
    return t;
}

void LinkFixture::useSerial() {
    const QString port = controller.startSerial();
    ASSERT_FALSE(port.isEmpty()) << controller.error.toStdString();
    card.comm_mode = 0;
    card.com_port = port;
}

void LinkFixture::useFixedTcp() {
    const QString address = loopback_address(20);
    ASSERT_TRUE(controller.listenTcp(QHostAddress(address)));
    card.comm_mode = 1;
    card.net_mode = 1;
    card.controller_ip = address;
}
