// The exchanges with the simulated cluster server, with its faults.

#include "cluster/protocol/cluster_exchanges.h"
#include "cluster/protocol/cluster_login.h"
#include "cluster/protocol/cluster_submission.h"
#include "platform/bounded_file.h"

#include "cluster/support/cluster_fixture.h"
#include "support/hostile_files.h"
#include "support/planted_links.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

namespace {

using fault = reply_fault::kind;
// Plain numbers, because the simulated server keys its faults and records its received commands by
// int32_t, not by the enum.
constexpr int32_t login_code = int32_t(cluster_command::login);
constexpr int32_t full_code = int32_t(cluster_command::full_list);
constexpr int32_t changes_code = int32_t(cluster_command::list_changes);
constexpr int32_t ticket_code = int32_t(cluster_command::begin_submission);

// Gives an empty array for a file that cannot be opened, so the tests that use it compare with
// content that is not empty.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tests read the log through lines, where an entry is a style, a colon and the text, such as
// "red: ..." or "status: ...".
class ClusterExchangeTest : public ClusterFixture {
protected:
    // The time is left empty because the full list, in contrast to the list of changes, does not
    // depend on an earlier download.
    cluster_exchange::list_download downloadFull() {
        return cluster_exchange::download_list(connection, cluster_command::full_list, {}, tmp(),
                                               log);
    }
    // A login that must be answered: the connection is still in step.
    void expectLoginAnswered() {
        // Serves as a probe after another exchange: bytes left over from that exchange would be
        // read as the start of this reply, and the login would not come back as logged in.
        const auto r =
            cluster_exchange::login(connection, QStringLiteral("demo"), QStringLiteral("pw"), log);
        // ASSERT, because the next line dereferences the reply, which is there only when the
        // record was received.
        ASSERT_EQ(r.end, record_wait::received);
        EXPECT_EQ(r.reply->status, login_reply::logged_in);
    }
};

TEST_F(ClusterExchangeTest, LoginReplyIsTakenWholeHoweverItArrives) {
    struct login_case {
        const char* name;
        reply_fault fault;
        record_wait end;
    };
    // The whole reply is 1544 bytes, so the cut at 1544 loses nothing and still counts as
    // received, while the cut at 600 leaves an incomplete record that must be reported as dropped
    // and not handed on.
    const login_case cases[] = {
        {"at once", {}, record_wait::received},
        {"in three pieces", {fault::split, 30}, record_wait::received},
        {"late but within the wait", {fault::delay, 60}, record_wait::received},
        {"sent whole, then the connection closed", {fault::cut, 0, 1544}, record_wait::received},
        {"cut after 600 bytes", {fault::cut, 0, 600}, record_wait::dropped},
        {"connection dropped", {fault::drop}, record_wait::dropped},
        {"never", {fault::silence}, record_wait::timed_out},
    };
    for (const login_case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // A connection that was dropped or has timed out cannot serve the next case, so each one
        // starts on a new connection, with its fault set before connecting.
        connection.close();
        server.faults[login_code] = {c.fault};
        connectToServer();
        const auto r =
            cluster_exchange::login(connection, QStringLiteral("demo"), QStringLiteral("pw"), log);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.reply.has_value(), c.end == record_wait::received);
        if (r.reply) {
            EXPECT_EQ(r.reply->status, login_reply::logged_in);
            EXPECT_EQ(r.reply->terminal_groups, QStringLiteral("北区,南区"));
            EXPECT_EQ(r.bytes.size(), 1544);
        }
        // The exchange logs a line for the time-out alone; for a dropped connection it reports the
        // end and stays silent.
        EXPECT_EQ(lines, c.end == record_wait::timed_out
                             ? QStringList{QStringLiteral("red: 返回登陆状态超时!")}
                             : QStringList{});
    }
    EXPECT_EQ(server.logins.last(), QStringLiteral("demo/pw"));
}

