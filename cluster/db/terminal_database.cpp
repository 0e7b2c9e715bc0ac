/*
 * Keeps a list of terminals and one row about the login and last download in an existing SQLite
 * file. open() checks the file, its columns and its schema before it hands out an object, and each
 * object owns one named Qt connection that its methods look up and its destructor removes. Values
 * pass through bound() on the way in and the *_at() readers on the way out, so an absent optional
 * and SQL NULL stand for each other. The order of terminal_columns ties together the SELECT, the
 * INSERT, bind_terminal() and the column numbers in terminals(), so they must change together.
 */
#include "cluster/db/terminal_database.h"

#include "platform/bounded_file.h"
#include "platform/translation.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <atomic>

namespace {

// Whole seconds without a time zone: milliseconds are lost when a time is stored, and reading
// gives local time.
const QString stored_time_format = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// What the program reads and writes of each table; a database without them is refused.
const QString terminal_columns = QStringLiteral(
    "ID, Alias, Status, Owner, LoginTime, LogoutTime, SendBytes, ReceiveBytes, IP, SN, ComPos, "
    "ComFile, Progress, ComCounts");
const QString local_info_columns = QStringLiteral("ID, ServerIP, UserName, LastUpdateTime");

// Qt keeps connections in one process-wide table by name, and adding a name twice replaces the
// earlier connection. The atomic counter gives each open database its own: terminal-database-1,
// then terminal-database-2.
QString next_connection_name() {
    static std::atomic<int> counter{0};
    return QStringLiteral("terminal-database-%1").arg(++counter);
}

// An empty text is stored as an empty text, not as NULL (which a null QString would bind).
QVariant bound(const std::optional<QString>& value) {
    // A null variant that still carries its type is bound as SQL NULL.
    if (!value)
        return QVariant(QMetaType(QMetaType::QString));
    return QVariant(value->isNull() ? QStringLiteral("") : *value);
}

QVariant bound(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant bound(const std::optional<QDateTime>& value) {
    return value ? QVariant(TerminalDatabase::storedTime(*value))
                 : QVariant(QMetaType(QMetaType::QString));
}

// NULL becomes nullopt while an empty text stays an empty text, the counterpart of bound().
std::optional<QString> text_at(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

std::optional<qint64> integer_at(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

std::optional<QDateTime> time_at(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    if (v.isNull())
        return std::nullopt;
    const QDateTime moment = TerminalDatabase::readTime(v.toString());
    // Text that does not fit the stored format is treated like NULL, so a caller cannot tell the
    // two apart.
    return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
}

// Binds a terminal's fields in the order of `terminal_columns`, ID last when `idLast`.
void bind_terminal(QSqlQuery& q, const terminal_record& t, bool idLast) {
    // Placeholders are filled by position. The INSERT names ID first, while the UPDATE has it in
    // its closing WHERE, hence the two places for it.
    if (!idLast)
        q.addBindValue(t.id);
    q.addBindValue(bound(t.alias));
    q.addBindValue(bound(t.status));
    q.addBindValue(bound(t.owner));
    q.addBindValue(bound(t.login_time));
    q.addBindValue(bound(t.logout_time));
    q.addBindValue(bound(t.send_bytes));
    q.addBindValue(bound(t.receive_bytes));
    q.addBindValue(bound(t.ip));
    q.addBindValue(bound(t.sn));
    q.addBindValue(bound(t.com_pos));
    q.addBindValue(bound(t.com_file));
    q.addBindValue(bound(t.progress));
    q.addBindValue(bound(t.com_counts));
    if (idLast)
        q.addBindValue(t.id);
}

// The statements the program runs on its tables run whatever a view in a table's place or a
// trigger on a table computes, and that can be endless: a file holding either is no database
// of ours.  False, too, when the schema cannot be read.
bool tables_are_plain(QSqlQuery& q) {
    // For a trigger, tbl_name is the table it is attached to; for a view it is the view's own
    // name. lower() is needed because SQLite ignores case in table names but compares these
    // strings exactly.
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('view', "
                                 "'trigger') AND lower(tbl_name) IN ('terminal', 'local_info')")) &&
           q.next() && q.value(0).toLongLong() == 0;
}

// Prepares anew on each call, so one query object can serve several statements in turn. On failure
// the reason is in q.lastError(); on success a SELECT is ready for q.next().
bool run(QSqlQuery& q, const QString& statement, const QVariantList& values = {}) {
    if (!q.prepare(statement))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

} // namespace

QString TerminalDatabase::storedTime(const QDateTime& moment) {
    return moment.toString(stored_time_format);
}

QDateTime TerminalDatabase::readTime(const QString& stored) {
    return QDateTime::fromString(stored, stored_time_format);
}

TerminalDatabase::TerminalDatabase(const QString& connectionName) : m_connection(connectionName) {}

// The inner block destroys the local handle before removeDatabase(), which must not run while a
// QSqlDatabase for that connection is still in use. The false keeps the lookup from opening a
// closed connection.
TerminalDatabase::~TerminalDatabase() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool TerminalDatabase::looksLikeDatabase(const QString& path) {
    // The length is given because the header's sixteenth byte is a NUL, which a constructor
    // looking for the end of the string would drop.
    static const QByteArray header("SQLite format 3\0", 16);
    return bounded_file::read_start(path, header.size()).bytes == header;
}

std::unique_ptr<TerminalDatabase> TerminalDatabase::open(const QString& path, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    // What SQLite says does not name the file.
    auto failed = [&fail, &path](const QSqlError& why) {
        // Both arguments go in with one arg() call, so a path containing "%2" is not mistaken for
        // the place of the message.
        return fail(QStringLiteral("%1: %2").arg(path, why.text()));
    };
    // SQLite opens the file itself, and would wait on a pipe, read a device or take a sparse
    // file of gigabytes: only a regular file within the bound is handed to it.
    const bounded_file::outcome file = bounded_file::check(path, max_file_bytes);
    if (file.missing())
        return fail(QStringLiteral("%1 does not exist").arg(path));
    if (!file.ok())
        return fail(file.message());
    // Owned from here on, so every failing return below also removes the connection. The block
    // that follows ends the life of db and q before that can happen.
    std::unique_ptr<TerminalDatabase> database(new TerminalDatabase(next_connection_name()));
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), database->m_connection);
        // mode=rw: SQLite opens the file for reading and writing and never creates it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
        // Full encoding keeps special characters in the path from being read as URI syntax: a file
        // "a?b.db" becomes "a%3Fb.db", and the only query part is mode=rw.
        db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=rw"));
        if (!db.open())
            return failed(db.lastError());
        QSqlQuery q(db);
        for (const auto& [table, columns] :
             {std::pair{QStringLiteral("terminal"), terminal_columns},
              std::pair{QStringLiteral("local_info"), local_info_columns}}) {
            // LIMIT 0 fetches no rows but fails if the table or one of its columns is absent.
            // SQLite reads the file lazily, so content that is no database also shows up here, not
            // in db.open().
            if (!q.exec(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(columns, table)))
                return failed(q.lastError());
        }
        if (!tables_are_plain(q))
            return fail(
                translation::text(
                    QStringLiteral("Message"), QStringLiteral("TerminalTablesNotPlain"),
                    QStringLiteral("%1 is no terminal database: its tables are views or carry "
                                   "triggers"),
                    QStringLiteral("%1 不是终端数据库: 其中的表是视图或带有触发器"))
                    .arg(path));
    }
    return database;
}

