// A controller card to send to by hand: it listens on a pseudo-terminal and on TCP and UDP
// at a loopback address, prints every frame it takes in, and writes every program it has
// put together into the current folder as received<p>.prz, a firmware file that came by
// the external-flash road as received_firmware.app and font libraries as
// received_font_c0.bin (ASCII) and received_font_c2.bin (GB2312).  It answers searches sent
// to the broadcast address of its /24 loopback network (127.0.0.255 for 127.0.0.1).
//
//   simulated_controller [--address 127.0.0.1] [--serial]
//
// Point the screen's link at the printed pseudo-terminal (serial) or at the address with a
// fixed address (network).  Only loopback addresses are accepted.
#include "link/protocol/payload_fields.h"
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

void save(const QString& what, const QString& name, const QByteArray& bytes) {
    QFile out(name);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
        print(QStringLiteral("%1: %2 bytes -> %3").arg(what).arg(bytes.size()).arg(name));
}

void save_program(int number, const QByteArray& bytes) {
    save(QStringLiteral("program %1").arg(number), QStringLiteral("received%1.prz").arg(number),
         bytes);
}

// The fields of a firmware header as the read-back shows them.
QString header_summary(const QByteArray& header) {
    const auto text = [&header](int offset, int size) {
        return payload_fields::ansi_text(header, offset, size);
    };
    return QStringLiteral("type %1 \"%2\", version \"%3\", date \"%4\"")
        .arg(header.size() > 20 ? uint8_t(header[20]) : 0)
        .arg(text(21, 11), text(32, 16), text(48, 32));
}

// The header the controller runs before any upgrade.
QByteArray factory_header() {
    QByteArray header(128, '\0');
    header[20] = 33;
    header.replace(21, 5, "QV-R7");
    header.replace(32, 4, "V1.0");
    header.replace(48, 19, "2024-01-01 08:00:00");
    return header;
}

// What the end of an update frame leaves to report.
void report_update(SimulatedController& controller, const received_frame& f) {
    received_updates& u = controller.updates;
    if (f.command == 0xB1 && f.sub_command == 0x03) {
        qint64 body = 0;
        for (const QByteArray& block : u.serial_blocks)
            body += block.size();
        print(QStringLiteral("serial upgrade finished: %1 body blocks, %2 bytes (scrambled); %3")
                  .arg(u.serial_blocks.size())
                  .arg(body)
                  .arg(header_summary(u.serial_header)));
        controller.firmware_reply = firmware_info_reply_bytes(u.serial_header);
    } else if (f.command == 0xB3 && f.sub_command == 0x08) {
        print(QStringLiteral("flash upgrade finished: %1").arg(header_summary(u.flash_header)));
        save(QStringLiteral("firmware"), QStringLiteral("received_firmware.app"), u.flash_firmware);
        controller.firmware_reply = firmware_info_reply_bytes(u.flash_header);
    } else if (f.command == 0xC0 || f.command == 0xC2) {
        save(QStringLiteral("font library %1").arg(f.command, 2, 16),
             QStringLiteral("received_font_%1.bin").arg(f.command, 2, 16),
             u.fonts.value(f.command));
    }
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
    const QHostAddress searchAddress(address.toIPv4Address() | 0xFF);
    if (!controller.listenSearch(searchAddress)) {
        print(QStringLiteral("cannot listen on %1").arg(searchAddress.toString()));
        return 1;
    }
    controller.firmware_reply = firmware_info_reply_bytes(factory_header());
    print(QStringLiteral("TCP %1:50612, UDP %1:50610, search %2:50610")
              .arg(address.toString(), searchAddress.toString()));
    if (options.isSet(serialOption)) {
        const QString port = controller.startSerial();
        if (port.isEmpty()) {
            print(controller.error);
            return 1;
        }
        print(QStringLiteral("serial port %1").arg(port));
    }
    controller.on_search = [](const QString& pc, bool answered) {
        print(answered
                  ? QStringLiteral("search from %1: answered at %1:50611").arg(pc)
                  : QStringLiteral("search from %1: not a loopback address, not answered").arg(pc));
    };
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
        report_update(controller, f);
        const bool endOfProgram = f.command == 0xA1 && f.payload == QByteArray(1, '\x03');
        if (endOfProgram && controller.programs.contains(f.sub_command))
            save_program(f.sub_command, controller.programs.value(f.sub_command));
    };
    return app.exec();
}