TEST_F(ClusterExchangeTest, AfterATimeOutTheConnectionSendsNothingMoreUntilItIsClosed) {
    // The delay of 3000 is longer than the client's wait, so the reply is still on its way when
    // login() gives up.
    server.faults[login_code] = {{fault::delay, 3000}};
    connectToServer();
    EXPECT_EQ(
        cluster_exchange::login(connection, QStringLiteral("demo"), QStringLiteral("pw"), log).end,
        record_wait::timed_out);
    // The late reply would be taken for the next answer: nothing more is sent.
    EXPECT_TRUE(connection.isOpen());
    // The connection is still open, yet write() refuses. This is what keeps every later exchange
    // from reading the late login reply as its own answer, as the download below shows with
    // not_sent.
    EXPECT_FALSE(connection.write(command_record(cluster_command::full_list)));
    EXPECT_EQ(downloadFull().outcome, cluster_exchange::list_outcome::not_sent);
    EXPECT_TRUE(connection.close());
    // Neither the direct write nor the download reached the server: the login is the one command
    // it saw.
    EXPECT_EQ(server.commands, QList<int32_t>{login_code});
}

TEST_F(ClusterExchangeTest, WrongPasswordIsAnsweredWithStatusTwo) {
    connectToServer();
    const auto r =
        cluster_exchange::login(connection, QStringLiteral("demo"), QStringLiteral("no"), log);
    // A refused password is still a complete answer, so the reply is present and the refusal is
    // told by its status, not by the end of the exchange.
    ASSERT_TRUE(r.reply);
    EXPECT_EQ(r.reply->status, login_reply::refused);
}

TEST_F(ClusterExchangeTest, CredentialsThatDoNotFitAreNotSent) {
    connectToServer();
    // A user name of 32 characters is already too long. The check comes before anything is
    // written, so the connection stays in step and the next login on it works.
    const auto r = cluster_exchange::login(connection, QString(32, QLatin1Char('u')),
                                           QStringLiteral("pw"), log);
    EXPECT_TRUE(r.credentials_too_long);
    EXPECT_EQ(lines, QStringList{QStringLiteral("red: 用户名或密码过长!")});
    expectLoginAnswered();
    // One login, which is the probe above; the oversized name never reached the server.
    EXPECT_EQ(server.logins.size(), 1);
}

TEST_F(ClusterExchangeTest, ListFileIsStoredWholeInPiecesWithoutTheBytesAfterIt) {
    // Sizes on and just past multiples of 1024, where copying in blocks tends to go wrong: 1024 is
    // one full block, 1025 leaves a single byte for the second, and 5000 is four blocks and 904
    // bytes.
    for (const int size : {1, 1024, 1025, 2048, 5000}) {
        SCOPED_TRACE(size);
        server.full_list = counting_bytes(size);
        // Sent by the server behind the list. It must end up neither in the stored file nor at the
        // start of the next reply.
        server.after_list = "JUNK";
        connectToServer();
        const auto r = downloadFull();
        ASSERT_EQ(r.outcome, cluster_exchange::list_outcome::received);
        EXPECT_EQ(r.file, tmp() + QStringLiteral("dtu_list.xml"));
        EXPECT_EQ(file_bytes(r.file), server.full_list);
        // The bytes after the file are discarded before the next request.
        expectLoginAnswered();
        connection.close();
    }
    // Dropping the extra bytes is silent: no line is logged for them.
    EXPECT_TRUE(lines.isEmpty()) << qPrintable(lines.join('\n'));
}

TEST_F(ClusterExchangeTest, AListTakesThePlaceOfALinkRatherThanWritingThroughIt) {
    PlantedLinks links;
    // The link is planted under the name the list will be stored as, so opening that name for
    // writing would follow it and change the file it points to.
    links.toFile(tmp() + QStringLiteral("dtu_list.xml"));
    server.full_list = counting_bytes(1500);
    connectToServer();
    const auto r = downloadFull();
    ASSERT_EQ(r.outcome, cluster_exchange::list_outcome::received);
    // The stored list must be a file of its own at that name, with the link gone and its target
    // unchanged.
    EXPECT_TRUE(is_plain_file(r.file));
    EXPECT_EQ(file_bytes(r.file), server.full_list);
    EXPECT_EQ(links.changesOutside(), "");
}

