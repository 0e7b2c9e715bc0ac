/*
 * Sends program files through ProgramTransfer to a simulated controller and compares what it
 * reassembles with the bytes written to disk. The fixture's entry makes a file and its list entry,
 * and run performs the transfer while gathering log lines, red lines and percentages for the
 * assertions. The tests cover packet splitting, retries, lost links, auto clear and files refused
 * before sending. Programs are keyed by their zero-based place in the list, so entry number 1
 * given first arrives as program 0.
 */
#include "link/support/link_fixture.h"
#include "link/transport/program_transfer.h"
#include "platform/bounded_file.h"
#include "platform/log_sink.h"
#include "support/hostile_files.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QRandomGenerator>

namespace {

using answer = serial_answer::kind;

// The same seed gives the same bytes on every run, and varied content lets a swapped or repeated
// packet show in the comparison.
QByteArray program_bytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, '\0');
    QRandomGenerator random(seed);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

class Transfer : public LinkFixture {
protected:
    // Writes the file and keeps its bytes in files[number] for comparison with what the controller
    // rebuilds. The number is also the seed, so two programs of one test have different content. A
    // single arg call fills both %1 markers, giving tmp/prg1/prg1.prz for number 1.
    transfer_entry entry(int number, qsizetype size, bool ticked = true) {
        const QString name = QStringLiteral("tmp/prg%1/prg%1.prz").arg(number);
        files[number] = program_bytes(size, quint32(number));
        return {QStringLiteral("节目%1   ( %2 B )").arg(number).arg(size),
                folder.write(name, files[number]), ticked};
    }

    // Red lines are collected twice, once among all log lines and once alone, so a test can check
    // refusals without listing the ordinary progress lines.
    transfer_result run(const QList<transfer_entry>& entries, bool autoClear) {
        transfer_callbacks callbacks;
        callbacks.log = [this](const QString& text, quint32 colour) {
            logLines.append(text);
            if (colour == log_colour::red)
                redLines.append(text);
        };
        callbacks.percent = [this](const QString& text) { percents.append(text); };
        ProgramTransfer transfer(link);
        return transfer.run(entries, autoClear, callbacks);
    }

    // The packet numbers and sizes of the data frames the controller received.
    QList<QPair<int, int>> dataPackets() const {
        QList<QPair<int, int>> packets;
        // Leaves out the clear-all frame (sub-command 0xFF) and the start and end frames, whose
        // payload is one byte. A data packet that carries a single byte is left out too, so a
        // program of 513 bytes would list only its first packet. Empty closing packets are kept.
        for (const received_frame& f : controller.frames)
            if (f.command == 0xA1 && f.sub_command != 0xFF && f.payload.size() != 1)
                packets.append({f.parameter, int(f.raw.size())});
        return packets;
    }

    TempProgramFolder folder;
    QMap<int, QByteArray> files;
    QStringList logLines;
    QStringList redLines;
    QStringList percents;
};

TEST_F(Transfer, SerialTransferIsReassembledByTheController) {
    useSerial();
    const transfer_result result = run({entry(1, 1000)}, false);
    EXPECT_TRUE(result.every_frame_sent);
    EXPECT_TRUE(result.every_program_sent);
    EXPECT_TRUE(result.closed_cleanly);
    // The key is 0 though the entry's number is 1: the controller is told the place in the list,
    // not the number in the file name.
    ASSERT_EQ(controller.programs.keys(), QList<int>{0});
    EXPECT_EQ(controller.programs[0], files[1]);
    // Start, packets of 512 and 488 bytes, end; every check byte right.
    ASSERT_EQ(controller.frameCount(), 4);
    EXPECT_EQ(controller.frames[0].raw, QByteArray::fromHex("55aaa10000000001"
                                                            "0000"));
    // A frame adds nine bytes to its payload, eight before it and the check byte after it: 512 + 9
    // = 521 and 488 + 9 = 497.
    EXPECT_EQ(dataPackets(), (QList<QPair<int, int>>{{0, 521}, {1, 497}}));
    EXPECT_EQ(controller.frames[3].raw, QByteArray::fromHex("55aaa10000000001"
                                                            "0303"));
    EXPECT_EQ(controller.bad_checks, 0);
    // After the first packet 512 of 1000 bytes are out, 51.2 percent, shown without the fraction.
    EXPECT_EQ(percents, QStringList({"51%", "100%"}));
    EXPECT_EQ(logLines, QStringList({QStringLiteral("准备发送 节目1   ( 1000 B )"),
                                     QStringLiteral("节目1   ( 1000 B ) 发送成功!")}));
    EXPECT_EQ(statuses.last(), QStringLiteral("发送成功!"));
}

