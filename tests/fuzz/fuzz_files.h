#pragma once

// Readers that take a path are given the input as files in a folder of the run's own, made
// once and emptied before each input.  An input that stands for several files holds them
// one after the other, each after the first opened by a marker line ("\n#file\n").

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

namespace fuzz_files {

// The run's folder, empty, ending in '/'.
inline QString fresh_folder() {
    static QTemporaryDir dir;
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    return dir.path() + QLatin1Char('/');
}

// Writes `bytes` to `folder` + `relative`, making the subfolders; returns the path.
inline QString write(const QString& folder, const QString& relative, QByteArrayView bytes) {
    const QString path = folder + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), bytes.size());
    return path;
}

inline QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files an input stands for, at most `most` (the last one keeps every marker after it).
inline QList<QByteArray> split(QByteArrayView input, qsizetype most) {
    static constexpr QByteArrayView marker("\n#file\n");
    QList<QByteArray> files;
    while (files.size() + 1 < most) {
        const qsizetype at = input.indexOf(marker);
        if (at < 0)
            break;
        files << input.first(at).toByteArray();
        input = input.sliced(at + marker.size());
    }
    files << input.toByteArray();
    return files;
}

} // namespace fuzz_files
