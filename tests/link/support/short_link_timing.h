#pragma once

#include "link/transport/link_timing.h"

// The link's waits shrunk to turns of a few milliseconds, for tests against the simulated
// controller.
inline link_timing short_link_timing() {
    link_timing t;
    t.ack_turn_ms = 5;
    t.ack_turns = 20;
    t.tcp_settle_ms = 0;
    t.connect_timeout_ms = 1000;
    t.start_pause_ms = 1;
    t.end_pause_ms = 1;
    t.scan_block_pause_ms = 1;
    t.firmware_key_pause_ms = 1;
    t.firmware_block_pause_ms = 1;
    t.query_settle_ms = 3;
    t.char_wait_ms = 1;
    t.query_turn_ms = 3;
    return t;
}
