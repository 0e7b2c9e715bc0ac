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

} // namespace translation
