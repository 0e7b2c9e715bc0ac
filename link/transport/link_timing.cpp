/*
 * Copies the timing and multiplies the waits listed in the loop by a factor, while turn counts,
 * tries and the clock stay as they were.
 */
#include "link/transport/link_timing.h"

#include <cmath>

namespace {
// A wait of 0 stays off and any other keeps at least 1 ms: 10 ms times 0.01 rounds to 0 and
// becomes 1.
int scale(int ms, double factor) {
    return ms == 0 ? 0 : qMax(1, int(std::lround(ms * factor)));
}
} // namespace

link_timing link_timing::scaled(double factor) const {
    link_timing t = *this;
    for (int* ms : {&t.ack_turn_ms, &t.tcp_settle_ms, &t.connect_timeout_ms, &t.start_pause_ms,
                    &t.end_pause_ms, &t.query_settle_ms, &t.char_wait_ms, &t.query_turn_ms})
        *ms = scale(*ms, factor);
    return t;
}