TEST_F(ClusterExchangeTest, BytesNobodyAskedForAreKeptOnlyUpToABoundAndDroppedBeforeARequest) {
    server.after_login = QByteArray(64 * 1024, 'x');
    server.full_list = counting_bytes(5000);
    connectToServer();
    expectLoginAnswered();
    // A condition that is never true turns waitFor() into a plain pause, here to let the unasked
    // bytes arrive.
    waitFor([] { return false; }, 300);
    EXPECT_LE(connection.unreadBytes(), ClusterConnection::receive_buffer_size);
    // What waited beyond the kept bytes is not taken for the list's header either.
    const auto r = downloadFull();
    ASSERT_EQ(r.outcome, cluster_exchange::list_outcome::received);
    // If any of the waiting x bytes were read as the list's header, its name and size would be
    // nonsense and the file could not match.
    EXPECT_EQ(file_bytes(r.file), server.full_list);
}

// Far more than the kept bytes and the system's buffers hold: whether the next request comes
// at once or after a while, none of it is taken for the list's header, and while the client
// is idle it reads and drops what comes.
TEST_F(ClusterExchangeTest, MegabytesNobodyAskedForNeverReachTheNextRequest) {
    server.after_login = QByteArray(2 * 1024 * 1024, 'x');
    server.full_list = counting_bytes(5000);
    // With 0 the request goes out while the two megabytes are still coming in; with 300 the client
    // has had time to drain them, which the check for no unread bytes confirms.
    for (const int idle_ms : {0, 300}) {
        SCOPED_TRACE(idle_ms);
        lines.clear();
        connectToServer();
        expectLoginAnswered();
        if (idle_ms > 0) {
            waitFor([] { return false; }, idle_ms);
            EXPECT_EQ(connection.unreadBytes(), 0);
        }
        const auto r = downloadFull();
        ASSERT_EQ(r.outcome, cluster_exchange::list_outcome::received);
        EXPECT_EQ(file_bytes(r.file), server.full_list);
        EXPECT_TRUE(lines.isEmpty()) << qPrintable(lines.join('\n'));
        // The download must leave the connection in step as well, with none of the flood surfacing
        // in a later reply.
        expectLoginAnswered();
        connection.close();
    }
}

TEST_F(ClusterExchangeTest, ChangesCarryTheTimeOfTheLastDownload) {
    server.changes_list = "changes";
    connectToServer();
    const auto r = cluster_exchange::download_list(connection, cluster_command::list_changes,
                                                   {2013, 3, 1, 9, 59, 57}, tmp(), log);
    EXPECT_EQ(r.outcome, cluster_exchange::list_outcome::received);
    EXPECT_EQ(file_bytes(r.file), QByteArray("changes"));
    ASSERT_EQ(server.times.size(), 1);
    // Compared in the encoded form that goes over the wire, so the two times match exactly when
    // their records do.
    EXPECT_EQ(time_record(server.times.first()), time_record({2013, 3, 1, 9, 59, 57}));
    // The time record that follows the command is not counted as a command, so a single code is
    // expected.
    EXPECT_EQ(server.commands, QList<int32_t>{changes_code});
}

