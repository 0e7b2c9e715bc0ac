// The terminal database data/dtu.mdb as the cluster window uses it, whatever the file holds:
// opened, or refused with a reason; once open its terminals and last update time read, a
// login recorded and a list stored, each done or refused with a reason.
#include "cluster/db/terminal_database.h"

#include "fuzz_files.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

QList<terminal_record> received_list() {
    terminal_record online;
    online.id = 7;
    online.alias = QStringLiteral("东门");
    online.status = terminal_online;
    online.login_time = QDateTime(QDate(2026, 12, 15), QTime(8, 30));
    online.send_bytes = 1234;
    terminal_record bare;
    bare.id = -1;
    return {online, bare};
}

} // namespace

// The SQL drivers are plugins, found through the application's library paths.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path =
        fuzz_files::write(fuzz_files::fresh_folder(), QStringLiteral("data/dtu.mdb"),
                          QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    TerminalDatabase::looksLikeDatabase(path);
    QString error;
    const std::unique_ptr<TerminalDatabase> database = TerminalDatabase::open(path, &error);
    if (!database) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (const std::optional<QList<terminal_record>> terminals = database->terminals()) {
        for (const terminal_record& terminal : *terminals)
            terminal.login_time.has_value();
    }
    database->lastUpdateTime();
    database->recordLogin(QStringLiteral("192.0.2.1"), QStringLiteral("user"));
    const TerminalDatabase::store_result stored =
        database->storeList(received_list(), size % 2 == 0, QDateTime(QDate(2026, 12, 15), {}));
    if (stored.stored == !stored.error.isEmpty())
        __builtin_trap();
    database->terminals();
    return 0;
}
