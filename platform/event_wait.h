#pragma once

#include <QtGlobal>

#include <functional>

class QIODevice;

// Waits that keep the application responsive: a nested event loop runs until the awaited
// condition holds or the time is up.  The loop wakes whenever `device` has new data or
// (for a socket) changes state, so a wait ends as soon as what it waits for has arrived.
// Every wait is measured with `clock`, monotonic milliseconds (the steady clock when it is
// empty), so that tests can let a long wait pass at once.
namespace event_wait {

using monotonic_clock = std::function<qint64()>;

// Returns whether `done` held when the wait ended.  With `ms` <= 0 pending events run once.
bool until(const monotonic_clock& clock, int ms, QIODevice* device,
           const std::function<bool()>& done);

// A plain pause of `ms` during which events run.
void pause(const monotonic_clock& clock, int ms);

// Runs the events that are already waiting.
void run_pending_events();

// The time on `clock` in milliseconds (the steady clock when it is empty).
qint64 now_ms(const monotonic_clock& clock);

} // namespace event_wait