// Gives nullopt when the query fails and an empty list when the table has no rows. Terminals come
// grouped by owner, those without one first, since SQLite sorts NULL lowest.
std::optional<QList<terminal_record>> TerminalDatabase::terminals() const {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (!q.exec(QStringLiteral("SELECT %1 FROM terminal ORDER BY Owner, Status DESC")
                    .arg(terminal_columns)))
        return std::nullopt;
    QList<terminal_record> all;
    while (q.next()) {
        terminal_record t;
        t.id = q.value(0).toLongLong();
        t.alias = text_at(q, 1);
        t.status = text_at(q, 2);
        t.owner = text_at(q, 3);
        t.login_time = time_at(q, 4);
        t.logout_time = time_at(q, 5);
        t.send_bytes = integer_at(q, 6);
        t.receive_bytes = integer_at(q, 7);
        t.ip = text_at(q, 8);
        t.sn = text_at(q, 9);
        t.com_pos = integer_at(q, 10);
        t.com_file = text_at(q, 11);
        t.progress = integer_at(q, 12);
        t.com_counts = integer_at(q, 13);
        all.append(t);
    }
    return all;
}

// A failed query, an empty table and a NULL time all give nullopt.
std::optional<QString> TerminalDatabase::lastUpdateTime() const {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (!q.exec(QStringLiteral("SELECT LastUpdateTime FROM local_info")) || !q.next() ||
        q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toString();
}

// Compares the stored server and user with the new ones before overwriting them. With (A, u1)
// stored, a login as (A, u2) gives changed, and repeating it gives same. An empty table has no
// earlier owner and counts as same, as does one that cannot be read.
TerminalDatabase::list_owner TerminalDatabase::recordLogin(const QString& server,
                                                           const QString& user) {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (!q.exec(QStringLiteral("SELECT ServerIP, UserName FROM local_info")))
        return list_owner::same;
    if (!q.next()) {
        run(q, QStringLiteral("INSERT INTO local_info(ID, ServerIP, UserName) VALUES(1, ?, ?)"),
            {server, user});
        return list_owner::same;
    }
    const bool same = q.value(0).toString() == server && q.value(1).toString() == user;
    // Releases the SELECT before the same query object is prepared for the UPDATE.
    q.finish();
    run(q, QStringLiteral("UPDATE local_info SET ServerIP = ?, UserName = ? WHERE ID = 1"),
        {server, user});
    return same ? list_owner::same : list_owner::changed;
}

// Runs as one transaction: a full list replaces the table, a partial one is merged into it by ID.
TerminalDatabase::store_result TerminalDatabase::storeList(const QList<terminal_record>& terminals,
                                                           bool fullList,
                                                           const QDateTime& downloadStart) {
    store_result result;
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    if (!db.transaction()) {
        result.error = db.lastError().text();
        return result;
    }
    QSqlQuery q(db);
    auto rollBack = [&] {
        // The error is copied first because finish() clears it; the statement is then released so
        // that the rollback finds none active.
        result.error = q.lastError().text();
        q.finish();
        db.rollback();
        return result;
    };
    if (fullList && !q.exec(QStringLiteral("DELETE FROM terminal")))
        return rollBack();
    const QString update = QStringLiteral(
        "UPDATE terminal SET Alias = ?, Status = ?, Owner = ?, LoginTime = ?, LogoutTime = ?, "
        "SendBytes = ?, ReceiveBytes = ?, IP = ?, SN = ?, ComPos = ?, ComFile = ?, Progress = ?, "
        "ComCounts = ? WHERE ID = ?");
    const QString insert =
        QStringLiteral("INSERT INTO terminal(%1) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(terminal_columns);
    for (const terminal_record& t : terminals) {
        // Looked up per record, even after the DELETE, so an ID that occurs twice in the list is
        // inserted once and then updated, and the later record wins.
        if (!run(q, QStringLiteral("SELECT ID FROM terminal WHERE ID = ?"), {t.id}))
            return rollBack();
        const bool exists = q.next();
        q.finish();
        if (!q.prepare(exists ? update : insert))
            return rollBack();
        bind_terminal(q, t, exists);
        // A record the database refuses is counted and the loop goes on; the failed statement
        // leaves earlier rows in the transaction. Failing to look up or prepare, by contrast,
        // undoes the whole list.
        if (!q.exec())
            ++result.skipped;
    }
    // The time of the download; the list is stored whether or not this can be kept.
    const QString time = storedTime(downloadStart);
    if (run(q, QStringLiteral("SELECT ID FROM local_info"))) {
        const bool exists = q.next();
        q.finish();
        if (exists)
            run(q, QStringLiteral("UPDATE local_info SET LastUpdateTime = ? WHERE ID = 1"), {time});
        else
            run(q, QStringLiteral("INSERT INTO local_info(ID, LastUpdateTime) VALUES(1, ?)"),
                {time});
    }
    q.finish();
    // A failed commit can leave the transaction open, so it is rolled back to let the connection
    // start another. The error is read before that, and stored becomes true only once the commit
    // has succeeded.
    if (!db.commit()) {
        result.error = db.lastError().text();
        db.rollback();
        return result;
    }
    result.stored = true;
    return result;
}
