/*
 * Runs the controller link against a simulated controller, over a pseudo-terminal and over
 * loopback TCP and UDP, and compares what the caller gets back, what reached the far end and what
 * the user was told. An exchange lasts from openLink to closeLink and may carry several frames;
 * send_single_frame wraps one frame in an exchange of its own. The fixture shares the link, the
 * `card` settings, the controller and the recorded messages, so settings must be in place before
 * the link is opened. Waits inside the link keep the event loop running, and the simulated
 * controller answers from that same loop.
 */
#include "link/protocol/controller_frame.h"
#include "link/protocol/temporary_address.h"
#include "link/support/link_fixture.h"
#include "link/transport/controller_queries.h"
#include "link/transport/single_frame_exchange.h"
#include "platform/event_wait.h"
#include "platform/ini_file.h"
#include "platform/translation.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

using answer = serial_answer::kind;

// The failure text depends on the transport: the first belongs to the serial port, the second to
// TCP. Once an exchange is closed, the last status is either the failure text or `sent_status`.
const QString send_failure = QStringLiteral("通信错误,请检查串口连接!");
const QString network_failure = QStringLiteral("通信错误,请检查网络连接!");
const QString sent_status = QStringLiteral("发送成功!");

QByteArray pause_frame() {
    return controller_frames::play_control(play_control_code::pause);
}

// The link is already open when a test body starts, so its first frames belong to the exchange
// begun in SetUp. A test that needs a fresh exchange has to close and reopen the link.
class SerialLink : public LinkFixture {
protected:
    void SetUp() override {
        useSerial();
        ASSERT_TRUE(link.openLink());
    }
};

TEST_F(SerialLink, AcknowledgementRetryAndTimeOut) {
    // `result` is what sendFrame returns, 1 for acknowledged and 0 for given up; `copies` is how
    // often the frame reached the controller.
    struct script_case {
        const char* name;
        QList<serial_answer> script;
        int result;
        int copies;
    };
    // A frame is sent at most twice. The failing cases script exactly two answers because the
    // controller acknowledges once its script has run out: a third try would give result 1 and 3
    // copies.
    const script_case cases[] = {
        {"acknowledged", {{answer::acknowledge}}, 1, 1},
        {"late but within the wait", {{answer::late, 15}}, 1, 1},
        {"0x01 is no acknowledgement", {{answer::wrong}, {answer::wrong}}, 0, 2},
        {"second try answered", {{answer::never}, {answer::acknowledge}}, 1, 2},
        {"never answered", {{answer::never}, {answer::never}}, 0, 2},
    };
    for (const script_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failure is told once per exchange: each case is an exchange of its own.
        link.closeLink();
        ASSERT_TRUE(link.openLink());
        controller.script = c.script;
        sink.clear();
        // The controller keeps the frames of earlier cases, so copies are counted as a difference.
        const int before = controller.frameCount();
        EXPECT_EQ(link.sendFrame(pause_frame()), c.result);
        EXPECT_EQ(controller.frameCount() - before, c.copies);
        // The failure message has to appear exactly when the result is 0. A first try that fails
        // before a good second one must stay unmentioned.
        EXPECT_EQ(sink.messages.contains(send_failure), c.result == 0);
        EXPECT_EQ(link.busyFlag(), 0);
    }
    EXPECT_EQ(controller.bad_checks, 0);
}

