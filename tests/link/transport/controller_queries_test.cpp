/*
 * Checks the queries that read a controller's identity and firmware information, mostly over a
 * pseudo-terminal. A test first loads the simulated controller with the bytes it will send back,
 * then runs a search or a firmware read, and finally compares the result, the number of queries
 * that arrived and the texts shown. A search opens each listed port, asks, looks for a reply frame
 * in the bytes received, verifies its check byte and looks up the model name by type code. Both
 * queries open the link themselves, so the fixture leaves it closed.
 */
#include "link/support/link_fixture.h"
#include "link/support/sample_files.h"
#include "link/transport/controller_queries.h"
#include "platform/serial_port_list.h"
#include "support/temp_program_folder.h"

#include <QProcess>

namespace {

// The data of an information reply (record offsets minus the 6 header bytes): type 33,
// screen "Door", 96 x 16.
QByteArray information_data(int size = 193) {
    // A reply is seven bytes longer than its data, six header bytes and the check byte, so the
    // default 193 gives 200 bytes. `size` must be above 115, the highest index written here.
    QByteArray data(size, '\0');
    data[0] = 33;
    data.replace(32, 4, "Door");
    data[113] = 96;
    data[115] = 16;
    return data;
}

QByteArray with_bad_check(QByteArray reply) {
    // XOR with a non-zero value always changes the byte, so the check cannot match by chance. The
    // reply is taken by value and the caller's good copy stays intact; it must not be empty.
    reply[reply.size() - 1] = char(reply.back() ^ 0x5A);
    return reply;
}

class Queries : public LinkFixture {
protected:
    void SetUp() override {
        // Room enough for an answer to arrive on a busy machine: a try that has to give up
        // takes about 60 ms.
        link_timing t = testTiming();
        t.query_settle_ms = 20;
        t.query_turn_ms = 10;
        link.setTiming(t);
        // The search takes model names from this table, for instance QV-R7 for type code 33.
        folder.installShippedControllerTable();
        queries.setSearchStatusSink([this](const QString& t) { searchStatus.append(t); });
        queries.setCheckFailureSink([this](const QString& t) { checkFailures.append(t); });
        controllerPort = controller.startSerial();
        ASSERT_FALSE(controllerPort.isEmpty()) << controller.error.toStdString();
    }

    QList<found_controller> searchControllerPort() {
        return queries.searchSerialControllers(FixedSerialPortList({controllerPort}));
    }

    int queriesSeen() const { return controller.frameCount(); }

    TempProgramFolder folder;
    ControllerQueries queries{link};
    QString controllerPort;
    QStringList searchStatus;
    QStringList checkFailures;
};

TEST_F(Queries, SearchFindsTheOneAnsweringPort) {
    // This port opens normally but has nobody at its other end, unlike the two names below that
    // cannot be opened at all.
    QProcess deadPair;
    const QStringList dead = start_pty_pair(deadPair);
    ASSERT_EQ(dead.size(), 2);
    controller.info_replies = {controller_info_reply_bytes(information_data())};
    // The answering port stands between failures, so the search has to get past an unopenable and
    // a silent port, and also go on after a find.
    const QStringList ports = {"/dev/no-such-port-a", dead[0], controllerPort,
                               "/dev/no-such-port-b"};

    const QList<found_controller> found =
        queries.searchSerialControllers(FixedSerialPortList(ports));

    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].port, controllerPort);
    EXPECT_EQ(found[0].model_name, QStringLiteral("QV-R7"));
    EXPECT_EQ(found[0].info.screen_caption, QStringLiteral("Door"));
    EXPECT_EQ(found[0].info.width, 96);
    EXPECT_EQ(found[0].info.height, 16);
    EXPECT_EQ(searchStatus, QStringList({QStringLiteral("无法打开: /dev/no-such-port-a"),
                                         QStringLiteral("查找串口: ") + dead[0],
                                         QStringLiteral("查找串口: ") + controllerPort,
                                         QStringLiteral("无法打开: /dev/no-such-port-b")}));
    ASSERT_EQ(sink.lines.size(), 1);
    // The number is the index at which the reply frame begins in the received bytes. The silent
    // port logs no such line.
    EXPECT_EQ(sink.lines[0].text, QStringLiteral("start: 0"));
    EXPECT_EQ(sink.lines[0].colour, log_colour::blue);
    EXPECT_EQ(queriesSeen(), 1);
    deadPair.kill();
    deadPair.waitForFinished();
}

TEST_F(Queries, ReplyAfterNoiseIsFound) {
    QByteArray data = information_data();
    data[0] = 99; // a type code led.ctl does not know
    // The noise contains single 0x55 and 0xAA bytes, one directly before the reply, to mislead a
    // scan that is content with one matching byte. Its length is given because the text begins
    // with a zero byte. Five bytes of noise put the reply at index 5.
    controller.info_replies = {QByteArray("\x00\x55\x01\xAA\x55", 5) +
                               controller_info_reply_bytes(data)};
    const auto found = searchControllerPort();
    ASSERT_EQ(found.size(), 1);
    // An unknown type code does not discard the controller; only its model name falls back to the
    // text for unknown.
    EXPECT_EQ(found[0].model_name, QStringLiteral("未知"));
    EXPECT_EQ(sink.lines.value(0).text, QStringLiteral("start: 5"));
}

