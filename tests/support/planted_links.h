#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <string>

// Links planted where the program writes, leading to a folder of their own outside it: after
// the program has written, nothing out there may have changed.
class PlantedLinks {
public:
    // A link at `where` to a file outside that holds bytes of its own.
    void toFile(const QString& where);
    // A link at `where` to a file outside that does not exist (writing through it would make it).
    void toNothing(const QString& where);
    // A second name at `where` of a file outside that holds bytes of its own (a hard link).
    void sharingFile(const QString& where);
    // A link at `where` to an empty folder outside.
    void toFolder(const QString& where);

    // What changed outside, one line each; empty when nothing did.
    std::string changesOutside() const;

private:
    struct target {
        QString path;
        enum class kind { file, nothing, folder } what;
    };
    QString plant(const QString& where, const QString& name);

    QTemporaryDir m_outside;
    QList<target> m_targets;
};

// True when `path` is a file of its own, not a link.
bool is_plain_file(const QString& path);
// True when `path` is a folder of its own, not a link.
bool is_plain_folder(const QString& path);