// Waiting out the 2000 ms turn would break the 1000 ms limit, so the test passes only if the byte
// itself ends the wait. Sending 0x03 instead of the usual 0x02 also shows that more than one value
// counts as an acknowledgement.
TEST_F(SerialLink, AcknowledgementEndsTheWaitAtOnce) {
    link_timing slow = testTiming();
    slow.ack_turn_ms = 2000;
    link.setTiming(slow);
    controller.ack_byte = 0x03;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(SerialLink, SecondFrameWhileOneWaitsIsRefusedAsBusy) {
    link_timing patient = testTiming();
    patient.ack_turn_ms = 100;
    link.setTiming(patient);
    // The times have to stay in this order: the nested send at 5 ms, the answer at 30 ms, the end
    // of the turn at 100 ms. An answer after the turn would cause a second copy and spoil the
    // frame count.
    controller.script = {{answer::late, 30}};
    int nested = -1;
    int busyDuringWait = -1;
    // The timer can fire only because the outer sendFrame runs the event loop while it waits. If
    // it did not, both variables would keep their -1 and the checks below would fail.
    QTimer::singleShot(5, [&] {
        busyDuringWait = link.busyFlag();
        nested = link.sendFrame(pause_frame());
    });
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    EXPECT_EQ(busyDuringWait, 1);
    // 2 is the answer for a busy link, distinct from 0 for a failed frame. The refused frame is
    // neither queued nor written, so the controller sees one frame.
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(sink.messages, QStringList{QStringLiteral("正在通信中,请稍候...")});
    EXPECT_EQ(controller.frameCount(), 1);
}

TEST_F(SerialLink, ClosingAfterAFailedFrameDoesNotReportSuccess) {
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    EXPECT_TRUE(link.closeLink());
    EXPECT_EQ(statuses.last(), sent_status);

    ASSERT_TRUE(link.openLink());
    // Four silent answers cover two frames of two tries each. With fewer, the second frame would
    // be acknowledged by default.
    controller.script = {{answer::never}, {answer::never}, {answer::never}, {answer::never}};
    EXPECT_EQ(link.sendFrame(pause_frame()), 0);
    EXPECT_EQ(link.sendFrame(pause_frame()), 0);
    EXPECT_TRUE(link.closeLink());
    EXPECT_EQ(statuses.last(), send_failure);
    // Two frames failed, yet the error is told once, as both belong to the same exchange.
    EXPECT_EQ(sink.errors, QStringList{send_failure});
}

// What a controller sent before a frame is dropped whole, also what waited in the system
// beyond the link's buffer: a byte of it is never taken for the frame's acknowledgement.
TEST_F(SerialLink, ChatterBeforeAFrameIsNoAcknowledgementOfIt) {
    const QByteArray chatter(3000, '\x07');
    // The first frame is acknowledged and followed by 3000 stray bytes; both tries of the second
    // stay unanswered. Only a leftover byte could therefore make the second send return 1. Three
    // frames arrive in all, 1 + 2.
    controller.script = {{answer::acknowledge, 0, chatter}, {answer::never}, {answer::never}};
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    // Without this pause the stray bytes could arrive after the second frame was written, when
    // nothing tells them from its answer.
    event_wait::pause(link.timing().clock, 30); // the chatter has come
    EXPECT_EQ(link.sendFrame(pause_frame()), 0);
    EXPECT_EQ(controller.frameCount(), 3);
    EXPECT_TRUE(link.closeLink());
    EXPECT_EQ(statuses.last(), send_failure);
}

TEST_F(LinkFixture, WhatTheControllerSaidBeforeATcpFrameIsDroppedWhole) {
    useFixedTcp();
    // Only the first frame has an answer in the list, so bytes found after the second frame must
    // be left over from the first.
    controller.tcp_answers = {QByteArray(16 * 1024, '\x07')};
    ASSERT_TRUE(link.openLink());
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    event_wait::pause(link.timing().clock, 30); // the answer has come, most of it unread
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    // Gives bytes still held by the system time to move up into the socket, where the check below
    // would see them. The check has to come before closeLink, while the device is still open.
    event_wait::pause(link.timing().clock, 30);
    ASSERT_NE(link.openDevice(), nullptr);
    EXPECT_EQ(link.openDevice()->bytesAvailable(), 0);
    EXPECT_TRUE(link.closeLink());
}

// A failed open gives the exchange back by itself: nothing is held afterwards, although closeLink
// is not called.
TEST_F(LinkFixture, SerialPortThatCannotBeOpened) {
    card.comm_mode = 0;
    card.com_port = QStringLiteral("/dev/no-such-port");
    EXPECT_FALSE(link.openLink());
    EXPECT_EQ(statuses, QStringList{QStringLiteral("无法打开: /dev/no-such-port")});
    EXPECT_EQ(sink.errors, QStringList{send_failure});
    EXPECT_FALSE(link.exchangeHeld());
}

// With comm_mode 2 or 3 each of the three calls reports failure through its return value alone.
// Callers get no status line and no message to rely on.
TEST_F(LinkFixture, ModesWithoutALinkFailSilently) {
    for (const int mode : {2, 3}) {
        card.comm_mode = mode;
        EXPECT_FALSE(link.openLink());
        EXPECT_EQ(link.sendFrame(pause_frame()), 0);
        EXPECT_FALSE(link.closeLink());
    }
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(LinkFixture, PlayControlOverTcp) {
    useFixedTcp();
    EXPECT_EQ(send_single_frame(link, controller_frames::play_control(play_control_code::reset)),
              1);
    ASSERT_EQ(controller.frameCount(), 1);
    EXPECT_EQ(controller.frames[0].raw, QByteArray::fromHex("55aaa20000000001ffff"));
    const QString host = card.controller_ip;
    // The order counts: connecting, connected with the address, then sent.
    EXPECT_EQ(statuses,
              QStringList({QStringLiteral("正在与控制卡建立通讯..."),
                           QStringLiteral("连接到显示屏(IP %1)成功!").arg(host), sent_status}));
}

TEST_F(LinkFixture, RefusedTcpConnection) {
    card.comm_mode = 1;
    card.net_mode = 1;
    card.controller_ip = loopback_address(21); // nobody listens there
    EXPECT_EQ(send_single_frame(link, pause_frame()), 0);
    // When the connection is refused, the last status names the address that failed, while the
    // general network text goes to the error list.
    EXPECT_EQ(statuses.last(), QStringLiteral("连接到显示屏(IP %1)失败!").arg(card.controller_ip));
    EXPECT_EQ(sink.errors, QStringList{network_failure});
    EXPECT_FALSE(link.exchangeHeld());
}

// The address is taken from `card` at each open and the earlier connection is not reused, so each
// controller receives exactly one frame.
TEST_F(LinkFixture, AnotherHostIsReachedByTheNextExchange) {
    useFixedTcp();
    EXPECT_EQ(send_single_frame(link, pause_frame()), 1);
    SimulatedController other;
    ASSERT_TRUE(other.listenTcp(QHostAddress(loopback_address(23))));
    card.controller_ip = loopback_address(23);
    EXPECT_EQ(send_single_frame(link, pause_frame()), 1);
    EXPECT_EQ(other.frameCount(), 1);
    EXPECT_EQ(controller.frameCount(), 1);
    EXPECT_EQ(statuses.count(QStringLiteral("连接到显示屏(IP %1)成功!").arg(loopback_address(23))),
              1);
}

TEST_F(LinkFixture, TcpFrameWaitsForNewWordsFromTheController) {
    useFixedTcp();
    link_timing t = testTiming();
    t.tcp_settle_ms = 60;
    link.setTiming(t);
    // The link leaves this byte unread, so it still lies in the socket when the second frame goes
    // out.
    controller.tcp_answers = {QByteArray("\x02")}; // only the first frame is answered
    ASSERT_TRUE(link.openLink());
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    // The clock starts after the first frame, whose pause the answer may shorten. The next two get
    // no answer and must each wait the full 60 ms, 120 ms together; the limit of 110 allows for
    // timer rounding.
    QElapsedTimer clock;
    clock.start();
    // The unread answer of the first frame must not cut the pause after the next two short.
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    EXPECT_EQ(link.sendFrame(pause_frame()), 1);
    EXPECT_GE(clock.elapsed(), 110);
    EXPECT_TRUE(link.closeLink());
}

TEST_F(LinkFixture, StatusTextsComeFromTheLanguageFile) {
    IniFile language;
    language.loadBytes("[Text]\r\nEstablishCommunication=Connecting\r\n"
                       "ConnectedToScreen =Connected to the screen\r\nSuccessfully=OK\r\n"
                       "SetupSuccessfully=Done\r\n");
    translation::setLanguageFile(&language);
    useFixedTcp();
    EXPECT_EQ(send_single_frame(link, pause_frame()), 1);
    // `language` is a local object, so it must be unregistered before the test ends. The check
    // above is an EXPECT because a failing ASSERT would return early and skip this line.
    translation::setLanguageFile(nullptr);
    // The language file supplies only the words; the address in brackets and the exclamation marks
    // are added around them.
    EXPECT_EQ(
        statuses,
        QStringList({"Connecting",
                     QStringLiteral("Connected to the screen(IP %1)OK!").arg(card.controller_ip),
                     "Done!"}));
}

// One exchange at a time on every link: a command started while another holds the link (here
// from the controller's side of a wait, where a second click would land) is refused and sends
// nothing, queries included; the exchange under way goes on and succeeds.
using OneExchangeAtATime = LinkOverEachTransport;

TEST_P(OneExchangeAtATime, ASecondExchangeIsRefusedWhileTheFirstHoldsTheLink) {
    link_timing t = testTiming();
    t.tcp_settle_ms = 100; // the frame arrives while the first exchange waits
    link.setTiming(t);
    ControllerQueries queries(link);
    int nested = -1;
    // Starts non-empty, so that an empty value later proves the query ran and was refused.
    QByteArray firmware("x");
    controller.on_frame = [&](const received_frame&) {
        // Lets the callback act once: `nested` holds 0 after the first frame, so the last exchange
        // of this test is not disturbed.
        if (nested != -1)
            return;
        nested = send_single_frame(link, controller_frames::play_control(play_control_code::reset));
        firmware = queries.readFirmwareInfo();
    };
    EXPECT_EQ(send_single_frame(link, pause_frame()), 1);
    EXPECT_EQ(nested, 0);
    EXPECT_TRUE(firmware.isEmpty());
    // A frame sent by mistake would need a moment to arrive; counting at once could miss it.
    event_wait::pause(link.timing().clock, 20);
    EXPECT_EQ(controller.frameCount(), 1);
    // Two messages, one for the refused frame and one for the refused query. Neither counts as an
    // error of the exchange under way.
    EXPECT_EQ(sink.messages, QStringList(2, QStringLiteral("正在通信中,请稍候...")));
    EXPECT_TRUE(sink.errors.isEmpty());
    EXPECT_EQ(statuses.last(), sent_status);
    EXPECT_FALSE(link.exchangeHeld());
    // Once closed, the link takes the next exchange.
    EXPECT_EQ(send_single_frame(link, pause_frame()), 1);
    EXPECT_EQ(controller.frameCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Transports, OneExchangeAtATime,
                         ::testing::Values(link_transport::serial, link_transport::tcp));

TEST_F(LinkFixture, DroppedTcpConnectionFailsTheNextFrame) {
    useFixedTcp();
    controller.drop_tcp_after = 1;
    ASSERT_TRUE(link.openLink());
    link.sendFrame(pause_frame()); // the drop may already show while this frame settles
    // Lets the link notice the disconnection before the next frame. Otherwise that write could
    // still be accepted locally.
    event_wait::pause(link.timing().clock, 20);
    EXPECT_EQ(link.sendFrame(pause_frame()), 0);
    EXPECT_EQ(link.sendFrame(pause_frame()), 0);
    EXPECT_EQ(controller.frameCount(), 1);
    // closeLink returns true even though frames failed: it reports the closing, and the failure
    // shows in the last status.
    EXPECT_TRUE(link.closeLink());
    EXPECT_EQ(statuses.last(), network_failure);
    // Told once, however many steps failed after the drop.
    EXPECT_EQ(sink.errors, QStringList{network_failure});
}

// A peer that writes without pause while frames go out: what it sends is taken into a
// bounded buffer and dropped frame by frame, so a flood cannot grow the program.
TEST_F(LinkFixture, FloodFromTheControllerStaysInABoundedBuffer) {
    const QString address = loopback_address(24);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(address), ControllerLink::controller_tcp_port));
    QTcpSocket* peer = nullptr;
    const QByteArray chunk(64 * 1024, '\x07');
    qint64 flooded = 0;
    // Keeps about four chunks, 256 KiB, queued at the peer. It runs again whenever some bytes have
    // been written, so the stream goes on as long as the event loop turns.
    const auto flood = [&] {
        while (peer && peer->bytesToWrite() < 4 * chunk.size()) {
            peer->write(chunk);
            flooded += chunk.size();
        }
    };
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::bytesWritten, flood);
        flood();
    });
    card.comm_mode = 1;
    card.net_mode = 1;
    card.controller_ip = address;
    ASSERT_TRUE(link.openLink());
    qint64 mostUnread = 0;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(link.sendFrame(pause_frame()), 1) << i;
        // Runs the event loop so that the peer can refill the socket between frames; the fill
        // level is read just afterwards.
        event_wait::pause(link.timing().clock, 3);
        ASSERT_NE(link.openDevice(), nullptr);
        mostUnread = qMax(mostUnread, link.openDevice()->bytesAvailable());
    }
    // Shows that the peer offered far more than one buffer could hold. Without it, a stalled peer
    // would let the next check pass for nothing.
    EXPECT_GT(flooded, 16 * ControllerLink::receive_buffer_size);
    EXPECT_LE(mostUnread, ControllerLink::receive_buffer_size);
    EXPECT_TRUE(link.closeLink());
}

