#pragma once

// Exchanges of several frames in one link (scan parameters, firmware and font-library
// updates): the link is opened, every frame is sent in turn and the link is closed, stopping
// at the first step that does not succeed.

#include <QByteArrayView>

class FrameChannel;

enum class sequence_result {
    done,
    link_not_opened,
    frame_failed, // the link was closed
    busy,         // another exchange holds the link, which is left to it
    close_failed,
    nothing_to_send, // the link was not opened
    too_large,       // more blocks than their 16-bit numbers count: the link was not opened
};

// One frame of the sequence.  A frame that fails closes the link; one refused while another
// exchange holds the link leaves the link to that exchange.
sequence_result send_sequence_frame(FrameChannel& link, QByteArrayView frame);
// The sequence's last step.
sequence_result close_sequence(FrameChannel& link);
