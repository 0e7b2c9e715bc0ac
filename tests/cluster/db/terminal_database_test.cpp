/*
 * Drives the terminal database through its public calls against real SQLite files in a temporary
 * directory. The fixture creates a valid file and opens it; tests then store lists and logins
 * through that one object and read them back, or point open() at other files and check the refusal
 * and the error text. Schemas and triggers that the class would not make itself go in over a
 * second SQLite connection to the same file, which is closed and removed by name afterwards.
 * Because open() refuses triggers on the program's tables, tests that need such a trigger add it
 * after the fixture has opened the file.
 */
#include "cluster/db/terminal_database.h"

#include "cluster/support/simulated_cluster_server.h"
#include "cluster/support/terminal_database_file.h"
#include "cluster/support/terminal_record_printer.h"
#include "platform/bounded_file.h"
#include "support/hostile_files.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so a comparison with
// empty bytes does not tell the two apart.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Month, day and hour have one digit here, so the stored text shows whether they are padded with
// zeros: the tests expect 2013-03-01 09:59:59.
const QDateTime download_start(QDate(2013, 3, 1), QTime(9, 59, 59));

class TerminalDatabaseTest : public ::testing::Test {
protected:
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. The data folder is not made here, so create_terminal_database() is relied on for
    // it.
    TerminalDatabaseTest() : path(dir.path() + QStringLiteral("/data/dtu.mdb")) {
        EXPECT_TRUE(create_terminal_database(path));
        database = TerminalDatabase::open(path);
        EXPECT_TRUE(database);
    }

    // Runs a statement on a connection of its own (triggers and the like).
    void execute(const QString& statement) const {
        {
            // The inner block ends the lives of the query and of the connection handle before
            // removeDatabase() runs. Qt requires that order: a handle still alive would make it
            // warn that the connection is in use and would break open queries.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(statement)) << qPrintable(statement);
        }
        // Gives the name "side" back, so a later call can add a connection under it again.
        QSqlDatabase::removeDatabase(QStringLiteral("side"));
    }

    // Keeps the order in which terminals() lists the rows, so a comparison with the result checks
    // the sorting as well as the content.
    QList<qint64> ids() const {
        QList<qint64> all;
        // Held in a named variable for the loop: a range taken straight from value() of a
        // temporary could refer to a list that is already gone.
        const QList<terminal_record> stored = database->terminals().value();
        for (const terminal_record& t : stored)
            all.append(t.id);
        return all;
    }

    // Declaration order matters. The path is built from dir, which must therefore be constructed
    // first, and members are destroyed in reverse, so the database object is gone before the
    // directory is deleted.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TerminalDatabase> database;
};