TEST_F(Transfer, UnacknowledgedPacketIsRetriedOnce) {
    useSerial();
    // Start acknowledged, packet 0 lost once, then everything answered.
    controller.script = {{answer::acknowledge}, {answer::never}};
    EXPECT_TRUE(run({entry(1, 700)}, false).every_frame_sent);
    EXPECT_EQ(controller.programs[0], files[1]);
    // The retry repeats packet number 0, and the next packet goes out only after the
    // acknowledgement. The last one holds 700 - 512 = 188 bytes, 197 with the frame around them.
    EXPECT_EQ(dataPackets(), (QList<QPair<int, int>>{{0, 521}, {0, 521}, {1, 197}}));
}

TEST_F(Transfer, SilentControllerStopsTheTransfer) {
    useSerial();
    // One answer is used up per frame received: start, packet 0, then the two tries of packet 1.
    controller.script = {
        {answer::acknowledge}, {answer::acknowledge}, {answer::never}, {answer::never}};
    const transfer_result result = run({entry(1, 2000), entry(2, 100)}, false);
    EXPECT_FALSE(result.every_frame_sent);
    EXPECT_FALSE(result.closed_cleanly);
    // Packet 1 was refused twice; program 2 was never touched.
    EXPECT_EQ(dataPackets(), (QList<QPair<int, int>>{{0, 521}, {1, 521}, {1, 521}}));
    EXPECT_TRUE(controller.programs.isEmpty());
    // Told once, by the link, as over TCP.
    EXPECT_EQ(sink.errors, QStringList{QStringLiteral("通信错误,请检查串口连接!")});
    EXPECT_NE(statuses.last(), QStringLiteral("发送成功!"));
    EXPECT_FALSE(logLines.contains(QStringLiteral("节目2   ( 100 B ) 发送成功!")));
}

TEST_F(Transfer, ControllerGoneFromTheSerialLine) {
    useSerial();
    // The start frame is acknowledged and the line drops at packet 0, so this failure comes from a
    // lost port and not from a missing answer. The user sees the same message for both.
    controller.script = {{answer::acknowledge}, {answer::drop}};
    const transfer_result result = run({entry(1, 2000)}, false);
    EXPECT_FALSE(result.every_frame_sent);
    EXPECT_FALSE(result.closed_cleanly);
    EXPECT_TRUE(sink.messages.contains(QStringLiteral("通信错误,请检查串口连接!")));
    EXPECT_EQ(statuses.last(), QStringLiteral("通信错误,请检查串口连接!"));
    EXPECT_TRUE(controller.programs.isEmpty());
}

