#pragma once

// An ICMP echo through an unprivileged ICMP datagram socket.  Where the system refuses such
// sockets nothing is sent; callers go on either way.

#include <QString>

enum class ping_result {
    refused,  // no socket, or the address cannot be used
    answered, // an echo reply came back
    timed_out,
};

// Sends one echo request with `sequence` to the IPv4 address `host` and waits up to
// `timeoutMs` for its reply, letting events run meanwhile.
ping_result icmp_ping(const QString& host, int sequence, int timeoutMs);