TEST_F(TerminalDatabaseTest, AFileThatIsNotTheDatabaseIsReportedAndLeftAlone) {
    QString error;
    const QString missing = dir.path() + QStringLiteral("/data/none.mdb");
    // SQLite by default creates a file that does not exist when asked to open it, so the test also
    // checks that the failed open left nothing at this path.
    EXPECT_FALSE(TerminalDatabase::open(missing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));

    struct foreign_case {
        const char* name;
        QByteArray bytes;
    };
    // The length 18 is given because the text holds NUL bytes: 15 characters and 3 NULs. Without
    // it the array would end at the first NUL. The empty file matters because SQLite itself
    // accepts one as a new, empty database.
    const foreign_case cases[] = {
        {"an old database of another kind",
         QByteArray("Standard Jet DB\0\0\0", 18) + QByteArray(2000, 'j')},
        {"an empty file", QByteArray()},
        {"text", "terminals: 12, 7, 30\n"},
    };
    for (const foreign_case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString foreign = dir.path() + QStringLiteral("/foreign.mdb");
        QFile file(foreign);
        // The path is shared by the cases, so Truncate is needed: otherwise the tail of the first
        // case's 2018 bytes could remain behind a shorter text.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing flushes the buffered bytes; open() would otherwise look at a file that is still
        // incomplete.
        file.close();
        error.clear();
        EXPECT_FALSE(TerminalDatabase::open(foreign, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(file_bytes(foreign), c.bytes);
    }
}

// SQLite opens the file itself: what is no regular file (a pipe it would wait on, a device
// it would read) is never handed to it, and the reason names the file.
TEST_F(TerminalDatabaseTest, WhatIsNoRegularFileIsNeverOpened) {
    // Hides the fixture's path of the same name, which is why the valid database is reached
    // through this->path at the end.
    const QString path = dir.path() + QStringLiteral("/odd.mdb");
    for (const HostileFile& hostile : hostile_files(1 << 20)) {
        // Keeps the kinds that are refused for not being regular files. The next test runs the
        // unfiltered set, with the database's own size bound.
        if (hostile.reason != bounded_file::not_regular_reason())
            continue;
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        // A named object, so it lives to the end of the loop body and spans both calls below; an
        // unnamed temporary would end within its own statement.
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        EXPECT_FALSE(TerminalDatabase::looksLikeDatabase(path));
        QString error;
        EXPECT_FALSE(TerminalDatabase::open(path, &error));
        EXPECT_EQ(error, QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));
        remove_hostile_file(path);
    }
    // The counterpart to the refusals: a check that answered false to everything would pass the
    // loop but fail here.
    EXPECT_TRUE(TerminalDatabase::looksLikeDatabase(this->path));
}

// Whatever cannot be opened as the database is told naming the file and why: a file past
// the database's bound (a sparse file of gigabytes) is not handed to SQLite, which would say
// only that it is no database; one without permission is refused by the system.
TEST_F(TerminalDatabaseTest, WhatCannotBeOpenedIsToldWithItsPathAndReason) {
    const QString path = dir.path() + QStringLiteral("/odd.mdb");
    for (const HostileFile& hostile : hostile_files(TerminalDatabase::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        // Made after the hostile file and alive until the iteration ends, so it is in force during
        // open() and while the file is removed.
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        QString error;
        EXPECT_FALSE(TerminalDatabase::open(path, &error));
        // The form of arg() with two strings fills both places in one pass, so a percent sign
        // followed by a digit inside the path would not be taken for a placeholder.
        EXPECT_EQ(error, QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));
        remove_hostile_file(path);
    }
    QFile text(path);
    // 4096 readable bytes in a regular file pass the checks the loop was about, so the refusal now
    // comes from the content. The message then has another form, the path, a colon and a reason,
    // of which the test fixes the first part.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write(QByteArray(4096, 't')) > 0);
    text.close();
    QString error;
    EXPECT_FALSE(TerminalDatabase::open(path, &error));
    EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << error.toStdString();
}

// The file is sound SQLite and even has a table named terminal, but with two columns and without
// local_info. It must be refused as it stands; the byte comparison shows that open() does not add
// what is lacking.
TEST_F(TerminalDatabaseTest, SqliteFileWithoutTheTablesIsRefused) {
    const QString other = dir.path() + QStringLiteral("/other.mdb");
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(other);
        ASSERT_TRUE(db.open());
        // The query is a temporary that ends with this statement, so it does not hold the
        // connection when the name is removed below.
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE terminal (ID INTEGER, Alias TEXT)"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const QByteArray before = file_bytes(other);
    EXPECT_FALSE(TerminalDatabase::open(other));
    EXPECT_EQ(file_bytes(other), before);
}

// Each case starts from a valid database and changes its schema alone, so the outcome can be put
// down to that change.
TEST_F(TerminalDatabaseTest, ViewsInPlaceOfTheTablesAndTriggersOnThemAreRefused) {
    // Each, but the last, would have the program's own reads or writes run what the file
    // computes, here without end.
    const QString endless =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");
    // The 13 columns of terminal besides ID. With them the view offers the same names as the
    // table, so a check of column names alone would let it through.
    const QString nulls = QStringLiteral(
        "NULL AS Alias, NULL AS Status, NULL AS Owner, NULL AS LoginTime, NULL AS LogoutTime, "
        "NULL AS SendBytes, NULL AS ReceiveBytes, NULL AS IP, NULL AS SN, NULL AS ComPos, "
        "NULL AS ComFile, NULL AS Progress, NULL AS ComCounts");
    struct schema_case {
        const char* name;
        QStringList statements;
        bool refused;
    };
    // The tables are dropped first because SQLite keeps tables and views in one set of names. The
    // case in capitals is there because SQLite matches table names without regard to case, so that
    // trigger does fire on local_info. The last case shows that views and triggers are not refused
    // as such, but for touching the program's tables.
    const schema_case cases[] = {
        {"terminal an endless view",
         {QStringLiteral("DROP TABLE terminal"), QStringLiteral("CREATE VIEW terminal AS ") +
                                                     endless + QStringLiteral("SELECT i AS ID, ") +
                                                     nulls + QStringLiteral(" FROM n")},
         true},
        {"local_info an endless view",
         {QStringLiteral("DROP TABLE local_info"),
          QStringLiteral("CREATE VIEW local_info AS ") + endless +
              QStringLiteral("SELECT i AS ID, NULL AS ServerIP, NULL AS UserName, NULL AS "
                             "LastUpdateTime FROM n")},
         true},
        {"an endless trigger on what is stored in terminal",
         {QStringLiteral("CREATE TABLE x (i)"),
          QStringLiteral("CREATE TRIGGER grow AFTER INSERT ON terminal BEGIN INSERT INTO x ") +
              endless + QStringLiteral("SELECT i FROM n; END")},
         true},
        {"a trigger on local_info named in capitals",
         {QStringLiteral("CREATE TRIGGER t BEFORE UPDATE ON LOCAL_INFO BEGIN SELECT 1; END")},
         true},
        {"a view and a trigger on a table of their own",
         {QStringLiteral("CREATE TABLE x (i)"), QStringLiteral("CREATE VIEW v AS SELECT i FROM x"),
          QStringLiteral("CREATE TRIGGER t AFTER INSERT ON x BEGIN SELECT 1; END")},
         false},
    };
    int n = 0;
    for (const schema_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file for each case, schema1.mdb to schema5.mdb, so no schema change carries over
        // into the next one.
        const QString file = dir.path() + QStringLiteral("/schema%1.mdb").arg(++n);
        ASSERT_TRUE(create_terminal_database(file));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& statement : c.statements)
                ASSERT_TRUE(q.exec(statement)) << qPrintable(statement);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("schema"));
        // Read after the side connection is gone, so the bytes include the altered schema and
        // later differences can come from open() alone.
        const QByteArray before = file_bytes(file);
        QString error;
        const std::unique_ptr<TerminalDatabase> opened = TerminalDatabase::open(file, &error);
        EXPECT_EQ(!opened, c.refused);
        EXPECT_EQ(error,
                  c.refused
                      ? QStringLiteral("%1 不是终端数据库: 其中的表是视图或带有触发器").arg(file)
                      : QString());
        // Holds for the accepted case too: opening a database must not write to it.
        EXPECT_EQ(file_bytes(file), before);
    }
}

