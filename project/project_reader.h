#pragma once

// The project file (*.led) reader.  It empties the document, then replays the file through
// the operations the user's commands use (add a program, add a region, add a media item),
// writing each element's attributes into the record the operation has just made current,
// and tells an observer each step so that the windows can follow.  Values are checked: a
// missing required attribute or a value outside its form stops the read; a value outside
// what the document can hold (sizes, colour modes, palette indexes, texts longer than their
// attributes take, more programs, regions or items than the limits) is refused before any
// window sees it, with a log line, and makes a read with refusals: the project keeps no path
// and the user is told once.  Whatever stops a read leaves an empty project without a path,
// so the file is never saved over.

#include "model/records.h"
#include "model/screen_limits.h"
#include "project/project_load_result.h"

#include <QByteArray>
#include <QString>

class QXmlStreamReader;
class project_load_observer;
class read_refusals;

// The most programs a project may allow per screen.
constexpr int max_programs_per_screen = 255;

// The largest project file read: beyond what a screen of every program, region and item the
// model holds, each text at its longest, takes; a larger file is refused before it is read.
constexpr qint64 max_project_file_bytes = 128 * 1024 * 1024;

// Opens the project file at `path` into the current screen.  Messages go to the installed
// log sink; `observer` may be null.
project_load_result OpenProjectFile(const QString& path, project_load_observer* observer);

// The same for the file's bytes; `path` becomes the project's path when the read succeeds
// without leaving anything out.
project_load_result open_project_bytes(const QByteArray& bytes, const QString& path,
                                       project_load_observer* observer);

// Reads the children of the root element the reader stands on, into `screen`, counting in
// `refusals` what was left out.  Throws project_read_error; leaves XML errors in the reader.
void load_screens_from_xml(QXmlStreamReader& xml, screen_struct& screen,
                           project_load_observer* observer, read_refusals& refusals);
