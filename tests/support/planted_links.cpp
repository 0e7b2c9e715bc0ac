/*
 * Each planting call sets up a target in the temporary folder the object owns, makes the given
 * path lead to it, and records the target with its kind. Once the code under test has run,
 * changesOutside() goes through those records and compares each target with the state it was left
 * in. The count of targets already recorded goes into each new name, so every planting of one
 * object gets a target of its own.
 */
#include "support/planted_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// The bytes come from the file's name alone, so the later check works them out again from the path
// and nothing has to be stored: a path ending in "file0" gives "file0 stays as it is".
QByteArray own_bytes(const QString& path) {
    return QFileInfo(path).fileName().toUtf8() + " stays as it is";
}

// A file that can't be opened reads as empty. own_bytes() is never empty, so a target that was
// deleted is also reported as written.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString PlantedLinks::plant(const QString& where, const QString& name) {
    const QString target = m_outside.path() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(where).absolutePath());
    // QFile::link() doesn't replace an existing name, so whatever file or link stands there goes
    // first. Removing a link leaves its target alone.
    QFile::remove(where);
    QFile::link(target, where);
    return target;
}

void PlantedLinks::toFile(const QString& where) {
    const QString path = plant(where, QStringLiteral("file%1").arg(m_targets.size()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(own_bytes(path));
    m_targets << target{path, target::kind::file};
}

void PlantedLinks::sharingFile(const QString& where) {
    const QString path = m_outside.path() + QStringLiteral("/shared%1").arg(m_targets.size());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(own_bytes(path));
    // Unlike a symbolic link, a hard link needs a file that already exists, so the target is made
    // before the second name.
    file.close();
    QDir().mkpath(QFileInfo(where).absolutePath());
    QFile::remove(where);
    ::link(QFile::encodeName(path).constData(), QFile::encodeName(where).constData());
    m_targets << target{path, target::kind::file};
}

void PlantedLinks::toNothing(const QString& where) {
    const QString path = plant(where, QStringLiteral("nothing%1").arg(m_targets.size()));
    m_targets << target{path, target::kind::nothing};
}

void PlantedLinks::toFolder(const QString& where) {
    const QString path = plant(where, QStringLiteral("folder%1").arg(m_targets.size()));
    QDir().mkpath(path);
    m_targets << target{path, target::kind::folder};
}

std::string PlantedLinks::changesOutside() const {
    QStringList changes;
    for (const target& t : m_targets) {
        switch (t.what) {
        case target::kind::file:
            if (read_all(t.path) != own_bytes(t.path))
                changes << t.path + QStringLiteral(" was written");
            break;
        case target::kind::nothing:
            if (QFileInfo::exists(t.path))
                changes << t.path + QStringLiteral(" was made");
            break;
        case target::kind::folder:
            if (!QDir(t.path).isEmpty())
                changes << t.path + QStringLiteral(" holds ") +
                               QDir(t.path)
                                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                   .join(QLatin1Char(' '));
            break;
        }
    }
    return changes.join(QLatin1Char('\n')).toStdString();
}

bool is_plain_file(const QString& path) {
    const QFileInfo info(path);
    // isFile() follows links, so a link to a file would pass without the first test. A hard link
    // does pass: it is an ordinary name of the file.
    return !info.isSymLink() && info.isFile();
}

bool is_plain_folder(const QString& path) {
    const QFileInfo info(path);
    return !info.isSymLink() && info.isDir();
}
