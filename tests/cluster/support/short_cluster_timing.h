#pragma once

#include "cluster/protocol/cluster_timing.h"

// The cluster client's waits shrunk to turns of a few milliseconds, for tests against the
// simulated server: a record wait runs out after about a fifth of a second.
inline cluster_timing short_cluster_timing() {
    cluster_timing t;
    t.turn_ms = 5;
    t.login_turns = 40;
    t.ticket_turns = 40;
    t.list_header_turns = 40;
    t.list_piece_turns = 40;
    t.submission_pause_ms = 1;
    t.ping_pause_turns = 2;
    t.ping_pause_ms = 1;
    t.ping_timeout_ms = 50;
    t.connect_timeout_ms = 2000;
    t.close_timeout_ms = 200;
    return t;
}
