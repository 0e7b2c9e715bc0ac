#pragma once

#include "link/support/simulated_controller.h"
#include "link/transport/controller_link.h"
#include "model/records.h"
#include "platform/network_adapter_list.h"
#include "support/recording_log_sink.h"

#include <QStringList>

#include <gtest/gtest.h>

// A link pointed at a card of its own, with waits short enough for tests, a simulated
// controller, and what the link reported.
class LinkFixture : public ::testing::Test {
protected:
    LinkFixture();

    // Serial: the simulated controller on a pseudo-terminal; the card names the other end.
    void useSerial();
    // TCP to a fixed loopback address.
    void useFixedTcp();

    // The short waits of the tests (turns of a few milliseconds).
    static link_timing testTiming();

    control_card_struct card{};
    ControllerLink link;
    SimulatedController controller;
    RecordingLogSink sink;
    QStringList statuses;
    FixedNetworkAdapterList noAdapters{std::nullopt};
};

enum class link_transport { serial, tcp };

// The fixture run once over a pseudo-terminal and once over TCP.
class LinkOverEachTransport : public LinkFixture,
                              public ::testing::WithParamInterface<link_transport> {
protected:
    void SetUp() override {
        if (GetParam() == link_transport::serial)
            useSerial();
        else
            useFixedTcp();
    }
};
