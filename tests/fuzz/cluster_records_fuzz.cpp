// Bytes from a cluster server, taken as the client takes them: a login reply, then a run of
// file headers each followed by the file it announces.  Every field read must stay inside
// the bytes, and a name from the server must never lead out of the temporary folder.
#include "cluster/protocol/cluster_login.h"
#include "cluster/protocol/cluster_records.h"
#include "cluster/protocol/server_file_name.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView received(reinterpret_cast<const char*>(data), qsizetype(size));
    if (received.size() >= cluster_record::login_reply_size) {
        const auto reply = login_reply::parse(received.first(cluster_record::login_reply_size));
        if (!reply)
            __builtin_trap();
        login_status_line(reply->status);
        (void)reply->terminal_groups.split(QLatin1Char(','));
    }
    const QString folder = QStringLiteral("/program/tmp/");
    QByteArrayView rest = received;
    while (rest.size() >= cluster_record::file_header_size) {
        const auto header = file_header::parse(rest.first(cluster_record::file_header_size));
        if (!header || header->bytes.size() != cluster_record::file_header_size)
            __builtin_trap();
        rest = rest.sliced(cluster_record::file_header_size);
        if (const auto path = server_file_name::inside(folder, header->name)) {
            const QString inside = path->mid(folder.size());
            if (!path->startsWith(folder) || inside.isEmpty() ||
                inside.contains(QLatin1Char('/')) || inside == QLatin1String(".."))
                __builtin_trap();
        }
        if (header->size <= 0 || header->size > rest.size())
            break;
        rest = rest.sliced(header->size);
    }
    cluster_time::fromText(QString::fromLatin1(received));
    return 0;
}
