#pragma once

#include "platform/bounded_file.h"

#include <QList>
#include <QLocale>
#include <QString>

// The languages offered by lang/language.ini beside the program: section `language` key
// `counts`, then one section per language ("1" .. counts) with `name`, `file` and `locale`.
struct language_entry {
    QString name; // the menu caption, "&" markers included
    QString path; // the language file: the program's folder, "lang/", then `file`
    // The locale of Qt's own texts and of dates ("zh_CN"); empty when the list names none.
    QString locale;
};

namespace language_list {

// The usable languages in list order: a language without a name or whose file is missing is
// left out.  A missing list gives none.  A list or a language file that is there but cannot
// be read is left out as if missing, and added to `refused` (when given) with the reason.
QList<language_entry> read(QList<bounded_file::outcome>* refused = nullptr);
// A caption or saved name with every "&" hot-key marker removed.
QString withoutHotkeys(const QString& text);
// The index of the language whose caption matches `savedName` once both lose their "&"
// markers; -1 for "null" or a name the list does not offer.
int indexOf(const QList<language_entry>& languages, const QString& savedName);
// The locale of the interface for the language saved as `savedName`: Chinese when it names
// no usable language.
QLocale savedLocale(const QString& savedName);

} // namespace language_list
