/*
 * Sends one echo request and polls for the matching reply in short steps, running the
 * application's events between them. The socket closes itself on every way out. A timeout of 0 or
 * less still sends the request but reports timed_out without looking for a reply.
 */
#include "platform/icmp_ping.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>

namespace {

constexpr uint8_t echo_request = 8;
constexpr uint8_t echo_reply = 0;
constexpr int poll_step_ms = 10;

class SocketHandle {
public:
    SocketHandle() : fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)) {}
    ~SocketHandle() {
        if (fd >= 0)
            ::close(fd);
    }
    const int fd;
};

bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0 && (p.revents & POLLIN);
}

} // namespace

ping_result icmp_ping(const QString& host, int sequence, int timeoutMs) {
    const QHostAddress address(host);
    // QHostAddress takes only literal addresses, so a host name ends here too, without a lookup.
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return ping_result::refused;
    const SocketHandle socket;
    if (socket.fd < 0)
        return ping_result::refused;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address.toIPv4Address());
    // Type, code, check sum and identifier are the kernel's to fill; the request has no data.
    std::array<uint8_t, 8> request{echo_request, 0, 0, 0, 0, 0, 0, 0};
    // Only the low 16 bits travel, high byte first: 300 goes out as 1 and 44.
    request[6] = uint8_t(sequence >> 8);
    request[7] = uint8_t(sequence);
    if (::sendto(socket.fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to) < 0)
        return ping_result::refused;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < timeoutMs) {
        if (readable(socket.fd, poll_step_ms)) {
            std::array<uint8_t, 64> reply{};
            const ssize_t got = ::recv(socket.fd, reply.data(), reply.size(), 0);
            // Only type and sequence are compared, since the kernel sets the identifier. A late
            // reply to another sequence is dropped and the wait goes on.
            if (got >= 8 && reply[0] == echo_reply && reply[6] == request[6] &&
                reply[7] == request[7])
                return ping_result::answered;
        }
        // Handlers run inside this call, so a slow one can stretch the wait beyond the timeout.
        QCoreApplication::processEvents();
    }
    return ping_result::timed_out;
}
