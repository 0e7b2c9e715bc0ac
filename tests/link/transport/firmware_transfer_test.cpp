#include "link/protocol/firmware_file.h"
#include "link/support/link_fixture.h"
#include "link/support/sample_files.h"
#include "link/transport/firmware_transfer.h"
#include "link/transport/frame_channel.h"
#include "link/transport/link_timing.h"

#include <QSerialPort>

namespace {

using answer = serial_answer::kind;

// A firmware file with a zero body of `bodySize` bytes whose offset table is 0, 1, 2, ...
// and whose pad byte k is k mod 256: half h of a zero body then holds (h + j) mod 256 at
// byte j.  Byte 9 makes the check hold.
firmware_file::image zero_body_firmware(int bodySize) {
    QByteArray file(2048 + bodySize, '\0');
    for (int i = 0; i < 256; ++i)
        file[512 + i] = char(i);
    for (int k = 0; k < 1280; ++k)
        file[768 + k] = char(k);
    file[20] = 33;
    return firmware_file::inspect(with_check_at_9(file));
}

// Key byte 0 is 0 and key[256 + n] = n + 1: block n is XORed with n + 1.
QByteArray counting_key() {
    QByteArray key(1024, '\0');
    for (int n = 0; n < 512; ++n)
        key[256 + n] = char(n + 1);
    return key;
}

// Block n of a zero body as the serial upgrade sends it: half h = 2n, and 2n + 1 for bytes
// past 512.
QByteArray expected_block(int n, int size) {
    QByteArray block(size, '\0');
    for (int i = 0; i < size; ++i) {
        const int half = 2 * n + (i >= 512 ? 1 : 0);
        block[i] = char(((half + i % 512) & 0xFF) ^ (n + 1));
    }
    return block;
}

QList<uint32_t> commands_of(const QList<received_frame>& frames) {
    QList<uint32_t> out;
    for (const received_frame& f : frames)
        out << (uint32_t(f.command) << 8 | f.sub_command);
    return out;
}

class FirmwareTransferOverBoth : public LinkOverEachTransport {
protected:
    FirmwareTransfer transfer() {
        return FirmwareTransfer(link, link.timing(), [this](int position, int maximum) {
            progress << position;
            maximums << maximum;
        });
    }

