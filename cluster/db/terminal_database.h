#pragma once

// The terminal database data/dtu.mdb (SQLite): table `terminal`, one row per terminal of the
// cluster server's list, and table `local_info`, one row with ID 1 holding the server and
// user the list belongs to and the time of the last download.  The file is installed: it is
// opened, never created, and a file that is not such a database is left as it is.  Every
// statement takes its values as bound parameters.

#include "cluster/db/terminal_record.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class TerminalDatabase {
public:
    // The largest database opened: some hundred thousand terminals fit many times over.  A
    // larger file (a sparse file of gigabytes) is not handed to SQLite.
    static constexpr qint64 max_file_bytes = 256 * 1024 * 1024;

    // Opens the database at `path`; nullptr, with the reason in `error`, naming the file, when
    // the file is missing, is larger than max_file_bytes, cannot be opened, lacks the tables
    // and columns, or holds a view in a table's place or a trigger on one.
    static std::unique_ptr<TerminalDatabase> open(const QString& path, QString* error = nullptr);
    // Whether the file at `path` begins as an SQLite database does; its tables are not
    // looked at.
    static bool looksLikeDatabase(const QString& path);
    ~TerminalDatabase();
    TerminalDatabase(const TerminalDatabase&) = delete;
    TerminalDatabase& operator=(const TerminalDatabase&) = delete;

    // Every terminal, ordered by Owner, then Status descending; nullopt when the table cannot
    // be read.
    std::optional<QList<terminal_record>> terminals() const;

    // local_info.LastUpdateTime as stored; nullopt when there is no row, no time or an error.
    std::optional<QString> lastUpdateTime() const;

    // After a login: records the server and user in local_info and says whether they are
    // the ones the local list belongs to.  An error of the database counts as the same.
    enum class list_owner { same, changed };
    list_owner recordLogin(const QString& server, const QString& user);

    // Stores a received list in one transaction.  A full list empties the table first; every
    // terminal then updates the row with its ID or is inserted (one that is refused is
    // skipped and counted); LastUpdateTime becomes `downloadStart`.  When anything else fails
    // the whole transaction is rolled back and the tables stay as they were.
    struct store_result {
        bool stored = false;
        int skipped = 0;
        QString error;
    };
    store_result storeList(const QList<terminal_record>& terminals, bool fullList,
                           const QDateTime& downloadStart);

    // The text a date and time is stored as, and back (invalid when it is no such text).
    static QString storedTime(const QDateTime& moment);
    static QDateTime readTime(const QString& stored);

private:
    explicit TerminalDatabase(const QString& connectionName);

    QString m_connection;
};
