#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Files that are not what their names promise, for the readers' tests: each is put at a path
// the reader is then given, and each must be refused at once, with a reason, without the
// reader waiting on it or filling memory with it.
struct HostileFile {
    const char* what;
    // Puts the file at `path` (its folder exists); false when it could not be made.
    std::function<bool(const QString& path)> make;
    // What the refusal's reason says.
    QString reason;
};

// A pipe nobody writes to, links to /dev/zero and /dev/urandom, a sparse file one byte past
// `bound`, and a file its permissions forbid to read (read under FilePermissionsHeld).
QList<HostileFile> hostile_files(qint64 bound);

// Removes what a HostileFile left at `path` (a file without permissions included).
void remove_hostile_file(const QString& path);

// For its lifetime the calling thread has no power to read past a file's permissions: a test
// run as root reads a file made unreadable by its mode as unreadable, as any user would.
class FilePermissionsHeld {
public:
    FilePermissionsHeld();
    ~FilePermissionsHeld();
    FilePermissionsHeld(const FilePermissionsHeld&) = delete;
    FilePermissionsHeld& operator=(const FilePermissionsHeld&) = delete;

private:
    bool m_dropped = false;
    quint32 m_effective = 0;
};

// Ends the test program with a message when the scope is not left within `seconds`: a reader
// that waits on a pipe or reads a device without end would otherwise hold the run until its
// time runs out, or fill the machine's memory.
class ReturnsWithin {
public:
    ReturnsWithin(int seconds, QString what);
    ~ReturnsWithin();
    ReturnsWithin(const ReturnsWithin&) = delete;
    ReturnsWithin& operator=(const ReturnsWithin&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_left;
    bool m_done = false;
    std::thread m_watch;
};
