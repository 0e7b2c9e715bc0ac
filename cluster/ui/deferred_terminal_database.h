#pragma once

// The terminal database of a cluster window, opened when the window first needs it.  At
// start-up only the file is looked at: that decides whether the cluster command is offered,
// while opening the database would load a database driver that nothing uses before a
// cluster window shows.  A file that is not an SQLite database at all is opened at once, so
// that its failure is told at start-up as before.

#include "cluster/db/terminal_database.h"

#include <memory>

class DeferredTerminalDatabase {
public:
    // Looks at the database file again; a database opened before is closed.
    void lookAtFile();
    // Whether there is a database file that has not failed to open.
    bool available() const { return FState == state::unopened || FState == state::open; }
    // The database, opened on the first call after lookAtFile(); nullptr when there is no
    // file or it could not be opened, which the user is told once.
    TerminalDatabase* get();

private:
    enum class state { missing, unopened, open, failed };
    void open();

    state FState = state::missing;
    std::unique_ptr<TerminalDatabase> FDatabase;
};
