#pragma once

// The scan parameter files installed beside the program (one per panel module, "*.zx" in
// the folder zx): their first 1536 bytes hold the controller's scan data with a check byte
// at 9 (the XOR of the other 1535 bytes) and an ANSI display name at 32 (64 bytes,
// NUL-terminated).  An optional order.ini in the same folder puts some of them first.

#include "platform/bounded_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace scan_parameter_files {

constexpr int data_size = 1536;
constexpr int check_offset = 9;
constexpr int name_offset = 32;
constexpr int name_size = 64;
// Sent in three blocks of 512 bytes.
constexpr int block_size = 512;
constexpr int block_count = data_size / block_size;
// The largest scan file copied whole (into an update set): its data is the first 1536 bytes,
// what follows is carried as it stands, within reason.
constexpr qint64 max_file_bytes = 1024 * 1024;
// order.ini names at most this many files: a damaged count must not keep start-up reading.
constexpr int max_ordered_files = 999;

// True when `data` holds at least 1536 bytes whose check byte matches.
bool is_valid(QByteArrayView data);
// The display name of a valid file's data.
QString display_name(QByteArrayView data);

struct listing {
    QStringList file_names;    // names inside the folder, extension included
    QStringList display_names; // at the same indexes
};

// The valid files of `folder` that match `mask`: first those order.ini names, in its order,
// then the rest by file name.  Unreadable, short or damaged files are left out; an order.ini
// that cannot be read orders none (its caller tells it, see order_file).
listing list(const QString& folder, const QString& mask);

// The order.ini of `folder` as list() would take it: ok, missing, or there but not to be read
// (with the reason).
bounded_file::outcome order_file(const QString& folder);

// The installed file a card's scan name (a display name) stands for: the listed file of that
// display name, else the file named after it with ".zx".  The name comes from a project or a
// controller's reply and can only ever name a file inside the folder: nullopt for a name that
// is not a plain file name (empty, or holding a '/', a '\' or a NUL).
std::optional<QString> path_for_name(const QString& folder, const QString& scanName);

// A listed file read again to be sent: it may have changed since it was listed.
struct file_for_sending {
    enum class status { ok, unreadable, invalid };
    status state = status::unreadable;
    QByteArray data; // the first 1536 bytes when ok
    QString reason;  // why a file that is there could not be read, when unreadable
};
file_for_sending read_for_sending(const QString& path);

// Scan block i (0..2): 55 AA 90 09 01 0i 02 00, bytes 512·i .. 512·i + 511 of the file's
// data, their XOR: 521 bytes.
QByteArray block_frame(int index, const QByteArray& data);

} // namespace scan_parameter_files
