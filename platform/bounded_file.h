#pragma once

// Reading any file the program is given: a project, a document, a picture, a settings or
// language file, a firmware image, what the compiler left in tmp/.  Whoever named the file
// may have put something else there than a file: a pipe, whose open waits for a writer that
// never comes, a link to a device that never ends, a sparse file of gigabytes.  So every file
// is opened without waiting, taken only when it is a regular file once open, and read up to
// a bound its kind fixes before reading, whatever size the file reports (a device reports 0,
// a file of the kernel's its page).  What is refused says why, and names the file.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QFile;

namespace bounded_file {

// Why a file was not taken.
enum class failure {
    none,
    system,      // the system refused the open or the read
    not_regular, // a pipe, a device, a folder, a socket
    too_large,   // more bytes than its kind may have
};

// How a file was taken: ok(), or why it was not.
struct outcome {
    QString path;
    failure failed = failure::none;
    // Empty when the file was taken; else why not, as the user is told it: the system's text
    // for an open or a read that failed, or that the file is not a regular file, or that it
    // is larger than its kind may be.
    QString reason;
    // The system's error number when the system refused the open or the read, else 0.
    int error = 0;

    bool ok() const { return failed == failure::none; }
    // There is no such file (and no link of that name to one).
    bool missing() const;
    // What the user is told: the file and the reason.  Empty when the file was taken.
    QString message() const;
    // The same for a file that is there but was not taken; empty when it was, or is missing.
    QString refusal() const { return missing() ? QString() : message(); }
};

struct contents : outcome {
    QByteArray bytes; // empty unless ok()
};

// The whole file, refused when it holds more than `bound` bytes.
contents read(const QString& path, qint64 bound);

// The first `count` bytes at most, for readers to whom nothing after them matters; a longer
// file is not refused.
contents read_start(const QString& path, qint64 count);

// Appends the whole file to `into`, refused when it holds more than `bound` bytes; `into` is
// left as it was when the file is refused.
outcome append(const QString& path, qint64 bound, QByteArray& into);

// Opens the file for reading in pieces (an upload): refused unless it is a regular file of at
// most `bound` bytes when opened.  The reader must still stop at the size it found.
outcome open(QFile& file, const QString& path, qint64 bound);

// Whether `path` leads to a regular file, found by opening it as above, for a library that
// opens the file itself (the terminal database).
outcome check_regular(const QString& path);

// Whether read(path, bound) would take the file as it stands, found without reading it: for
// a file that is only named now and read later (an item added to a region).
outcome check(const QString& path, qint64 bound);

// The reasons, as outcome::reason holds them.
QString not_regular_reason();
QString too_large_reason(qint64 bound);

// What the user is told of a file that is not there where only a file that is can stand
// (an item a program shows): the file, and that it does not exist.
QString missing_message(const QString& path);

// What the user is told of a file a reader refused without saying why.
QString unreadable_message(const QString& path);

} // namespace bounded_file
