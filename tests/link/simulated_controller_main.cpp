// A controller card to send to by hand: it listens on a pseudo-terminal and on TCP and UDP
// at a loopback address, prints every frame it takes in, and writes every program it has
// put together into the current folder as received<p>.prz.
//
//   simulated_controller [--address 127.0.0.1] [--serial]
//
// Point the screen's link at the printed pseudo-terminal (serial) or at the address with a
// fixed address (network).  Only loopback addresses are accepted.
#include "link/support/payload_description.h"
#include "link/support/simulated_controller.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signal_pipe[2] = {-1, -1};

void on_stop_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP end the event loop, so that the controller's destructor stops
// socat and nothing is left running.
void quit_on_stop_signals(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

void print(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void save_program(int number, const QByteArray& bytes) {
    QFile out(QStringLiteral("received%1.prz").arg(number));
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
        print(QStringLiteral("program %1: %2 bytes -> %3")
                  .arg(number)
                  .arg(bytes.size())
                  .arg(out.fileName()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    quit_on_stop_signals(app);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption addressOption(QStringLiteral("address"),
                                           QStringLiteral("Loopback address to listen on."),
                                           QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption serialOption(QStringLiteral("serial"),
                                          QStringLiteral("Also listen on a pseudo-terminal."));
    options.addOption(addressOption);
    options.addOption(serialOption);
    options.process(app);

    const QHostAddress address(options.value(addressOption));
    if (!address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol) {
        print(QStringLiteral("only 127.0.0.0/8 addresses are accepted"));
        return 2;
    }
    SimulatedController controller;
    if (!controller.listenTcp(address) || !controller.listenUdp(address)) {
        print(QStringLiteral("cannot listen on %1").arg(address.toString()));
        return 1;
    }
    print(QStringLiteral("TCP %1:50612, UDP %1:50610").arg(address.toString()));
    if (options.isSet(serialOption)) {
        const QString port = controller.startSerial();
        if (port.isEmpty()) {
            print(controller.error);
            return 1;
        }
        print(QStringLiteral("serial port %1").arg(port));
    }
    controller.on_frame = [&controller](const received_frame& f) {
        print(QStringLiteral("%6 frame %1 %2 %3, %4 bytes%5")
                  .arg(f.command, 2, 16, QLatin1Char('0'))
                  .arg(f.sub_command, 2, 16, QLatin1Char('0'))
                  .arg(f.parameter, 4, 16, QLatin1Char('0'))
                  .arg(f.payload.size())
                  .arg(f.check_ok ? QString() : QStringLiteral(", BAD CHECK"))
                  .arg(f.over_serial ? QStringLiteral("serial") : QStringLiteral("tcp")));
        if (const QString what = describe_payload(f); !what.isEmpty())
            print(QStringLiteral("  ") + what);
        const bool endOfProgram = f.command == 0xA1 && f.payload == QByteArray(1, '\x03');
        if (endOfProgram && controller.programs.contains(f.sub_command))
            save_program(f.sub_command, controller.programs.value(f.sub_command));
    };
    return app.exec();
}
