#pragma once

// What a controller frame sets, in words, for the simulated controller's printout: each
// payload is decoded by its own home in link/protocol.

#include <QString>

struct received_frame;

// One line for the frames whose payload sets something; empty for the others.
QString describe_payload(const received_frame& frame);
