/*
 * Points the program folder override at a temporary folder while the object lives, and reads and
 * writes files there by relative path. Paths are put together by plain joining in file(), which
 * the other methods go through.
 */
#include "support/temp_program_folder.h"

#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempProgramFolder::TempProgramFolder() {
    program_folder::setOverride(m_dir.path());
}

TempProgramFolder::~TempProgramFolder() {
    program_folder::setOverride(QString());
}

QString TempProgramFolder::path() const {
    // The closing slash is what lets file() append a relative name directly.
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::file(const QString& relative) const {
    return path() + relative;
}

QString TempProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    // The path is returned even when the file could not be opened.
    return target;
}

QByteArray TempProgramFolder::read(const QString& relative) const {
    QFile in(file(relative));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void TempProgramFolder::installShippedControllerTable() const {
    // QFile::copy() doesn't overwrite, so a led.ctl written earlier stays in place.
    QFile::copy(QString::fromLocal8Bit(qgetenv("LED_PROGRAM_DIR")) + QStringLiteral("/led.ctl"),
                file(QStringLiteral("led.ctl")));
}

QString test_data(const QString& relative) {
    return QString::fromLocal8Bit(qgetenv("LED_TEST_DATA")) + QLatin1Char('/') + relative;
}
