#pragma once

// Gathering what a controller sends back on an open device, in the turns the link's timing
// gives, never keeping more than the link's receive buffer holds.  The device is the serial
// port or the network socket; these see only what arrives on it, so that a peer that sends
// its answer in any number of pieces is read the same.

#include "link/transport/link_timing.h"

#include <QByteArray>

#include <cstdint>

class QIODevice;

namespace reply_gathering {

// The most kept of what a controller sends.
constexpr int read_limit = 1024;
// A try of the serial search needs more than this many bytes to be examined.
constexpr int search_answer_floor = 192;
// The firmware read stops once this many bytes are in.
constexpr int firmware_answer_size = 128;

// The answer to the information query, after the query was written: a first pause and a
// short wait for a character, then passes that each cost a credit when they read something
// and five when they read nothing, until more than the floor is in or the credits run out.
// A pause ends early once a whole reply has arrived.
QByteArray search_answer(QIODevice& device, const link_timing& timing);

// The answer to the firmware information query, after the query was written: a first pause,
// then up to the timing's passes until the answer's bytes are in.
QByteArray firmware_answer(QIODevice& device, const link_timing& timing);

// The serial acknowledgement of a frame just written: the largest byte read in up to the
// timing's passes, which end once it is 2 or more (an acknowledgement) or the device closes.
uint8_t acknowledgement(QIODevice& device, const link_timing& timing);

} // namespace reply_gathering
