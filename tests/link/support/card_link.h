#pragma once

// Points a card at a simulated controller, over a pseudo-terminal or TCP on a loopback
// address, for the widget tests of the controller dialogs.  Header-only: each widget test is
// an executable of its own.

#include "link/support/simulated_controller.h"
#include "model/records.h"

#include <QHostAddress>
#include <QString>
#include <QTest>

enum class card_transport { serial, tcp };

// The data of a test run once over each transport: a column "serial", true for the
// pseudo-terminal.
inline void add_transport_rows() {
    QTest::addColumn<bool>("serial");
    QTest::newRow("serial") << true;
    QTest::newRow("tcp") << false;
}

// False (with controller.error set) when the transport could not be set up.
inline bool point_card_at(SimulatedController& controller, control_card_struct& card,
                          card_transport transport, int host) {
    if (transport == card_transport::serial) {
        const QString port = controller.startSerial();
        if (port.isEmpty())
            return false;
        card.comm_mode = 0;
        card.com_port = port;
        return true;
    }
    const QString address = loopback_address(host);
    if (!controller.listenTcp(QHostAddress(address))) {
        controller.error = QStringLiteral("cannot listen on ") + address;
        return false;
    }
    card.comm_mode = 1;
    card.net_mode = 1;
    card.controller_ip = address;
    return true;
}