TEST_F(ClusterExchangeTest, ListDownloadFaults) {
    using outcome = cluster_exchange::list_outcome;
    struct list_case {
        const char* name;
        reply_fault fault;
        QString file_name;
        // Left unset, the server states the real length of the list. A value replaces it in the
        // header while the data stays at 2100 bytes, so 3000 leaves the client waiting for 900
        // bytes that never come.
        std::optional<int32_t> size;
        outcome expected;
        const char* stored; // file left in tmp/ (nullptr: none)
        // Whether the client still knows where the next reply begins. After an unusable name the
        // size is valid, so the data can be read and thrown away; after an unusable size the end
        // of the data is unknown and the connection must not be used again.
        bool in_step;       // a login afterwards is answered
        const char* line;   // logged (nullptr: nothing)
    };
    const QString list = QStringLiteral("dtu_list.xml");
    // Folders in the server's name are dropped, with either kind of slash, so "../../escape.xml"
    // is stored as escape.xml in the given folder. For the cut and reset cases the 268 header
    // bytes are followed by 1500 of the 2100 data bytes; that partial file is left in place, while
    // a time-out leaves none.
    const list_case cases[] = {
        {"split header and file",
         {fault::split, 20},
         list,
         {},
         outcome::received,
         "dtu_list.xml",
         true,
         nullptr},
        {"size 0", {}, list, 0, outcome::empty, nullptr, true, nullptr},
        {"name climbing out of tmp/",
         {},
         QStringLiteral("../../escape.xml"),
         {},
         outcome::received,
         "escape.xml",
         true,
         nullptr},
        {"name with a Windows folder",
         {},
         QStringLiteral("C:\\lists\\w.xml"),
         {},
         outcome::received,
         "w.xml",
         true,
         nullptr},
        {"name that is no file name",
         {},
         QStringLiteral(".."),
         {},
         outcome::not_stored,
         nullptr,
         true,
         "red: 服务器返回的文件头无效!"},
        {"name without a terminator",
         {},
         QString(128, QLatin1Char('n')),
         {},
         outcome::not_stored,
         nullptr,
         true,
         "red: 服务器返回的文件头无效!"},
        {"negative size",
         {},
         list,
         -5,
         outcome::bad_size,
         nullptr,
         false,
         "red: 服务器返回的文件头无效!"},
        {"size of 2 GiB",
         {},
         list,
         std::numeric_limits<int32_t>::max(),
         outcome::bad_size,
         nullptr,
         false,
         "red: 服务器返回的文件头无效!"},
        {"size beyond what comes",
         {},
         list,
         3000,
         outcome::timed_out,
         nullptr,
         false,
         "red: 获取更新列表超时,请重试!"},
        {"no header",
         {fault::silence},
         list,
         {},
         outcome::timed_out,
         nullptr,
         false,
         "red: 获取更新列表超时,请重试!"},
        {"dropped before the header",
         {fault::drop},
         list,
         {},
         outcome::header_lost,
         nullptr,
         false,
         nullptr},
        {"closed in the middle of the file",
         {fault::cut, 0, 268 + 1500},
         list,
         {},
         outcome::file_cut,
         "dtu_list.xml",
         false,
         nullptr},
        {"reset in the middle of the file",
         {fault::reset, 0, 268 + 1500},
         list,
         {},
         outcome::file_cut,
         "dtu_list.xml",
         false,
         nullptr},
    };
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears out what the previous case stored, which would otherwise be counted among the
        // files of this one.
        QDir(tmp()).removeRecursively();
        QDir().mkpath(tmp() + QStringLiteral("sub"));
        lines.clear();
        server.full_list = counting_bytes(2100);
        server.list_file_name = c.file_name;
        server.list_size = c.size;
        server.faults[full_code] = {c.fault};
        connection.close();
        connectToServer();
        // A server's names are taken inside tmp/sub/ here, so that nothing may reach tmp/.
        const auto r = cluster_exchange::download_list(connection, cluster_command::full_list, {},
                                                       tmp() + QStringLiteral("sub/"), log);
        EXPECT_EQ(r.outcome, c.expected);
        QStringList left = QDir(tmp() + QStringLiteral("sub")).entryList(QDir::Files);
        EXPECT_EQ(left, c.stored ? QStringList{QString::fromUtf8(c.stored)} : QStringList{});
        // The listing takes files and not folders, so sub itself does not show up; a file here
        // would have got out of the folder passed to the download.
        EXPECT_EQ(QDir(tmp()).entryList(QDir::Files), QStringList{});
        // The content is compared for complete downloads. After a cut, the check is that the file
        // is there and the outcome says it is not whole.
        if (c.stored && c.expected == outcome::received) {
            EXPECT_EQ(file_bytes(r.file), server.full_list);
        }
        EXPECT_EQ(lines, c.line ? QStringList{QString::fromUtf8(c.line)} : QStringList{});
        // write() doubles as the probe: it refuses once the connection is out of step. It comes
        // last because, where it succeeds, it sends a command whose reply nobody reads; the next
        // case closes the connection.
        EXPECT_EQ(connection.write(command_record(cluster_command::login)), c.in_step);
    }
}

