/*
 * Turns the answers of a FrameChannel into sequence results and closes the link after a failed
 * frame, so that a caller can simply return what it gets.
 */
#include "link/transport/frame_sequence.h"

#include "link/transport/controller_link.h"
#include "link/transport/frame_channel.h"

sequence_result send_sequence_frame(FrameChannel& link, QByteArrayView frame) {
    const int sent = link.sendFrame(frame);
    if (sent == link_result::sent)
        return sequence_result::done;
    if (sent == link_result::busy)
        return sequence_result::busy;
    // Reached for any answer other than sent or busy. The result of this close is dropped: the
    // frame's failure is what gets reported.
    link.closeLink();
    return sequence_result::frame_failed;
}

sequence_result close_sequence(FrameChannel& link) {
    return link.closeLink() ? sequence_result::done : sequence_result::close_failed;
}
