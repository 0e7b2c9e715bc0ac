#include "platform/translation.h"

#include "platform/ini_file.h"

namespace {
const IniFile* g_language = nullptr;
}

namespace translation {

const IniFile* languageFile() {
    return g_language;
}

void setLanguageFile(const IniFile* file) {
    g_language = file;
}

QString text(const QString& section, const QString& key, const QString& english,
             const QString& chinese) {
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
