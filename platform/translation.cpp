#include "platform/translation.h"

#include "platform/ini_file.h"

#include <QReadWriteLock>

namespace {
const IniFile* g_language = nullptr;
// Lines are looked up from the threads that decode pictures ahead (why a file cannot be
// read) while the windows may close the file and open another: a file is not let go while a
// lookup reads it.
QReadWriteLock g_languageLock(QReadWriteLock::Recursive);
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
    const QReadLocker lock(&g_languageLock);
    if (!g_language)
        return chinese;
    return g_language->readString(section, key, english);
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
