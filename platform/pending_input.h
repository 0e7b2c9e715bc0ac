#pragma once

// What a peer sent that nobody has read yet, dropped without waiting.  A device keeps only a
// bounded buffer of what arrives, so that a peer cannot grow the program; what came beyond
// it waits in the system, where reading the device's buffer alone never reaches it.  These
// drop both, so that nothing said before a request is taken for its answer.

#include <QtGlobal>

class QAbstractSocket;
class QSerialPort;

namespace pending_input {

// Drops what `socket` has received and not been read, its buffer and what the system holds
// for it, at most about `limit` bytes (a peer that never stops sending cannot hold the
// caller); the number of bytes dropped.  The socket goes on taking in what arrives later.
qint64 discard(QAbstractSocket& socket, qint64 limit);

// Drops what the open serial port has received and not been read, its buffer and the
// system's input queue; the port goes on taking in what arrives later.
void discard(QSerialPort& port);

} // namespace pending_input
