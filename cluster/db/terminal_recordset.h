#pragma once

// The terminal list the cluster server sends: a recordset in its XML persistence form, a
// schema section that declares the fields, then one z:row element per terminal with one
// attribute per field (a missing attribute is NULL).  Anything else is refused whole.

#include "cluster/db/terminal_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct terminal_recordset {
    bool ok = false;
    QString error; // why the file was refused
    QList<terminal_record> terminals;

    // The largest list file read, as large as the server may send one.
    static constexpr qint64 max_file_bytes = 64 * 1024 * 1024;

    static terminal_recordset read(const QByteArray& xml);
    static terminal_recordset readFile(const QString& path);
};
