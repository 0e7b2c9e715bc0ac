#include "platform/translation.h"

#include "platform/ini_file.h"

#include <QCoreApplication>
#include <QReadWriteLock>
#include <QThread>

namespace {
const IniFile* g_language = nullptr;
// Lines are looked up from the threads that decode pictures ahead (why a file cannot be
// read) while the windows may close the file and open another: a file is not let go while
// such a lookup reads it.  The windows' own thread, the only one that changes the file, reads
// without it: a lookup there may show a box (a value too long), whose event loop must not
// hold the file against a change of language.
QReadWriteLock g_languageLock(QReadWriteLock::Recursive);

bool onWindowsThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

QString lookUp(const QString& section, const QString& key, const QString& english,
               const QString& chinese) {
    if (!g_language)
        return chinese;
    return g_language->readString(section, key, english);
}
} // namespace

namespace translation {

const IniFile* languageFile() {
    return g_language;
}

void setLanguageFile(const IniFile* file) {
    const QWriteLocker lock(&g_languageLock);
    g_language = file;
}

QString text(const QString& section, const QString& key, const QString& english,
             const QString& chinese) {
    if (onWindowsThread())
        return lookUp(section, key, english, chinese);
    const QReadLocker lock(&g_languageLock);
    return lookUp(section, key, english, chinese);
}

QString spacedKey(const QString& key) {
    QString spaced;
    for (int i = 0; i < key.size(); ++i) {
        if (i > 0 && key[i - 1].isLower() && key[i].isUpper())
            spaced += QLatin1Char(' ');
        spaced += key[i];
    }
    return spaced;
}

} // namespace translation
