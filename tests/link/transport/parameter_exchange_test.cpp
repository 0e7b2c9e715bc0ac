/*
 * Checks the two parameter exchanges, screen parameters and scan data, against a simulated
 * controller that records the frames it receives. The parameterised tests run over serial and over
 * TCP and follow a successful exchange up to the play control frame that ends it. The serial-only
 * tests script missing answers and show that a failure ends the exchange before that frame and
 * closes the link.
 */
#include "link/protocol/controller_frame.h"
#include "link/protocol/screen_parameter_block.h"
#include "link/support/link_fixture.h"
#include "link/transport/parameter_exchange.h"

#include <QSerialPort>

namespace {

using answer = serial_answer::kind;

// 1536 bytes whose three blocks differ.
QByteArray scan_data() {
    QByteArray data(1536, '\0');
    // The i / 512 term is what makes the blocks differ: 512 * 7 is 3584, a multiple of 256, so
    // without it the three would be equal. With it they begin with 0, 1 and 2, and a block sent
    // twice or out of order shows up in the comparison.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((i * 7 + i / 512) & 0xFF);
    return data;
}

QList<uint32_t> parameters_of(const QList<received_frame>& frames) {
    QList<uint32_t> out;
    // Puts the command above the 16-bit parameter, so command 0x90 with parameter 0x0101 reads as
    // 0x900101.
    for (const received_frame& f : frames)
        out << (uint32_t(f.command) << 16 | f.parameter);
    return out;
}

using ParameterExchange = LinkOverEachTransport;

TEST_P(ParameterExchange, ScreenParametersThenNextProgram) {
    const QByteArray frame = screen_parameter_block::frame({QStringLiteral("屏"), 64, 16, 0, 1, 0});
    EXPECT_EQ(send_screen_parameters(link, frame), 1);
    ASSERT_EQ(controller.frameCount(), 2);
    EXPECT_EQ(controller.frames[0].raw, frame);
    // The play control frame has a payload length of 1, the payload byte 1 and the check byte 1.
    EXPECT_EQ(controller.frames[1].raw, QByteArray::fromHex("55aaa20000000001 0101"));
    EXPECT_EQ(statuses.last(), QStringLiteral("发送成功!"));
}

TEST_P(ParameterExchange, ScanBlocksAndNextProgramInOneLink) {
    const QByteArray data = scan_data();
    EXPECT_EQ(send_scan_parameters(link, data, testTiming()), sequence_result::done);
    // Command 0x90 with the parameters 0x0100, 0x0101, 0x0102, then play control.
    EXPECT_EQ(parameters_of(controller.frames),
              (QList<uint32_t>{0x900100, 0x900101, 0x900102, 0xA20000}));
    QByteArray received;
    // The three payloads joined in order of arrival must give back the 1536 bytes, which holds
    // only if the split at 512 loses and repeats nothing.
    for (int i = 0; i < 3; ++i)
        received += controller.frames[i].payload;
    EXPECT_EQ(received, data);
    EXPECT_EQ(controller.frames[3].payload, QByteArray(1, '\1'));
    EXPECT_EQ(controller.bad_checks, 0);
    // All four frames share one connection. The count has a meaning over TCP only.
    if (GetParam() == link_transport::tcp) {
        EXPECT_EQ(controller.tcp_connections, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, ParameterExchange,
                         ::testing::Values(link_transport::serial, link_transport::tcp));

} // namespace

TEST_F(LinkFixture, ScanTransferStopsAtTheBlockThatFails) {
    useSerial();
    // Block 0 is acknowledged, block 1 never (two tries).
    controller.script = {{answer::acknowledge}, {answer::never}, {answer::never}};
    EXPECT_EQ(send_scan_parameters(link, scan_data(), testTiming()), sequence_result::frame_failed);
    // Block 1 appears twice because of its second try. Neither block 2 (0x900102) nor play control
    // (0xA20000) follows.
    EXPECT_EQ(parameters_of(controller.frames), (QList<uint32_t>{0x900100, 0x900101, 0x900101}));
    // The link is closed and says the exchange failed.
    EXPECT_EQ(statuses.last(), QStringLiteral("通信错误,请检查串口连接!"));
    EXPECT_FALSE(link.serialPort().isOpen());
}

TEST_F(LinkFixture, ScreenParametersThatFailSendNoNextProgram) {
    useSerial();
    controller.script = {{answer::never}, {answer::never}};
    const QByteArray frame = screen_parameter_block::frame({QStringLiteral("屏"), 64, 16, 0, 1, 0});
    EXPECT_EQ(send_screen_parameters(link, frame), 0);
    // Both tries of the parameter frame, and nothing after them.
    EXPECT_EQ(parameters_of(controller.frames), (QList<uint32_t>{0x900110, 0x900110}));
    EXPECT_FALSE(link.serialPort().isOpen());
}

TEST_F(LinkFixture, ScanTransferWithoutALink) {
    card.comm_mode = 0;
    card.com_port = QStringLiteral("/dev/no-such-port");
    EXPECT_EQ(send_scan_parameters(link, scan_data(), testTiming()),
              sequence_result::link_not_opened);
    // The result is the same for communication mode 3, with the port name left as it was.
    card.comm_mode = 3;
    EXPECT_EQ(send_scan_parameters(link, scan_data(), testTiming()),
              sequence_result::link_not_opened);
}
