/*
 * Turns the numbered sections of lang/language.ini into the languages whose files pass a check,
 * and finds a saved choice among them by its caption. The text "null" marks both a missing name in
 * the list and the absence of a saved choice. Nothing is kept between calls, so looking up the
 * locale of a saved name goes through the list again.
 */
#include "platform/language_list.h"

#include "platform/ini_file.h"
#include "platform/interface_language.h"
#include "platform/program_folder.h"

namespace {
const QString null_text = QStringLiteral("null");
constexpr int max_languages = 999;
} // namespace

namespace language_list {

QList<language_entry> read(QList<bounded_file::outcome>* refused) {
    // Looked at before it is read: what cannot be read is the caller's to tell.
    const auto readable = [refused](const QString& path) {
        const bounded_file::outcome file = bounded_file::check(path, IniFile::max_file_bytes);
        if (refused && !file.ok() && !file.missing())
            refused->append(file);
        return file.ok();
    };
    const QString listPath = program_folder::file(QStringLiteral("lang/language.ini"));
    if (!readable(listPath))
        return {};
    const IniFile list(listPath);
    // A damaged count must not keep start-up reading for ever.
    const int count = qMin(
        list.readInteger(QStringLiteral("language"), QStringLiteral("counts"), 0), max_languages);
    QList<language_entry> languages;
    // Sections count from 1; a count of zero or less gives no languages.
    for (int i = 1; i <= count; ++i) {
        const QString section = QString::number(i);
        language_entry entry;
        entry.name = list.readString(section, QStringLiteral("name"), null_text);
        entry.path = program_folder::file(QStringLiteral("lang/")) +
                     list.readString(section, QStringLiteral("file"), null_text);
        entry.locale = list.readString(section, QStringLiteral("locale"), QString());
        // A skipped section leaves no gap: if section 2 fails, section 3 gets index 1, so an index
        // is not a section number.
        if (entry.name != null_text && readable(entry.path))
            languages.append(entry);
    }
    return languages;
}

QString withoutHotkeys(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return plain;
}

int indexOf(const QList<language_entry>& languages, const QString& savedName) {
    const QString wanted = withoutHotkeys(savedName);
    if (wanted == null_text)
        return -1;
    for (int i = 0; i < languages.size(); ++i) {
        // With duplicate captions the first wins; "&English" and "En&glish" count as duplicates.
        if (withoutHotkeys(languages[i].name) == wanted)
            return i;
    }
    return -1;
}

QLocale savedLocale(const QString& savedName) {
    // No language saved: the list need not be read.
    if (withoutHotkeys(savedName) == null_text)
        return interface_language::locale_of(false, QString());
    // Called without a `refused` list, so files that cannot be read are dropped silently here.
    const QList<language_entry> languages = read();
    const int index = indexOf(languages, savedName);
    return index < 0 ? interface_language::locale_of(false, QString())
                     : interface_language::locale_of(true, languages[index].locale);
}

} // namespace language_list