TEST_F(Queries, ReplySplitAcrossReadsIsPutTogether) {
    controller.info_replies = {controller_info_reply_bytes(information_data())};
    // The second half follows 8 ms after the first, inside the 20 ms settle time set above. Half a
    // reply must not count as a failed try, so one query is enough.
    controller.script = {{serial_answer::kind::split, 8}};
    const auto found = searchControllerPort();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].info.width, 96);
    EXPECT_EQ(queriesSeen(), 1);
}

TEST_F(Queries, BadCheckIsAskedForOnceMore) {
    const QByteArray good = controller_info_reply_bytes(information_data());
    controller.info_replies = {with_bad_check(good), good};
    EXPECT_EQ(searchControllerPort().size(), 1);
    EXPECT_EQ(queriesSeen(), 2);
    EXPECT_EQ(checkFailures.size(), 1);
    EXPECT_TRUE(checkFailures.value(0).startsWith(QStringLiteral("校验出错 ")));
}

TEST_F(Queries, TwoBadOrShortAnswersLeaveThePortOut) {
    const QByteArray good = controller_info_reply_bytes(information_data());
    // 186 data bytes make a 193-byte reply, the shortest one examined; one byte less is none.
    const QByteArray shortest = controller_info_reply_bytes(information_data(186));
    const QByteArray tooShort = controller_info_reply_bytes(information_data(185));
    ASSERT_EQ(tooShort.size(), 192);
    struct answer_case {
        const char* name;
        QByteArray reply;
        int found;
        int checkFailures;
    };
    const answer_case cases[] = {{"bad check twice", with_bad_check(good), 0, 2},
                                 {"192 bytes", tooShort, 0, 0},
                                 {"193 bytes", shortest, 1, 0},
                                 {"no reply frame in 200 bytes", QByteArray(200, '\x55'), 0, 0}};
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last entry of the list repeats, so both tries receive the same bytes.
        controller.info_replies = {c.reply};
        // queriesSeen counts this list, so it must be emptied for each case.
        controller.frames.clear();
        checkFailures.clear();
        EXPECT_EQ(searchControllerPort().size(), c.found);
        // Any unusable answer is asked for once more, hence 2 queries. Check failures are reported
        // only when a full-length reply frame was found: twice for the bad check, not at all for
        // the short or headless answers.
        EXPECT_EQ(queriesSeen(), c.found ? 1 : 2);
        EXPECT_EQ(checkFailures.size(), c.checkFailures);
    }
}

TEST_F(Queries, FirmwareInformationOverSerialAndTcp) {
    const QByteArray answer = QByteArray(140, '\x33');
    controller.firmware_reply = answer;
    card.comm_mode = 0;
    card.com_port = controllerPort;
    // The bytes come back as they arrived: 140 times 0x33 is no reply frame, yet it is returned. A
    // caller has to validate the content itself.
    EXPECT_EQ(queries.readFirmwareInfo(), answer);
    ASSERT_EQ(controller.frameCount(), 1);
    EXPECT_EQ(controller.frames[0].raw, QByteArray::fromHex("55aa900905000001"
                                                            "0000"));

    // Over TCP the controller's answer is read from the connection.
    SimulatedController tcpController;
    ASSERT_TRUE(tcpController.listenTcp(QHostAddress(loopback_address(30))));
    card.comm_mode = 1;
    card.net_mode = 1;
    card.controller_ip = loopback_address(30);
    EXPECT_TRUE(queries.readFirmwareInfo().isEmpty()); // this controller says nothing
    EXPECT_EQ(tcpController.frameCount(), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The status line says "发送成功!" only when good firmware information came back.
TEST_F(Queries, FirmwareInformationThatIsNoGoodAnswerIsNoSuccess) {
    card.comm_mode = 0;
    card.com_port = controllerPort;
    const QByteArray good = firmware_info_reply_bytes(firmware_sample());
    QByteArray garbled = good;
    // Flips a single bit and leaves the length alone, so the damage shows only through the check
    // byte.
    garbled[40] = char(garbled[40] ^ 0x10);
    struct answer_case {
        const char* name;
        QByteArray reply;
        QList<serial_answer> script;
        bool succeeded;
    };
    // The cut reply of 100 bytes cannot even hold the 128 header bytes. In the last case only one
    // silence is scripted; a repeated query would get the good reply, so the expected failure also
    // shows that the query is sent once.
    const answer_case cases[] = {
        {"good", good, {}, true},
        {"garbled", garbled, {}, false},
        {"cut short", good.left(100), {}, false},
        {"no reply frame", QByteArray(140, '\x33'), {}, false},
        {"none", good, {{serial_answer::kind::never}}, false},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.firmware_reply = c.reply;
        controller.script = c.script;
        // Emptied so that the last status belongs to this case and not to the one before.
        statuses.clear();
        queries.readFirmwareInfo();
        ASSERT_FALSE(statuses.isEmpty());
        EXPECT_EQ(statuses.last(), c.succeeded ? QStringLiteral("发送成功!")
                                               : QStringLiteral("通信错误,请检查串口连接!"));
    }
    // The read-back pane tells what was wrong: no message box.
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(Queries, FirmwareInformationWithoutALink) {
    card.comm_mode = 0;
    card.com_port = QStringLiteral("/dev/no-such-port");
    EXPECT_TRUE(queries.readFirmwareInfo().isEmpty());
    // A port that cannot be opened does bring up a message, unlike a bad answer, and the result is
    // empty.
    EXPECT_EQ(sink.messages, QStringList{QStringLiteral("通信错误,请检查串口连接!")});
}

} // namespace
