#pragma once

// Writes an update set onto a disk so that a controller never finds a half-new set that
// looks complete.  Every file goes to a temporary name first and is flushed to the device;
// then the old line file (update.txt, the last file of the set) is removed, the new files
// are renamed into place, and the line file comes last, also through a temporary name.
// A failure removes the temporary files: the folder then holds either the old set whole,
// or files without a line file, which the controller does not take.  Other files in the
// folder stay.  A link found in the place of the folder or of a file is replaced, never
// written through.

#include "link/protocol/update_set.h"

#include <QList>
#include <QString>

class UpdateSetWriter {
public:
    // `folder`: the set's folder, made with its parents when missing.
    explicit UpdateSetWriter(QString folder);

    // The set's files, the line file last.  True once everything is on the device.
    bool write(const QList<update_set_file>& files);
    // Why write failed.
    QString errorString() const { return m_error; }

    // The temporary name a file is written under first.
    static QString temporaryName(const QString& name);

private:
    bool writeTemporary(const update_set_file& file);
    bool moveIntoPlace(const QString& name);
    bool removeOldLineFile(const QString& lineFile);
    bool syncFolder();
    void removeTemporaries();
    bool fail(const QString& path, const QString& why);

    QString m_folder;
    QStringList m_temporaries;
    QString m_error;
};