TEST_F(ClusterExchangeTest, ChangesTimeOutWithTheirOwnText) {
    server.faults[changes_code] = {{fault::silence}};
    connectToServer();
    cluster_exchange::download_list(connection, cluster_command::list_changes, {}, tmp(), log);
    // The text for changes ends without the exclamation mark that the full list's time-out
    // carries, so the two must not be merged into one string.
    EXPECT_EQ(lines, QStringList{QStringLiteral("red: 获取更新列表超时,请重试")});
}

TEST_F(ClusterExchangeTest, UploadSendsTheFileInPiecesWithProgress) {
    connectToServer();
    const QString path = writeFile(QStringLiteral("prg1.prz"), 2500);
    EXPECT_TRUE(cluster_exchange::upload_file(connection, QStringLiteral("ticket-1"), path, log));
    // The percentages follow from pieces of 1024 bytes and are cut, not rounded: 1024 of 2500 is
    // 40.96 and shows as 40, 2048 is 81.92 and shows as 81, and the last 452 bytes make 100.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("black: [ prg1.prz ]开始上传..."),
                                  QStringLiteral("status: 已上传 40 %"),
                                  QStringLiteral("status: 已上传 81 %"),
                                  QStringLiteral("status: 已上传 100 %"),
                                  QStringLiteral("black: [ prg1.prz ]上传完成!")}));
    lines.clear();
    // An empty file goes as a header with size 0 and no data.
    EXPECT_TRUE(cluster_exchange::upload_file(connection, QStringLiteral("ticket-1"),
                                              writeFile(QStringLiteral("empty.txt"), 0), log));
    // With no data there is no piece to report, so no status line appears between start and end.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("black: [ empty.txt ]开始上传..."),
                                  QStringLiteral("black: [ empty.txt ]上传完成!")}));
    // A missing file sends nothing.
    lines.clear();
    EXPECT_FALSE(cluster_exchange::upload_file(connection, QStringLiteral("ticket-1"),
                                               tmp() + QStringLiteral("gone.prz"), log));
    EXPECT_EQ(lines, QStringList{QStringLiteral("bare: 文件不存在!")});
    // A file that cannot be read goes as a header with size 0, and the upload failed.
    lines.clear();
    // A folder in the file's place exists but cannot be read as a file, which sets it apart from
    // the missing file above.
    QDir().mkpath(tmp() + QStringLiteral("folder.prz"));
    EXPECT_FALSE(cluster_exchange::upload_file(connection, QStringLiteral("ticket-1"),
                                               tmp() + QStringLiteral("folder.prz"), log));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("red: 文件打开出错!"),
                                  QStringLiteral("red: 文件无法读取: %1 (%2)")
                                      .arg(tmp() + QStringLiteral("folder.prz"),
                                           bounded_file::not_regular_reason())}));

    // Sent to mark the end: commands on one connection arrive in order, so once the commit is
    // there the uploads before it are complete and can be checked.
    ASSERT_TRUE(cluster_exchange::commit(connection, cluster_command::commit_content,
                                         QByteArray(268, 'c')));
    ASSERT_TRUE(waitFor([&] { return server.commits.size() == 1; }));
    // Four calls, three uploads: the missing file sent no header, while the folder did.
    ASSERT_EQ(server.uploads.size(), 3);
    EXPECT_EQ(server.uploads[0].target, QStringLiteral("ticket-1"));
    EXPECT_EQ(server.uploads[0].name, QStringLiteral("prg1.prz"));
    EXPECT_EQ(server.uploads[0].size, 2500);
    EXPECT_EQ(server.uploads[0].bytes, counting_bytes(2500));
    EXPECT_EQ(server.uploads[1].size, 0);
    EXPECT_EQ(server.uploads[2].name, QStringLiteral("folder.prz"));
    EXPECT_EQ(server.uploads[2].size, 0);
}

