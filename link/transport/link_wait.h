#pragma once

#include "link/transport/link_timing.h"

#include <functional>

class QIODevice;

// Waits that keep the application responsive: a nested event loop runs until the awaited
// condition holds or the time is up.  The loop wakes whenever `device` has new data or
// (for a socket) changes state, so a wait ends as soon as what it waits for has arrived.
namespace link_wait {

// Returns whether `done` held when the wait ended.  With `ms` <= 0 pending events run once.
bool until(const link_timing& timing, int ms, QIODevice* device, const std::function<bool()>& done);

// A plain pause of `ms` during which events run.
void pause(const link_timing& timing, int ms);

// Runs the events that are already waiting.
void run_pending_events();

} // namespace link_wait