    QList<int> progress;
    QList<int> maximums;
};

TEST_P(FirmwareTransferOverBoth, SerialUpgradeScramblesEveryBlock) {
    const firmware_file::image file = zero_body_firmware(2500);
    EXPECT_EQ(transfer().sendSerialUpgrade(file, counting_key()), sequence_result::done);
    EXPECT_EQ(commands_of(controller.frames),
              (QList<uint32_t>{0xB100, 0xB101, 0xB003, 0xB003, 0xB003, 0xB103}));
    EXPECT_EQ(controller.bad_checks, 0);
    EXPECT_EQ(controller.updates.session_key, counting_key());
    const received_updates& got = controller.updates;
    ASSERT_EQ(got.serial_blocks.size(), 3);
    EXPECT_EQ(got.serial_blocks[0], expected_block(0, 1024));
    EXPECT_EQ(got.serial_blocks[1], expected_block(1, 1024));
    EXPECT_EQ(got.serial_blocks[2], expected_block(2, 452));
    EXPECT_EQ(got.serial_header, file.bytes.left(256));
    // (4548 + 1023) / 1024 = 5.
    EXPECT_EQ(progress, (QList<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(maximums.last(), 5);
    EXPECT_EQ(statuses.last(), QStringLiteral("发送成功!"));
}

TEST_P(FirmwareTransferOverBoth, FlashUpgradeArrivesWhole) {
    const firmware_file::image file = zero_body_firmware(1024);
    EXPECT_EQ(transfer().sendFlashUpgrade(file), sequence_result::done);
    // A body of two whole blocks ends with an empty one.
    EXPECT_EQ(
        commands_of(controller.frames),
        (QList<uint32_t>{0xB201, 0xB201, 0xB201, 0xB300, 0xB304, 0xB305, 0xB306, 0xB307, 0xB308}));
    EXPECT_EQ(controller.frames[2].raw.size(), 9);
    EXPECT_EQ(controller.updates.flash_firmware, file.bytes);
    EXPECT_EQ(progress, (QList<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(maximums.last(), 6);
}

TEST_P(FirmwareTransferOverBoth, FontLibraryInWholeBlocks) {
    QByteArray font(1024, '\0');
    for (int i = 0; i < font.size(); ++i)
        font[i] = char(i * 13);
    EXPECT_EQ(transfer().sendFontLibrary(0xC2, font), sequence_result::done);
    // Exactly two blocks: no empty block follows a whole one.
    ASSERT_EQ(controller.frameCount(), 2);
    EXPECT_EQ(controller.frames[1].parameter, 1);
    EXPECT_EQ(controller.updates.fonts.value(0xC2), font);

    controller.frames.clear();
    EXPECT_EQ(transfer().sendFontLibrary(0xC0, font.left(1000)), sequence_result::done);
    ASSERT_EQ(controller.frameCount(), 2);
    EXPECT_EQ(controller.frames[1].payload.size(), 488);
    EXPECT_EQ(controller.updates.fonts.value(0xC0), font.left(1000));

    // An empty library has no block: the link is not even opened, so nothing passes for a
    // download.
    controller.frames.clear();
    const qsizetype statusCount = statuses.size();
    EXPECT_EQ(transfer().sendFontLibrary(0xC0, QByteArray()), sequence_result::nothing_to_send);
    EXPECT_EQ(controller.frameCount(), 0);
    EXPECT_EQ(statuses.size(), statusCount);
}

INSTANTIATE_TEST_SUITE_P(Transports, FirmwareTransferOverBoth,
                         ::testing::Values(link_transport::serial, link_transport::tcp));

} // namespace

TEST_F(LinkFixture, SerialUpgradeOfAWholeBodyEndsWithAnEmptyBlock) {
    useSerial();
    const firmware_file::image file = zero_body_firmware(2048);
    FirmwareTransfer transfer(link, link.timing());
    EXPECT_EQ(transfer.sendSerialUpgrade(file, counting_key()), sequence_result::done);
    ASSERT_EQ(controller.updates.serial_blocks.size(), 3);
    const received_frame& last = controller.frames[4];
    EXPECT_EQ(last.raw, QByteArray::fromHex("55aab003000200 0000"));
}

TEST_F(LinkFixture, UpgradeStopsAtTheBlockThatFails) {
    useSerial();
    // Start, key and block 0 are acknowledged; block 1 never (two tries).
    controller.script = {{answer::acknowledge},
                         {answer::acknowledge},
                         {answer::acknowledge},
                         {answer::never},
                         {answer::never}};
    FirmwareTransfer transfer(link, link.timing());
    EXPECT_EQ(transfer.sendSerialUpgrade(zero_body_firmware(3000), counting_key()),
              sequence_result::frame_failed);
    // No finish frame after the failure; the link is closed.
    EXPECT_EQ(commands_of(controller.frames),
              (QList<uint32_t>{0xB100, 0xB101, 0xB003, 0xB003, 0xB003}));
    EXPECT_FALSE(controller.updates.serial_finished);
    EXPECT_FALSE(link.serialPort().isOpen());
}

TEST_F(LinkFixture, NothingGoesOutWithoutALink) {
    card.comm_mode = 0;
    card.com_port = QStringLiteral("/dev/no-such-port");
    FirmwareTransfer transfer(link, link.timing());
    EXPECT_EQ(transfer.sendFlashUpgrade(zero_body_firmware(10)), sequence_result::link_not_opened);
    EXPECT_EQ(transfer.sendFontLibrary(0xC0, QByteArray(10, 'a')),
              sequence_result::link_not_opened);
}

namespace {

// A link that keeps the block number of every frame, in memory.
class BlockNumbers : public FrameChannel {
public:
    bool openLink() override {
        ++opened;
        return true;
    }
    int sendFrame(QByteArrayView frame) override {
        numbers << (uint8_t(frame[4]) << 8 | uint8_t(frame[5]));
        return 1;
    }
    bool closeLink() override { return true; }

    int opened = 0;
    QList<int> numbers;
};

} // namespace

// Blocks are numbered in 16 bits: one more block would go out as block 0 and be written over
// the library's start.  The transfer refuses what it cannot number, whoever hands it over,
// before the link is opened.
TEST(FirmwareTransfer, AFileWithMoreBlocksThanTheirNumbersCountIsRefusedBeforeTheLinkOpens) {
    const link_timing timing;
    constexpr qint64 largest_font = 65536LL * 512;
    BlockNumbers whole;
    EXPECT_EQ(FirmwareTransfer(whole, timing).sendFontLibrary(0xC0, QByteArray(largest_font, 'f')),
              sequence_result::done);
    ASSERT_EQ(whole.numbers.size(), 65536);
    EXPECT_EQ(whole.numbers.first(), 0);
    EXPECT_EQ(whole.numbers.last(), 65535);

    BlockNumbers past;
    EXPECT_EQ(
        FirmwareTransfer(past, timing).sendFontLibrary(0xC2, QByteArray(largest_font + 1, 'f')),
        sequence_result::too_large);
    EXPECT_EQ(past.opened, 0);
    EXPECT_TRUE(past.numbers.isEmpty());

    // The firmware roads number the blocks of the body after the 2048-byte header, a body of
    // whole blocks ending with an empty one.
    firmware_file::image firmware;
    firmware.bytes = QByteArray(2048 + 65536LL * 512, '\0');
    EXPECT_EQ(FirmwareTransfer(past, timing).sendFlashUpgrade(firmware),
              sequence_result::too_large);
    firmware.bytes = QByteArray(2048 + 65536LL * 1024, '\0');
    EXPECT_EQ(FirmwareTransfer(past, timing).sendSerialUpgrade(firmware, counting_key()),
              sequence_result::too_large);
    EXPECT_EQ(past.opened, 0);
}