TEST_F(Transfer, AutoClearReplacesEveryStartFrameOverTcp) {
    useFixedTcp();
    const transfer_result result = run({entry(1, 1024), entry(2, 300, false), entry(3, 513)}, true);
    EXPECT_TRUE(result.every_frame_sent);
    EXPECT_TRUE(controller.cleared);
    // Unticked entry 1 still counts: the third program is number 2.
    EXPECT_EQ(controller.programs.keys(), (QList<int>{0, 2}));
    EXPECT_EQ(controller.programs[0], files[1]);
    EXPECT_EQ(controller.programs[2], files[3]);
    QStringList kinds;
    for (const received_frame& f : controller.frames)
        kinds.append(
            QStringLiteral("%1:%2:%3").arg(f.sub_command).arg(f.parameter).arg(f.payload.size()));
    // Each item is sub-command, parameter and payload size. The clear-all frame comes first and no
    // start frame follows. The 1024 bytes of program 0 take two full packets and an empty one,
    // then its end frame. The 513 bytes of program 2 take 512 and 1, then its end frame. The last
    // packet is thus always shorter than 512 bytes.
    EXPECT_EQ(kinds, QStringList({"255:0:1", "0:0:512", "0:1:512", "0:2:0", "0:0:1", "2:0:512",
                                  "2:1:1", "2:0:1"}));
    // The empty closing packet of the 1024-byte file is the 9-byte frame with check 0.
    EXPECT_EQ(controller.frames[3].raw, QByteArray::fromHex("55aaa100000200"
                                                            "0000"));
}

// Every ticked file is looked at before the first frame.  Without auto clear the programs
// that pass are sent; a refused one still keeps the transfer from counting as a success.
TEST_F(Transfer, LargestFileIsSentAndOneByteMoreRefused) {
    useFixedTcp();
    const transfer_result result =
        run({entry(1, 131072), entry(2, 131073), entry(3, 0), entry(4, 10)}, false);
    // The two flags answer different questions: the frames that went out were all acknowledged,
    // but two ticked programs were held back.
    EXPECT_TRUE(result.every_frame_sent);
    EXPECT_FALSE(result.every_program_sent);
    EXPECT_EQ(controller.programs.keys(), (QList<int>{0, 3}));
    EXPECT_EQ(controller.programs[0], files[1]);
    // 131072 / 512 gives 256 full packets, and the empty closing one makes 257. The ten-byte
    // program adds one, and the refused entries add none.
    EXPECT_EQ(dataPackets().size(), 257 + 1);
    EXPECT_EQ(sink.errors, QStringList{QStringLiteral(
                               "当前节目已超出节目最大空间(131072字节),请重新修改后发送!")});
    // The two lines count differently. The first quotes the label of the entry numbered 2, which
    // is too large. The second gives the zero-based place 2, which is the empty file of the entry
    // numbered 3. Only the oversized file also raises an error message.
    EXPECT_EQ(redLines, QStringList({QStringLiteral("因 节目2   ( 131073 B ) 节目过大未能发送!"),
                                     QStringLiteral("节目 2 打开失败")}));
    EXPECT_EQ(statuses.last(), QStringLiteral("因 节目2   ( 131073 B ) 节目过大未能发送!"));
}

// With auto clear the clear-all frame would erase the programs a refused file was meant to
// replace: a refusal stops the transfer before the link is opened.
TEST_F(Transfer, AutoClearSendsNothingWhenATickedProgramIsRefused) {
    useFixedTcp();
    // Program 1 alone would pass, but it is held back as well, since sending it means clearing the
    // controller first.
    const transfer_result result = run({entry(1, 100), entry(2, 131073)}, true);
    EXPECT_FALSE(result.every_program_sent);
    EXPECT_FALSE(result.closed_cleanly);
    EXPECT_EQ(controller.frameCount(), 0);
    EXPECT_EQ(controller.tcp_connections, 0);
    EXPECT_FALSE(controller.cleared);
    EXPECT_EQ(sink.errors, QStringList{QStringLiteral(
                               "当前节目已超出节目最大空间(131072字节),请重新修改后发送!")});
    EXPECT_EQ(redLines, QStringList{QStringLiteral("因 节目2   ( 131073 B ) 节目过大未能发送!")});
    EXPECT_FALSE(statuses.contains(QStringLiteral("发送成功!")));

    // An unticked large program is no refusal.
    sink.clear();
    // The same oversized file is now unticked. Its size is not held against the transfer, so the
    // clear-all frame goes out and program 0 follows.
    const transfer_result unticked = run({entry(1, 100), entry(2, 131073, false)}, true);
    EXPECT_TRUE(unticked.every_program_sent);
    EXPECT_TRUE(controller.cleared);
    EXPECT_EQ(controller.programs.keys(), QList<int>{0});
    EXPECT_TRUE(sink.errors.isEmpty());
}

