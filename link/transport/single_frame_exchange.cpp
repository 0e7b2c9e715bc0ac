#include "link/transport/single_frame_exchange.h"

#include "link/transport/controller_link.h"
#include "link/transport/frame_channel.h"

int send_single_frame(FrameChannel& link, QByteArrayView frame) {
    if (!link.openLink())
        return link_result::failed;
    const int sent = link.sendFrame(frame);
    // A busy link belongs to the exchange that is running: leave it to that one.
    if (sent == link_result::busy)
        return sent;
    const bool closed = link.closeLink();
    return sent == link_result::sent && closed ? link_result::sent : link_result::failed;
}
