/*
 * Exercises a UDP controller search inside one process, with the PC, the simulated controller and
 * the broadcast address all on loopback. SetUp puts the controller's two listeners up before the
 * searcher's own socket, and the reply handler appends to a list that the tests read once
 * waitForReplies has seen enough entries. The last test turns to the reply port itself, which one
 * searcher holds until it stops.
 */
#include "link/support/short_link_timing.h"
#include "link/support/simulated_controller.h"
#include "link/transport/network_search.h"
#include "platform/event_wait.h"

#include <QDeadlineTimer>
#include <QHostAddress>

#include <gtest/gtest.h>

namespace {

struct reply {
    QByteArray datagram;
    QString from;
};

// The PC at .17 of a loopback /24 of this process, a controller at .20 listening for searches
// at .255.
class NetworkSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(controller.listenUdp(QHostAddress(loopback_address(20))));
        ASSERT_TRUE(controller.listenSearch(QHostAddress(loopback_address(255))));
        // The handler is in place before listen opens the socket, so no reply can arrive without
        // one.
        search.setReplyHandler([this](const QByteArray& d, const QString& from) {
            replies.append({d, from});
        });
        ASSERT_TRUE(search.listen(QHostAddress(pc))) << search.errorString().toStdString();
    }

    bool waitForReplies(int count) {
        // Waits three seconds at most, yet returns as soon as the count is reached. The result is
        // taken from the list and not from the deadline, so a reply that lands during the last
        // pause still counts.
        const QDeadlineTimer deadline(3000);
        while (replies.size() < count && !deadline.hasExpired())
            event_wait::pause(short_link_timing().clock, 5);
        return replies.size() >= count;
    }

    const QString pc = loopback_address(17);
    SimulatedController controller;
    NetworkSearch search;
    QList<reply> replies;
};

TEST_F(NetworkSearchTest, ControllerAnswersAtTheAddressTheRequestCarries) {
    ASSERT_TRUE(search.sendRequest(pc));
    ASSERT_TRUE(waitForReplies(1));
    ASSERT_EQ(controller.search_requests.size(), 1);
    EXPECT_EQ(controller.search_requests[0], controller_search::request(pc));
    EXPECT_EQ(replies[0].from, loopback_address(20));
    const auto info = controller_search::parse_reply(replies[0].datagram);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type_code, 33);
    EXPECT_EQ(info->screen_name, controller.identity.screen_name);
}

TEST_F(NetworkSearchTest, EveryDatagramReachesTheHandler) {
    // One too short to be an answer, then one just long enough: the window decides.
    controller.search_answers = {QByteArray(197, '\x01'), QByteArray(198, '\x02')};
    ASSERT_TRUE(search.sendRequest(pc));
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(replies[0].datagram.size(), 197);
    EXPECT_EQ(replies[1].datagram.size(), 198);
}

TEST_F(NetworkSearchTest, ReplyPortTakenAndNoNetwork) {
    // The fixture's searcher already listens at this address, so the second one fails and keeps an
    // error text. Once the first stops, the same call on the same object succeeds: a failed listen
    // does not spoil a later one.
    NetworkSearch second;
    EXPECT_FALSE(second.listen(QHostAddress(pc)));
    EXPECT_FALSE(second.errorString().isEmpty());
    EXPECT_FALSE(second.sendRequest(QStringLiteral("no address")));
    search.stop();
    EXPECT_FALSE(search.isListening());
    EXPECT_TRUE(second.listen(QHostAddress(pc)));
}

} // namespace