TEST_F(Transfer, MissingFileIsSkipped) {
    useFixedTcp();
    // The path is only named and never written, so opening it fails. The red line gives place 0,
    // and the second entry keeps its place as program 1.
    transfer_entry missing{QStringLiteral("节目1"), folder.file("tmp/prg1/prg1.prz"), true};
    const transfer_result result = run({missing, entry(2, 5)}, false);
    EXPECT_TRUE(result.every_frame_sent);
    EXPECT_FALSE(result.every_program_sent);
    EXPECT_EQ(redLines, QStringList{QStringLiteral("节目 0 打开失败")});
    EXPECT_EQ(controller.programs.keys(), QList<int>{1});
}

// A program file that is no file to send (a pipe, a device, a file far too large) is refused
// at once with its reason; the other programs go.
TEST_F(Transfer, AProgramThatIsNoFileIsRefusedAtOnceAndTheOthersGo) {
    useFixedTcp();
    const QString path = folder.file("tmp/prg1/prg1.prz");
    // No entry call writes to this folder here, so it has to be created before a hostile file can
    // be put in it.
    QDir().mkpath(folder.file("tmp/prg1"));
    for (const HostileFile& hostile : hostile_files(ProgramTransfer::max_file_size)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        redLines.clear();
        sink.clear();
        // Without this, program 1 from the round before would satisfy the check below even if
        // nothing had been sent in this one.
        controller.programs.clear();
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        const transfer_result result =
            run({{QStringLiteral("节目1"), path, true}, entry(2, 5)}, false);
        EXPECT_FALSE(result.every_program_sent);
        EXPECT_EQ(controller.programs.keys(), QList<int>{1});
        // A file refused for its size gets the one line about size. Any other reason gives two
        // lines, the path with the reason and then the place in the list that failed to open.
        if (hostile.reason == bounded_file::too_large_reason(ProgramTransfer::max_file_size)) {
            EXPECT_EQ(redLines, QStringList{QStringLiteral("因 节目1 节目过大未能发送!")});
        } else {
            EXPECT_EQ(
                redLines,
                QStringList({QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason),
                             QStringLiteral("节目 0 打开失败")}));
        }
        // The next round makes its file at the same path, so this one has to be gone first.
        remove_hostile_file(path);
    }
}

TEST_F(Transfer, DroppedConnectionFailsTheExchange) {
    useFixedTcp();
    // 4000 bytes need eight data packets besides the start and end frames, so the limit of 3 cuts
    // the connection in the middle of the program.
    controller.drop_tcp_after = 3;
    const transfer_result result = run({entry(1, 4000)}, false);
    EXPECT_FALSE(result.every_frame_sent);
    EXPECT_EQ(sink.errors, QStringList{QStringLiteral("通信错误,请检查网络连接!")});
    EXPECT_NE(statuses.last(), QStringLiteral("发送成功!"));
    EXPECT_TRUE(controller.programs.isEmpty());
}

TEST_F(Transfer, LinkThatCannotOpenSendsNothing) {
    card.comm_mode = 1;
    card.net_mode = 1;
    card.controller_ip = loopback_address(22);
    const transfer_result result = run({entry(1, 10)}, true);
    EXPECT_FALSE(result.every_frame_sent);
    EXPECT_FALSE(result.closed_cleanly);
    EXPECT_EQ(sink.errors, QStringList{QStringLiteral("通信错误,请检查网络连接!")});
    // The line announcing a program is logged only once the link is open, so a failed opening
    // leaves the log empty and the error message is the only report.
    EXPECT_TRUE(logLines.isEmpty());
}

} // namespace
