/*
 * Passes termination signals to the event loop through a socket pair: the handler writes the
 * signal number to one end, a notifier watches the other, and readSignal emits it. The sockets are
 * process-wide and also mark that a watch exists, so a second watch stays inactive. Set-up goes
 * sockets, notifier, handlers; tear-down starts with the handlers.
 */
#include "player/playback_termination.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One watch per process: the handler can only reach a global.
int signal_sockets[2] = {-1, -1};
constexpr int watched_signals[] = {SIGTERM, SIGINT};

void on_signal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing to do when the write fails: the socket is gone or already full of requests.
    [[maybe_unused]] const ssize_t written = ::write(signal_sockets[0], &byte, 1);
}

bool install_handler(int number) {
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted carry on after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(number, &action, nullptr) == 0;
}

void restore_default(int number) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

} // namespace

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {
    if (signal_sockets[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_sockets) != 0)
        return;
    m_notifier = new QSocketNotifier(signal_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatch::readSignal);
    for (const int number : watched_signals)
        install_handler(number);
}

TerminationWatch::~TerminationWatch() {
    if (!m_notifier)
        return;
    // The default actions come back before the sockets close; otherwise a late signal would write
    // to a closed or reused descriptor.
    for (const int number : watched_signals)
        restore_default(number);
    delete m_notifier;
    ::close(signal_sockets[0]);
    ::close(signal_sockets[1]);
    signal_sockets[0] = signal_sockets[1] = -1;
}

void TerminationWatch::readSignal() {
    unsigned char byte = 0;
    // Takes one byte per activation; bytes still waiting activate the notifier again.
    if (::read(signal_sockets[1], &byte, 1) == 1)
        Q_EMIT terminationRequested(byte);
}
