/*
 * Sends new panel parameters and then the play-control frame. The screen parameters make two
 * exchanges of one frame each, while the scan parameters put their blocks and the play-control
 * frame through a single link. In both, a step that fails ends the exchange, so no play-control
 * frame follows parameters that did not go out.
 */
#include "link/transport/parameter_exchange.h"

#include "link/protocol/controller_frame.h"
#include "link/protocol/scan_parameter_files.h"
#include "link/transport/controller_link.h"
#include "link/transport/frame_channel.h"
#include "link/transport/single_frame_exchange.h"
#include "platform/event_wait.h"

namespace {

QByteArray play_next_frame() {
    return controller_frames::play_control(play_control_code::next_program);
}

} // namespace

int send_screen_parameters(FrameChannel& link, QByteArrayView parameterFrame) {
    const int sent = send_single_frame(link, parameterFrame);
    // The code is passed on unchanged, so the caller can tell a busy link from a failure.
    if (sent != link_result::sent)
        return sent;
    return send_single_frame(link, play_next_frame());
}

sequence_result send_scan_parameters(FrameChannel& link, const QByteArray& fileData,
                                     const link_timing& timing) {
    if (!link.openLink())
        return sequence_result::link_not_opened;
    QList<QByteArray> frames;
    for (int i = 0; i < scan_parameter_files::block_count; ++i)
        frames << scan_parameter_files::block_frame(i, fileData);
    frames << play_next_frame();
    // The play-control frame is last in the list and shares the blocks' failure path.
    for (int i = 0; i < frames.size(); ++i) {
        if (const sequence_result r = send_sequence_frame(link, frames[i]);
            r != sequence_result::done)
            return r;
        // Waits only once block 0 has gone out; a failure has already returned above.
        if (i == 0)
            event_wait::pause(timing.clock, timing.scan_block_pause_ms);
    }
    return close_sequence(link);
}
