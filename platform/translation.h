#pragma once

#include <QString>

class IniFile;

// The language file chosen by the user, kept open by the main window for every window.
// Every translated text is looked up by section, key and built-in English text; while no
// language file is open the built-in Chinese text stands.
namespace translation {

// The open language file, or nullptr while none has been chosen.
const IniFile* languageFile();
// Installs the open language file (not owned); nullptr closes it.
void setLanguageFile(const IniFile* file);

// With a language file: its text for (section, key), `english` when the key is missing.
// Without one: `chinese`.
QString text(const QString& section, const QString& key, const QString& english,
             const QString& chinese);

// The English text most caption keys stand for: the key with a blank wherever a lower-case
// letter is followed by a capital ("PlayFilePath" gives "Play File Path").
QString spacedKey(const QString& key);

} // namespace translation