// A file that is no file to upload (a pipe, a device, a file far larger than any submission
// carries) goes as an upload of size 0 that failed, and the log says which file and why.
TEST_F(ClusterExchangeTest, WhatIsNoFileToUploadGoesEmptyAndFails) {
    connectToServer();
    const QString path = writeFile(QStringLiteral("prg1.prz"), 0);
    int attempts = 0;
    for (const HostileFile& hostile : hostile_files(cluster_exchange::max_upload_file_size)) {
        SCOPED_TRACE(hostile.what);
        // The hostile file is made under the same name, so the plain file writeFile() put there,
        // used to obtain the path, has to go first.
        QFile::remove(path);
        ASSERT_TRUE(hostile.make(path));
        lines.clear();
        {
            // The inner block ends both guards before the file is removed, so they cover the
            // upload and nothing else.
            const FilePermissionsHeld permissions;
            const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
            EXPECT_FALSE(
                cluster_exchange::upload_file(connection, QStringLiteral("ticket-1"), path, log));
        }
        ++attempts;
        // No line announces the start of an upload here, since opening the file fails first.
        EXPECT_EQ(
            lines,
            (QStringList{QStringLiteral("red: 文件打开出错!"),
                         QStringLiteral("red: 文件无法读取: %1 (%2)").arg(path, hostile.reason)}));
        remove_hostile_file(path);
    }
    // Each attempt must have sent its header even though it failed, so the count of uploads has to
    // reach the count of attempts.
    ASSERT_TRUE(waitFor([&] { return server.uploads.size() == attempts; }));
    for (const auto& upload : server.uploads)
        EXPECT_EQ(upload.size, 0);
}

TEST_F(ClusterExchangeTest, CommitReturnsTheTicketUnchanged) {
    connectToServer();
    const auto answer = cluster_exchange::request_ticket(connection, log);
    ASSERT_TRUE(answer.ticket);
    EXPECT_EQ(answer.ticket->name, QStringLiteral("ticket-1"));
    // The ticket's raw bytes are handed back, not a record rebuilt from its name; rebuilding would
    // lose the 12 bytes that follow the first 256.
    ASSERT_TRUE(cluster_exchange::commit(connection, cluster_command::commit_command,
                                         answer.ticket->bytes));
    ASSERT_TRUE(waitFor([&] { return server.commits.size() == 1; }));
    // Code 9 stands for commit_command; the submission tests expect 8 for commit_content.
    EXPECT_EQ(server.commits[0].code, 9);
    // Bytes 256..267 as the server sent them, although they make no sense as a size.
    EXPECT_EQ(server.commits[0].ticket.mid(256), QByteArray::fromHex("DEADBEEF0102030405060708"));
    EXPECT_EQ(server.commits[0].ticket, answer.ticket->bytes);
}

class SubmissionTest : public ClusterFixture {
protected:
    // Writes the four files anew on each call, so a test may delete one without harming the next.
    // The order of the list is the order in which they are uploaded.
    QStringList files() {
        return {writeFile(QStringLiteral("prg1.prz"), 1500),
                writeFile(QStringLiteral("prg3.prz"), 700),
                writeFile(QStringLiteral("comlist.xml"), 90),
                writeFile(QStringLiteral("dtulist.txt"), 9)};
    }
    QStringList uploadedNames() const {
        QStringList names;
        for (const received_upload& u : server.uploads)
            names.append(u.target + QLatin1Char('/') + u.name);
        return names;
    }
    // Lets the server take in what was sent.
    void settle() {
        // For tests that expect something not to arrive: there is no event to wait for, so they
        // give the server a moment before looking.
        waitFor([] { return false; }, 50);
    }
};

