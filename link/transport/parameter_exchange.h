#pragma once

// The two exchanges that change how the controller drives its panel.  Each is followed by
// play control "next program", by which the controller takes the new parameters up.

#include "link/transport/frame_sequence.h"

#include <QByteArray>
#include <QByteArrayView>

class FrameChannel;
struct link_timing;

// The screen parameter frame in a link of its own, then the play-control frame in another.
// 1 when both went out and both links closed, else the failing step's result (0, or 2 while
// another exchange holds the link).
int send_screen_parameters(FrameChannel& link, QByteArrayView parameterFrame);

// The three 512-byte blocks of a scan parameter file's data (1536 bytes), with a pause after
// the first, and the play-control frame, all in one link (frame_failed: a block or the
// play-control frame).
sequence_result send_scan_parameters(FrameChannel& link, const QByteArray& fileData,
                                     const link_timing& timing);
