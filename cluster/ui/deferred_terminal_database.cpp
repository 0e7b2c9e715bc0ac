#include "cluster/ui/deferred_terminal_database.h"

#include "cluster/ui/cluster_window_support.h"
#include "platform/bounded_file.h"

void DeferredTerminalDatabase::lookAtFile() {
    FDatabase.reset();
    const QString path = terminal_database_path();
    // Whatever stands there and is not a regular file within the database's bound is opened
    // at once, to be refused with a message.
    const bounded_file::outcome file = bounded_file::check(path, TerminalDatabase::max_file_bytes);
    if (file.missing())
        FState = state::missing;
    else if (file.ok() && TerminalDatabase::looksLikeDatabase(path))
        FState = state::unopened;
    else
        open();
}

TerminalDatabase* DeferredTerminalDatabase::get() {
    if (FState == state::unopened)
        open();
    return FDatabase.get();
}

void DeferredTerminalDatabase::open() {
    FDatabase = open_terminal_database();
    FState = FDatabase ? state::open : state::failed;
}