TEST_F(SubmissionTest, EveryFileGoesUnderTheTicketThenTheCommit) {
    connectToServer();
    EXPECT_EQ(run_submission(connection, files(), cluster_command::commit_content, log),
              submission_end::committed);
    ASSERT_TRUE(waitFor([&] { return server.commits.size() == 1; }));
    EXPECT_EQ(uploadedNames(),
              (QStringList{QStringLiteral("ticket-1/prg1.prz"), QStringLiteral("ticket-1/prg3.prz"),
                           QStringLiteral("ticket-1/comlist.xml"),
                           QStringLiteral("ticket-1/dtulist.txt")}));
    // Index 1 is prg3.prz, the file of 700 bytes. Checking the second upload shows that the data
    // of the first did not run over into it.
    EXPECT_EQ(server.uploads[1].bytes, counting_bytes(700));
    EXPECT_EQ(server.commits[0].code, 8);
    // The codes in order: 5 asks for the ticket, 6 goes out once for each of the four files, and 8
    // commits. The commit must come last.
    EXPECT_EQ(server.commands, (QList<int32_t>{5, 6, 6, 6, 6, 8}));
}

TEST_F(SubmissionTest, NoCommitUnlessEveryUploadWentOutWhole) {
    struct failure_case {
        const char* name;
        // Receives the server and the file list by reference, so a case can set a fault, change
        // the ticket or delete a file before the submission starts.
        std::function<void(SimulatedClusterServer&, QStringList&)> arrange;
        submission_end end;
        int uploads; // that reached the server
        const char* line;
    };
    // The missing program gives 3 uploads, not 1: the submission carries on with the remaining
    // files and then withholds the commit. A connection dropped after 1000 of the first file's
    // 1500 bytes ends it there, with that one upload begun.
    const failure_case cases[] = {
        {"ticket never comes",
         [](SimulatedClusterServer& s, QStringList&) {
             s.faults[ticket_code] = {{fault::silence}};
         },
         submission_end::no_ticket, 0, "red: receive file header timeout !!!"},
        {"connection dropped instead of a ticket",
         [](SimulatedClusterServer& s, QStringList&) { s.faults[ticket_code] = {{fault::drop}}; },
         submission_end::no_ticket, 0, nullptr},
        {"ticket name without a terminator",
         [](SimulatedClusterServer& s, QStringList&) {
             s.ticket_name = [](int) { return QString(128, QLatin1Char('t')); };
         },
         submission_end::no_ticket, 0, "red: 服务器返回的文件头无效!"},
        {"a packed program is missing",
         [](SimulatedClusterServer&, QStringList& f) { QFile::remove(f[1]); },
         submission_end::upload_failed, 3, "bare: 文件不存在!"},
        {"connection dropped during the first upload",
         [](SimulatedClusterServer& s, QStringList&) { s.drop_after_upload_bytes = 1000; },
         submission_end::upload_failed, 1, nullptr},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        server.uploads.clear();
        server.commits.clear();
        server.faults.clear();
        // Undoes what an earlier case may have arranged: -1 switches the drop off, and the line
        // below brings back the ordinary ticket names.
        server.drop_after_upload_bytes = -1;
        server.ticket_name = [](int n) { return QStringLiteral("ticket-%1").arg(n); };
        lines.clear();
        QStringList submitted = files();
        c.arrange(server, submitted);
        // Long enough a pause after each upload for a drop to reach the client.
        cluster_timing timing = short_cluster_timing();
        timing.submission_pause_ms = 30;
        connection.setTiming(timing);
        connection.close();
        connectToServer();
        EXPECT_EQ(run_submission(connection, submitted, cluster_command::commit_content, log),
                  c.end);
        // Without this pause a commit sent by mistake might still be on its way, and the check for
        // no commits would pass too early.
        settle();
        EXPECT_EQ(server.uploads.size(), c.uploads);
        EXPECT_TRUE(server.commits.isEmpty());
        if (c.line) {
            // Looks for the one line among others, because uploads that did go out have logged
            // their own progress. Cases with a null line are not checked for text.
            EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << qPrintable(lines.join('\n'));
        }
    }
}

