#include "platform/event_wait.h"
#include "platform/pending_input.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A connection on loopback whose receiving end keeps at most 1024 bytes, as the links do.
class PendingInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost)));
        receiver.setReadBufferSize(1024);
        receiver.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        ASSERT_TRUE(wait([this] { return server.hasPendingConnections(); }));
        sender.reset(server.nextPendingConnection());
        ASSERT_TRUE(sender);
        ASSERT_TRUE(wait([this] { return receiver.state() == QAbstractSocket::ConnectedState; }));
    }

    // Nothing wakes the wait when the other end takes bytes in: look every few milliseconds.
    static bool wait(const std::function<bool()>& done, int ms = 2000) {
        for (int waited = 0; waited < ms; waited += 2) {
            if (event_wait::until({}, 2, nullptr, done))
                return true;
        }
        return done();
    }

    // Sends `size` bytes and waits until they have all left the sender and the receiver's
    // buffer is full: the rest waits in the system.
    void sendAndLetArrive(int size) {
        sender->write(QByteArray(size, '\x07'));
        ASSERT_TRUE(wait(
            [this] { return sender->bytesToWrite() == 0 && receiver.bytesAvailable() == 1024; }));
        event_wait::pause({}, 20);
    }

    QTcpServer server;
    QTcpSocket receiver;
    std::unique_ptr<QTcpSocket> sender;
};

TEST_F(PendingInput, WhatWaitsBeyondTheBufferIsDroppedWithIt) {
    sendAndLetArrive(48 * 1024);
    EXPECT_EQ(pending_input::discard(receiver, 1 << 30), 48 * 1024);
    event_wait::pause({}, 20);
    EXPECT_EQ(receiver.bytesAvailable(), 0);
    // What comes afterwards is read as ever, though the buffer had been full.
    sender->write("next");
    ASSERT_TRUE(wait([this] { return receiver.bytesAvailable() >= 4; }));
    event_wait::pause({}, 20);
    EXPECT_EQ(receiver.readAll(), QByteArray("next"));
}

TEST_F(PendingInput, AFloodIsDroppedOnlyUpToTheLimitAtATime) {
    sendAndLetArrive(48 * 1024);
    const qint64 first = pending_input::discard(receiver, 4096);
    EXPECT_GE(first, 4096);
    EXPECT_LT(first, 48 * 1024);
    EXPECT_EQ(first + pending_input::discard(receiver, 1 << 30), 48 * 1024);
}

TEST_F(PendingInput, AClosedSocketHasNothingToDrop) {
    receiver.abort();
    EXPECT_EQ(pending_input::discard(receiver, 1 << 30), 0);
}

} // namespace
