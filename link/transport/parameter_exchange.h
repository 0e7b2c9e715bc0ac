#pragma once

// The two exchanges that change how the controller drives its panel.  Each is followed by
// play control "next program", by which the controller takes the new parameters up.

#include <QByteArray>
#include <QByteArrayView>

class FrameChannel;
struct link_timing;

// The screen parameter frame in a link of its own, then the play-control frame in another.
// 1 when both went out and both links closed, else the failing step's result (0, or 2 while
// another exchange holds the link).
int send_screen_parameters(FrameChannel& link, QByteArrayView parameterFrame);

enum class scan_transfer_result {
    sent,
    link_not_opened,
    frame_failed, // a block or the play-control frame; the link was closed
    busy,         // another exchange holds the link, which is left to it
    close_failed,
};

// The three 512-byte blocks of a scan parameter file's data (1536 bytes), with a pause after
// the first, and the play-control frame, all in one link.
scan_transfer_result send_scan_parameters(FrameChannel& link, const QByteArray& fileData,
                                          const link_timing& timing);
