#pragma once

#include <QString>
#include <QtGlobal>

// What reading or writing a project tells the user of what it refused, through the language
// file.  Names of attributes and regions, paths and values are the file's and stand as they
// are.
namespace project_messages {

// The lines of one refusal while reading.
QString valueOutOfRange(const QString& attribute, qint64 value);
QString textTooLong(const QString& attribute, qint64 length, int longest);
QString programLimitTaken(qint64 value, int most);
QString pathTooLong(qint64 length, int longest);
QString regionNotShown(const QString& region);
QString moreNotListed();

// Why a project was not read at all.
QString attributeMissing(const QString& attribute);
QString attributeInvalid(const QString& attribute, const QString& value);
QString regionWithoutAttributes(const QString& region);

// The summary of a project read with refusals: its first line, a line per kind counted,
// and where the refusals are listed.
QString notReadWhole(const QString& path);
QString programsLeftOut(int count);
QString regionsLeftOut(int count);
QString filesLeftOut(int count);
QString valuesNotTaken(int count);
QString seeTheLog();

// Why a project was not written.
QString unwritableCharacters();

} // namespace project_messages
