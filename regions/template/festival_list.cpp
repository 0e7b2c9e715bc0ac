#include "regions/template/festival_list.h"

#include "model/tables.h"

const QString festival_field_separator = QStringLiteral("|?|");

QStringList festival_fields(const QString& line) {
    QString broken = line;
    broken.replace(festival_field_separator, QStringLiteral("\n"));
    return glyph_lines(broken);
}

QString festival_greeting(const QString& festivalList, int selected, bool& found) {
    found = false;
    const QStringList lines = glyph_lines(festivalList);
    if (lines.isEmpty())
        return QString();
    const QString& line = lines.at(selected >= 0 && selected < lines.size() ? selected : 0);
    const QStringList fields = festival_fields(line);
    if (fields.size() < 3)
        return QString();
    found = true;
    return fields.at(2);
}
