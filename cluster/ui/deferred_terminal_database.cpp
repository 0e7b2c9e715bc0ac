#include "cluster/ui/deferred_terminal_database.h"

#include "cluster/ui/cluster_window_support.h"

#include <QFileInfo>

void DeferredTerminalDatabase::lookAtFile() {
    FDatabase.reset();
    const QString path = terminal_database_path();
    if (!QFileInfo(path).isFile())
        FState = state::missing;
    else if (TerminalDatabase::looksLikeDatabase(path))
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
