#pragma once

#include <QtGlobal>

#include <functional>

// Every wait of the cluster client, in milliseconds and turns, with the clock that measures
// them.  The defaults are what a real server is given; tests shrink them.
struct cluster_timing {
    // A record wait looks for its bytes in turns of at most `turn_ms`.
    int turn_ms = 50;
    int login_turns = 100;
    int ticket_turns = 100;
    int list_header_turns = 500;
    // Counted afresh for every piece of a downloaded list file.
    int list_piece_turns = 500;
    // A submission pauses after its ticket and after every upload.
    int submission_pause_ms = 500;
    // After the pings before a login: one pass of events, then up to this many more, each
    // after a pause, while no ping has answered.
    int ping_pause_turns = 9;
    int ping_pause_ms = 10;
    int ping_timeout_ms = 1000;
    int connect_timeout_ms = 10000;
    // A graceful close that has not finished by then is cut off.
    int close_timeout_ms = 1000;
    // Dropping what waits before a request ends after this long even while the server goes
    // on sending.
    int discard_timeout_ms = 1000;
    // Monotonic milliseconds; empty means the steady clock.
    std::function<qint64()> clock;
};
