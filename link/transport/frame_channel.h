#pragma once

#include <QByteArrayView>

// The three steps by which every command reaches the controller: open the link, send frames,
// close it.  The link itself is one; the send dialog is another, which refuses every step
// while a program transfer holds the link.
class FrameChannel {
public:
    virtual ~FrameChannel() = default;

    virtual bool openLink() = 0;
    // 1 sent (on a serial port: acknowledged), 0 failed, 2 another exchange is under way.
    virtual int sendFrame(QByteArrayView frame) = 0;
    virtual bool closeLink() = 0;
};
