#include "platform/pending_input.h"

#include <QAbstractSocket>
#include <QSerialPort>

#include <sys/socket.h>

#include <array>

namespace pending_input {

namespace {

constexpr qint64 scratch_size = 16 * 1024;

// Reading the device's buffer empty (rather than skipping it) also lets the device listen for
// more: one whose bounded buffer was full has stopped taking in what the system holds.
qint64 drain_buffer(QIODevice& device, std::array<char, scratch_size>& scratch) {
    qint64 dropped = 0;
    for (qint64 got; (got = device.read(scratch.data(), scratch_size)) > 0;)
        dropped += got;
    return dropped;
}

} // namespace

qint64 discard(QAbstractSocket& socket, qint64 limit) {
    std::array<char, scratch_size> scratch;
    qint64 dropped = drain_buffer(socket, scratch);
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return dropped;
    // What the system holds is read past the socket: it would hand it over only in pieces
    // the size of its buffer, each on a later pass of the event loop.  An end of stream or
    // an error is left for the socket to find on its own.
    while (dropped < limit) {
        const ssize_t got =
            ::recv(int(descriptor), scratch.data(), scratch.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (got <= 0)
            break;
        dropped += got;
    }
    return dropped;
}

void discard(QSerialPort& port) {
    std::array<char, scratch_size> scratch;
    drain_buffer(port, scratch);
    port.clear(QSerialPort::Input);
    // The port's buffer is empty now: a read asks it to listen again.
    drain_buffer(port, scratch);
}

} // namespace pending_input
