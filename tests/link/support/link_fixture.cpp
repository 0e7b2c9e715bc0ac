/*
 * Joins the link to the fixture's card, status list, short waits and adapter list; a test then
 * picks serial or TCP, which starts the simulated controller's end and points the card at it.
 */
#include "link/support/link_fixture.h"

#include "link/support/short_link_timing.h"

LinkFixture::LinkFixture() {
    link.setCardSource([this] { return &card; });
    link.setStatusSink([this](const QString& text) { statuses.append(text); });
    link.setTiming(testTiming());
    link.setAdapters(&noAdapters);
}

link_timing LinkFixture::testTiming() {
    return short_link_timing();
}

void LinkFixture::useSerial() {
    const QString port = controller.startSerial();
    // A failed assertion leaves only this method, before the card is changed.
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