// With net_mode 0 the link gives the controller an address by broadcast and then connects to it.
// For a PC at host 10 the tests expect host 9, and the broadcast goes to host 255 of the same /24
// block.
class TemporaryAddressing : public LinkFixture {
protected:
    void SetUp() override {
        pc = loopback_address(10);
        controllerAddress = loopback_address(9);
        // The wireless adapter stands first on purpose: a link that took the first entry would
        // work from host 77 and miss the controller. The list is a member because the link is
        // handed a pointer to it.
        adapters = std::make_unique<FixedNetworkAdapterList>(QList<network_adapter>{
            {network_adapter::kind::wireless, loopback_address(77), "255.255.255.0"},
            {network_adapter::kind::ethernet, pc, "255.255.255.0"}});
        link.setAdapters(adapters.get());
        ASSERT_TRUE(controller.listenUdp(QHostAddress(loopback_address(255))));
        ASSERT_TRUE(controller.listenTcp(QHostAddress(controllerAddress)));
        card.comm_mode = 1;
        card.net_mode = 0;
    }
    QString pc;
    QString controllerAddress;
    std::unique_ptr<FixedNetworkAdapterList> adapters;
};

TEST_F(TemporaryAddressing, EveryOpenBroadcastsSetIfThenConnects) {
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(send_single_frame(link, pause_frame()), 1);
    EXPECT_EQ(card.temp_ip, controllerAddress);
    // The datagram is 56 bytes, zero-filled, with text at offsets 0, 8, 24 and 40. Each address
    // has 16 bytes, enough for the longest dotted form of 15 characters and a closing zero. Every
    // replace uses the exact text length, so the size stays 56.
    QByteArray expected(56, '\0');
    expected.replace(0, 6, "set_if");
    expected.replace(8, controllerAddress.size(), controllerAddress.toLatin1());
    expected.replace(24, 13, "255.255.255.0");
    expected.replace(40, 11, "192.168.1.1");
    event_wait::pause(link.timing().clock, 20);
    // Two opens give two equal datagrams: the assignment is repeated even though temp_ip is
    // already known.
    EXPECT_EQ(controller.datagrams, QList<QByteArray>({expected, expected}));
    EXPECT_EQ(controller.frameCount(), 2);
}

TEST_F(TemporaryAddressing, WithoutAdaptersNothingIsBroadcast) {
    link.setAdapters(&noAdapters);
    // With no adapter to work from, the user gets both messages, but the open still succeeds and
    // this address is kept unchanged.
    card.temp_ip = controllerAddress; // what an earlier run left
    EXPECT_TRUE(link.openLink());
    EXPECT_EQ(sink.messages, QStringList({QStringLiteral("获取系统网络信息失败"),
                                          QStringLiteral("IP地址或子网掩码错误!")}));
    event_wait::pause(link.timing().clock, 20);
    EXPECT_TRUE(controller.datagrams.isEmpty());
    EXPECT_EQ(card.temp_ip, controllerAddress);
    link.closeLink();
}

} // namespace
