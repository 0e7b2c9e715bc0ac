/*
 * Lists the valid scan files of a folder, finds the one a scan name stands for and cuts file data
 * into frames. list reads the start of each matching file, drops the invalid ones, then lets
 * take_ordered move the entries named by order.ini to the front. path_for_name searches such a
 * listing, so each lookup reads the folder again. read_for_sending checks a file once more before
 * its data goes to block_frame.
 */
#include "link/protocol/scan_parameter_files.h"

#include "link/protocol/controller_frame.h"
#include "platform/bounded_file.h"
#include "platform/byte_fields.h"
#include "platform/ini_file.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>

namespace scan_parameter_files {

namespace {

QByteArray leading_bytes(const QString& path) {
    return bounded_file::read_start(path, data_size).bytes;
}

qsizetype index_ignoring_case(const QStringList& names, const QString& name) {
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Moves the entries order.ini names to `out`, in its order; each name is taken once.
void take_ordered(const QString& folder, listing& working, listing& out) {
    const bounded_file::outcome orderFile = order_file(folder);
    if (!orderFile.ok())
        return;
    const IniFile order(orderFile.path);
    const int counts = qMin(order.readInteger(QStringLiteral("Order"), QStringLiteral("counts"), 0),
                            max_ordered_files);
    // Keys run from 0 to counts - 1. A count of zero or less orders nothing, and the loop ends
    // early once no file is left to place.
    for (int i = 0; i < counts && !working.file_names.isEmpty(); ++i) {
        const QString name = order.readString(QStringLiteral("Order"), QString::number(i));
        if (name.isEmpty())
            continue;
        const qsizetype at = index_ignoring_case(working.file_names, name);
        // The name belongs to no valid file, or an earlier key has already taken it.
        if (at < 0)
            continue;
        // Both lists give up the same index, which keeps each file name paired with its display
        // name.
        out.file_names << working.file_names.takeAt(at);
        out.display_names << working.display_names.takeAt(at);
    }
}

} // namespace

bounded_file::outcome order_file(const QString& folder) {
    return bounded_file::check(QDir(folder).filePath(QStringLiteral("order.ini")),
                               IniFile::max_file_bytes);
}

// The check byte equals the XOR of the other data bytes exactly when the XOR of all 1536 is 0.
bool is_valid(QByteArrayView data) {
    // The size test comes first because first() needs that many bytes to be there.
    return data.size() >= data_size && byte_fields::xor_of(data.first(data_size)) == 0;
}

// Needs at least 96 bytes, as sliced() does not shorten the range; list calls it only after
// is_valid.
QString display_name(QByteArrayView data) {
    QByteArrayView name = data.sliced(name_offset, name_size);
    const qsizetype end = name.indexOf('\0');
    if (end >= 0)
        name = name.first(end);
    return text_codec::fromAnsi(name.toByteArray());
}

std::optional<QString> path_for_name(const QString& folder, const QString& scanName) {
    const listing listed = list(folder, QStringLiteral("*.zx"));
    // The match is exact, case included. When two files share a display name, the earlier one in
    // the listing wins, so order.ini can decide it.
    const qsizetype at = listed.display_names.indexOf(scanName);
    if (at >= 0)
        return QDir(folder).filePath(listed.file_names[at]);
    // Tested only after the search: a listed file may have a slash in its display name, since its
    // path is made from the file name. Here scanName itself becomes part of the path.
    if (scanName.isEmpty() || scanName.contains(QLatin1Char('/')) ||
        scanName.contains(QLatin1Char('\\')) || scanName.contains(QChar::Null))
        return std::nullopt;
    return QDir(folder).filePath(scanName + QStringLiteral(".zx"));
}

file_for_sending read_for_sending(const QString& path) {
    bounded_file::contents file = bounded_file::read_start(path, data_size);
    // An empty reason marks a file that is missing, as opposed to one that is there but cannot be
    // read.
    if (!file.ok())
        return {file_for_sending::status::unreadable, {}, file.missing() ? QString() : file.reason};
    file_for_sending out;
    out.data = std::move(file.bytes);
    out.state =
        is_valid(out.data) ? file_for_sending::status::ok : file_for_sending::status::invalid;
    // Bytes that failed the check are not handed on.
    if (out.state != file_for_sending::status::ok)
        out.data.clear();
    return out;
}

QByteArray block_frame(int index, const QByteArray& data) {
    // index must be 0..2; for 2 the parameter is param_scan_block + 2 and the data bytes
    // 1024..1535.
    return controller_frame::build(controller_command::configure, controller_command::configure_sub,
                                   uint16_t(controller_command::param_scan_block + index),
                                   data.mid(block_size * index, block_size));
}

listing list(const QString& folder, const QString& mask) {
    listing working;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QByteArray data = leading_bytes(dir.filePath(name));
        if (!is_valid(data))
            continue;
        working.file_names << name;
        working.display_names << display_name(data);
    }
    listing out;
    take_ordered(folder, working, out);
    // What take_ordered left behind is still in the name order of entryList.
    out.file_names << working.file_names;
    out.display_names << working.display_names;
    return out;
}

} // namespace scan_parameter_files