TEST_F(SubmissionTest, WithoutAConnectionNothingIsSent) {
    // The test never calls connectToServer(), so the submission must stop before it asks for a
    // ticket.
    EXPECT_EQ(run_submission(connection, files(), cluster_command::commit_command, log),
              submission_end::not_open);
    settle();
    EXPECT_TRUE(server.commands.isEmpty());
}

TEST(ClusterPort, APortTextStandsForItsNumberOrTheFallback) {
    // Text that is not a whole number gives the fallback 50616, and "12ab" is not read as 12. A
    // number outside the port range gives 0 instead: 65536 is one past the largest port, and -1
    // lies below it.
    const std::pair<const char*, quint16> cases[] = {
        {"50615", 50615}, {"1", 1}, {"65535", 65535}, {"", 50616},  {"abc", 50616},
        {"12ab", 50616},  {"0", 0}, {"65536", 0},     {"70000", 0}, {"-1", 0},
    };
    for (const auto& [text, port] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(cluster_port(QString::fromUtf8(text)), port);
    }
}

class LoginAttemptTest : public ClusterFixture {
protected:
    int pings = 0;
    // Reports each ping as timed out, so the tests show that a login does not depend on the pings
    // being answered. The function captures the fixture to count the calls.
    login_pings countingPings() {
        return {[this](const QString& host) {
                    EXPECT_EQ(host, QStringLiteral("127.0.0.1"));
                    ++pings;
                    return ping_result::timed_out;
                },
                true};
    }
};

TEST_F(LoginAttemptTest, PingsThreeTimesConnectsAndLogsIn) {
    const login_attempt a = attempt_login(
        connection,
        {QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("demo"), QStringLiteral("pw")},
        countingPings(), log);
    // Three pings are made although none is answered, and the connection is tried after them all
    // the same.
    EXPECT_EQ(pings, 3);
    ASSERT_EQ(a.end, login_end::answered);
    EXPECT_EQ(a.reply->status, login_reply::logged_in);
    EXPECT_EQ(lines, QStringList{QStringLiteral("black: 已连接至服务器 : 127.0.0.1")});
    // A second login on the open connection cannot connect.
    lines.clear();
    // The first login left the connection open, so this attempt fails at connecting and is told
    // with the same text as a silent host. Empty pings are passed, since pinging is not the point
    // here.
    EXPECT_EQ(attempt_login(connection,
                            {QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("demo"),
                             QStringLiteral("pw")},
                            {}, log)
                  .end,
              login_end::not_connected);
    EXPECT_EQ(lines, QStringList{QStringLiteral("red: 远程主机无响应")});
}

TEST_F(LoginAttemptTest, ANobodyListeningOrPortZeroIsReportedAsNoAnswer) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress(QHostAddress::LocalHost)));
    // Listening first lets the system choose a free port; after close() nobody answers on that
    // number, which is what the first case needs.
    const quint16 unused = closed.serverPort();
    closed.close();
    // Port 0 is included because cluster_port() returns it for numbers out of range, so a mistyped
    // port ends in the ordinary message that the host does not answer.
    for (const quint16 port : {unused, quint16(0)}) {
        SCOPED_TRACE(port);
        lines.clear();
        const login_attempt a = attempt_login(
            connection,
            {QStringLiteral("127.0.0.1"), port, QStringLiteral("demo"), QStringLiteral("pw")},
            countingPings(), log);
        EXPECT_EQ(a.end, login_end::not_connected);
        EXPECT_EQ(lines, QStringList{QStringLiteral("red: 远程主机无响应")});
    }
}

} // namespace
