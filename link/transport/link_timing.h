#pragma once

#include <QtGlobal>

#include <functional>

// Every wait of the controller link, in milliseconds, with the clock that measures them.
// The defaults are what a real controller is given; tests shrink them.
struct link_timing {
    // Serial acknowledgement: up to `ack_turns` passes of at most `ack_turn_ms` each, and
    // `send_tries` tries per frame.
    int ack_turn_ms = 100;
    int ack_turns = 50;
    int send_tries = 2;
    // After a TCP frame the link waits this long for anything from the controller.
    int tcp_settle_ms = 100;
    int connect_timeout_ms = 1000;
    // Program transfer: after the start frame, and before the end frame.
    int start_pause_ms = 50;
    int end_pause_ms = 500;
    // Scan parameters: after the first of the three blocks.
    int scan_block_pause_ms = 500;
    // Firmware upgrades: between the serial upgrade's start and key frames, and after the
    // body blocks the controller needs time for.
    int firmware_key_pause_ms = 2500;
    int firmware_block_pause_ms = 1000;
    // Queries: the first pause after the request, the short wait for a character, the
    // length of one reading pass, the search's credits and the firmware read's passes.
    int query_settle_ms = 150;
    int char_wait_ms = 10;
    int query_turn_ms = 50;
    int search_credits = 20;
    int firmware_turns = 10;
    // Monotonic milliseconds; empty means the steady clock.
    std::function<qint64()> clock;
};
