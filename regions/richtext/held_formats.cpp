/*
 * Stores in a format, as one text property, the values a hold changed, and undoes the hold from
 * that record. remember() first undoes any earlier hold on the given format, then compares the
 * result with the held one. giveBack() walks the stored triples and drops the record, so a second
 * call does nothing.
 */
#include "regions/richtext/held_formats.h"

#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QVariant>

#include <algorithm>

namespace held_formats {

namespace {

// (property, as given, as held) for each value changed, absent ones invalid.
QVariantList decoded(const QString& text) {
    bool whole = false;
    const QVariantList changes = decodedValues(text, &whole);
    // A record cut short or not in triples counts as empty, so giveBack() restores nothing from
    // it.
    return whole && changes.size() % 3 == 0 ? changes : QVariantList();
}

} // namespace

void remember(QTextFormat& held, const QTextFormat& given) {
    const QTextFormat file = saved(given);
    // A record copied from an earlier hold would otherwise stay when nothing differs any more.
    held.clearProperty(given_values);
    QList<int> ids = file.properties().keys();
    ids.append(held.properties().keys());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QVariantList changes;
    for (const int id : ids) {
        if (id == given_values || file.property(id) == held.property(id))
            continue;
        changes << id << file.property(id) << held.property(id);
    }
    if (!changes.isEmpty())
        held.setProperty(given_values, encodedValues(changes));
}

void giveBack(QTextFormat& format) {
    if (!format.hasProperty(given_values))
        return;
    const QVariantList changes = decoded(format.stringProperty(given_values));
    format.clearProperty(given_values);
    for (qsizetype i = 0; i + 2 < changes.size(); i += 3) {
        const int id = changes[i].toInt();
        // With 900 given and 400 held, a format still at 400 returns to 900; one now at 300 stays.
        if (id == given_values || format.property(id) != changes[i + 2])
            continue; // set by the user since it was held
        if (changes[i + 1].isValid())
            format.setProperty(id, changes[i + 1]);
        else
            format.clearProperty(id);
    }
}

QString encodedValues(const QVariantList& values) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << values;
    // Base64 is plain ASCII, so Latin-1 carries it both ways without loss.
    return QString::fromLatin1(bytes.toBase64());
}

QVariantList decodedValues(const QString& text, bool* whole) {
    QVariantList values;
    QDataStream in(QByteArray::fromBase64(text.toLatin1()));
    in >> values;
    if (whole)
        *whole = in.status() == QDataStream::Ok;
    return values;
}

} // namespace held_formats