TEST_F(TerminalDatabaseTest, FullListReplacesTheTableAndIsListedByOwnerThenStatus) {
    ASSERT_TRUE(
        database
            ->storeList({sample_terminal(99, QStringLiteral("old"), true)}, true, download_start)
            .stored);
    // The alias holds both kinds of quote and a piece of SQL. It must come back letter for letter,
    // which fails if values are pasted into the statement text. The two fields reset below check
    // that null is stored and read as null.
    terminal_record quoted = sample_terminal(
        12, QStringLiteral("It's \"x\"; DROP TABLE terminal; --"), false, QStringLiteral("南区"));
    quoted.sn.reset();
    quoted.login_time.reset();
    const QList<terminal_record> list = {
        quoted,
        sample_terminal(7, QStringLiteral("b"), true, QStringLiteral("南区")),
        sample_terminal(30, QStringLiteral("c"), false, QStringLiteral("北区")),
        sample_terminal(4, QStringLiteral("d"), true, QStringLiteral("北区")),
    };
    const auto result = database->storeList(list, true, download_start);
    EXPECT_TRUE(result.stored) << qPrintable(result.error);
    EXPECT_EQ(result.skipped, 0);
    // Owner ascending ("北" U+5317 before "南" U+5357), then Status descending ("离线" before
    // "在线").
    EXPECT_EQ(ids(), (QList<qint64>{30, 4, 12, 7}));
    const QList<terminal_record> stored = database->terminals().value();
    // Places in stored follow the sorted order, not the order of the list: 30, 4, 12, 7 puts ID 12
    // at index 2 and ID 4, the last one sent, at index 1.
    EXPECT_EQ(stored[2], quoted);
    EXPECT_EQ(stored[1], list[3]);
    EXPECT_EQ(database->lastUpdateTime(), QStringLiteral("2013-03-01 09:59:59"));
}

