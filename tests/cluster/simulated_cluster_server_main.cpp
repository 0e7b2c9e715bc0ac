// A cluster server to log in to by hand: it listens at a loopback address, knows one user,
// sends a terminal list of a few terminals (and, for "刷新", the same list with every
// terminal's status turned over), prints every request and writes every uploaded file into
// uploads/<ticket>/ below the folder it was started in.
//
//   simulated_cluster_server [--address 127.0.0.1] [--port 50615] [--user demo]
//                            [--password demo] [--level 255] [--groups 北区,南区]
//                            [--terminals 6] [--reset-list-after BYTES]
//                            [--unasked-after-login BYTES]
//
// --reset-list-after resets the connection once that many bytes of the first full list
// answer (its 268-byte header and the file) have gone; --unasked-after-login sends that many
// bytes nobody asked for after every login reply.
//
// Only loopback addresses are accepted.
#include "cluster/protocol/server_file_name.h"
#include "cluster/support/simulated_cluster_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void print(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QList<terminal_record> demo_terminals(int count, const QStringList& groups, bool turned) {
    QList<terminal_record> terminals;
    for (int i = 1; i <= count; ++i) {
        const bool online = (i % 2 == 1) != turned;
        terminals.append(
            sample_terminal(i, QStringLiteral("终端%1").arg(i), online,
                            groups.value((i - 1) % qMax<qsizetype>(1, groups.size()))));
    }
    return terminals;
}

void save_upload(const received_upload& upload) {
    const auto folder = server_file_name::baseName(upload.target);
    const auto name = server_file_name::baseName(upload.name);
    if (!folder || !name)
        return;
    const QString dir = QStringLiteral("uploads/") + *folder;
    QDir().mkpath(dir);
    QFile out(dir + QLatin1Char('/') + *name);
    if (out.open(QIODevice::WriteOnly) && out.write(upload.bytes) == upload.bytes.size())
        print(QStringLiteral("  -> %1").arg(out.fileName()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    auto option = [&options](const char* name, const char* help, const char* fallback) {
        QCommandLineOption o(QLatin1String(name), QString::fromUtf8(help), QStringLiteral("value"),
                             QString::fromUtf8(fallback));
        options.addOption(o);
        return o;
    };
    const auto addressOption = option("address", "Loopback address to listen on.", "127.0.0.1");
    const auto portOption = option("port", "TCP port.", "50615");
    const auto userOption = option("user", "The user name that may log in.", "demo");
    const auto passwordOption = option("password", "Its password.", "demo");
    const auto levelOption = option("level", "Its level (255 or more: every page).", "255");
    const auto groupsOption =
        option("groups", "The groups it manages, separated by ','.", "北区,南区");
    const auto terminalsOption = option("terminals", "How many terminals the list holds.", "6");
    const auto resetOption =
        option("reset-list-after", "Reset the first full list after this many bytes.", "-1");
    const auto unaskedOption =
        option("unasked-after-login", "Bytes sent unasked after every login reply.", "0");
    options.process(app);

    const QHostAddress address(options.value(addressOption));
    if (!address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol) {
        print(QStringLiteral("only 127.0.0.0/8 addresses are accepted"));
        return 2;
    }
    SimulatedClusterServer server;
    server_account account;
    account.password = options.value(passwordOption);
    account.level = options.value(levelOption).toInt();
    account.groups = options.value(groupsOption);
    server.accounts.insert(options.value(userOption), account);
    const QStringList groups = account.groups.split(QLatin1Char(','));
    const int count = qBound(0, options.value(terminalsOption).toInt(), 1000);
    server.full_list = terminal_list_xml(demo_terminals(count, groups, false));
    server.changes_list = terminal_list_xml(demo_terminals(count, groups, true));
    if (const int keep = options.value(resetOption).toInt(); keep >= 0)
        server.faults[int32_t(cluster_command::full_list)] = {{reply_fault::kind::reset, 0, keep}};
    server.after_login =
        QByteArray(qBound(0, options.value(unaskedOption).toInt(), 512 * 1024 * 1024), 'x');
    if (!server.listen(address, quint16(options.value(portOption).toUInt()))) {
        print(QStringLiteral("cannot listen on %1:%2")
                  .arg(address.toString(), options.value(portOption)));
        return 1;
    }
    print(QStringLiteral("cluster server on %1:%2, user %3")
              .arg(address.toString())
              .arg(server.port())
              .arg(options.value(userOption)));
    qsizetype saved = 0;
    server.on_event = [&server, &saved](const QString& event) {
        print(event);
        while (saved < server.uploads.size())
            save_upload(server.uploads.at(saved++));
    };
    return app.exec();
}
