#pragma once

// The two files every submission uploads: comlist.xml (what to do) and dtulist.txt (to
// which terminals).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace submission_files {

inline const QString comlist_name = QStringLiteral("comlist.xml");
inline const QString dtulist_name = QStringLiteral("dtulist.txt");

// One `com` entry: its ComType, then its own attributes in order.
struct com_entry {
    QString type;
    QList<QPair<QString, QString>> attributes;
};

// The packed program at `position` (from 1), uploaded as prg<position>.prz.
com_entry program(int position);
// Moves the terminals into `group`.
com_entry group_change(const QString& group);
// Clears the terminals' pending content.
com_entry clear();

// The document: declaration (version 1.0, UTF-8), Update with Version 1.0.0, ComList with
// the entries.
QByteArray comlist(const QList<com_entry>& entries);
// The ids joined by "," and CR LF; nothing at all when there are none.
QByteArray dtulist(const QStringList& ids);

// Replaces the file; false when it could not be written.
bool write(const QString& path, const QByteArray& bytes);

} // namespace submission_files
