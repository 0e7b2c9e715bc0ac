#pragma once

#include <QByteArray>

// What the send dialog's link operations drive: the transport to the current screen's
// controller.  Results follow the link's convention: 1 success, 0 failure, 2 busy.
class ControllerLinkPort {
public:
    virtual ~ControllerLinkPort() = default;
    virtual int open() = 0;
    virtual int send(const QByteArray& frame) = 0;
    virtual bool close() = 0;
};
