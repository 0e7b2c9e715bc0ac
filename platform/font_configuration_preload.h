#pragma once

// Loads the system's font configuration (its files and font caches) on a thread of its own
// while the program makes its application object and its first controls, so that it is
// ready when the first window first measures a text.  Nothing else reads the configuration
// meanwhile: the toolkit first reads it when a text is first measured, and the first window
// waits for the load just before that.
namespace font_configuration_preload {

// Starts the load; at most once in a program.
void start();

// Returns once the load that start() began is over; at once when none began, or after the
// first call.
void wait();

} // namespace font_configuration_preload