TEST_F(TerminalDatabaseTest, ChangesUpdateKnownTerminalsAndAddNewOnes) {
    ASSERT_TRUE(database
                    ->storeList({sample_terminal(1, QStringLiteral("a"), true),
                                 sample_terminal(2, QStringLiteral("b"), true)},
                                true, download_start)
                    .stored);
    // The change list leaves out terminal 1, whose row must survive, since false as the second
    // argument merges instead of replacing.
    terminal_record changed = sample_terminal(2, QStringLiteral("b2"), false);
    changed.com_file = QStringLiteral("prg1.prz");
    // One ID twice in one list: the second arrival updates the row the first one made.
    terminal_record first3 = sample_terminal(3, QStringLiteral("c"), true);
    terminal_record second3 = sample_terminal(3, QStringLiteral("c2"), true);
    const QDateTime later(QDate(2013, 3, 2), QTime(10, 0, 0));
    EXPECT_TRUE(database->storeList({changed, first3, second3}, false, later).stored);
    const QList<terminal_record> stored = database->terminals().value();
    ASSERT_EQ(stored.size(), 3);
    // Looked up by ID because the listing is sorted by owner and status, which this test does not
    // want to depend on.
    QMap<qint64, terminal_record> byId;
    for (const terminal_record& t : stored)
        byId.insert(t.id, t);
    EXPECT_EQ(byId[1], sample_terminal(1, QStringLiteral("a"), true));
    EXPECT_EQ(byId[2], changed);
    EXPECT_EQ(byId[3], second3);
    EXPECT_EQ(database->lastUpdateTime(), QStringLiteral("2013-03-02 10:00:00"));
}

TEST_F(TerminalDatabaseTest, ARefusedTerminalIsSkippedAndTheOthersStored) {
    // The trigger has to come after the fixture's open(), which refuses a file with triggers on
    // terminal. ABORT undoes the failing insert and leaves the transaction alive, so 12 and 14 can
    // still be committed.
    execute(QStringLiteral("CREATE TRIGGER refuse13 BEFORE INSERT ON terminal WHEN NEW.ID = 13 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const auto result = database->storeList({sample_terminal(12, QStringLiteral("a"), true),
                                             sample_terminal(13, QStringLiteral("b"), true),
                                             sample_terminal(14, QStringLiteral("c"), true)},
                                            true, download_start);
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(ids(), (QList<qint64>{12, 14}));
}

TEST_F(TerminalDatabaseTest, AFailureOfTheMergeRollsEverythingBack) {
    ASSERT_TRUE(
        database->storeList({sample_terminal(1, QStringLiteral("a"), true)}, true, download_start)
            .stored);
    // Replacing the list has to delete the row of terminal 1, and this trigger makes that fail. In
    // contrast to one refused insert, that fails the whole call.
    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON terminal "
                           "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    const auto result = database->storeList({sample_terminal(5, QStringLiteral("e"), true)}, true,
                                            QDateTime(QDate(2014, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(result.stored);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(ids(), QList<qint64>{1});
    // The download time belongs to the same transaction as the rows, so the 2014 time must not be
    // kept when the rows are rolled back.
    EXPECT_EQ(database->lastUpdateTime(), QStringLiteral("2013-03-01 09:59:59"));
    // The database is usable afterwards: nothing was left half-open.
    EXPECT_TRUE(
        database->storeList({sample_terminal(6, QStringLiteral("f"), true)}, false, download_start)
            .stored);
    // The trigger is still in place; the second call succeeds because merging a change list
    // deletes no row.
    EXPECT_EQ(ids(), (QList<qint64>{1, 6}));
}

TEST_F(TerminalDatabaseTest, LoginIsRecordedAndAChangedServerOrUserTold) {
    using owner = TerminalDatabase::list_owner;
    struct login_case {
        const char* server;
        const char* user;
        owner expected;
    };
    // The rows form a sequence: each login is compared with the one before it, which recordLogin()
    // has stored. Reordering them changes the expected values. "Demo" is changed on its first use
    // and same on the next.
    const login_case cases[] = {
        {"127.0.0.1", "demo", owner::same}, // no row yet: inserted
        {"127.0.0.1", "demo", owner::same},
        {"127.0.0.1", "Demo", owner::changed}, // case matters
        {"127.0.0.1", "Demo", owner::same},
        {"127.0.0.2", "Demo", owner::changed},
        {"127.0.0.2", "o'neil", owner::changed},
    };
    for (const login_case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " " + c.user);
        EXPECT_EQ(database->recordLogin(QString::fromUtf8(c.server), QString::fromUtf8(c.user)),
                  c.expected);
    }
    EXPECT_EQ(database->recordLogin(QStringLiteral("127.0.0.2"), QStringLiteral("o'neil")),
              owner::same);
    // Logins alone leave the update time unset, although they have already made a row.
    EXPECT_FALSE(database->lastUpdateTime());
    // A download after a login keeps the server and user.
    ASSERT_TRUE(database->storeList({}, true, download_start).stored);
    EXPECT_EQ(database->recordLogin(QStringLiteral("127.0.0.2"), QStringLiteral("o'neil")),
              owner::same);
}

} // namespace
