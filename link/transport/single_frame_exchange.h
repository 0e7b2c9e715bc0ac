#pragma once

#include <QByteArrayView>

class FrameChannel;

// Opens the link, sends one frame and closes the link again (play control, clock,
// brightness, timed switching, network configuration).  Stops at the first step that fails; a link
// whose frame failed is still closed so that no port stays open behind the user's back. Returns 1
// when the frame went out and the link closed, else the failing step's result (0, or 2 while
// another serial frame is in flight).
int send_single_frame(FrameChannel& link, QByteArrayView frame);
