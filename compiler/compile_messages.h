#pragma once

#include <QString>
#include <QtGlobal>

// What a compile tells the user when it stops, through the language file.  A program's line
// carries a reason; a region's line names the region and carries the reason of its item.
// Names and paths are the user's and the file system's, and stand as they are.
namespace compile_messages {

// The line of a program that was not compiled, for `reason`.
QString programFailed(const QString& programName, const QString& reason);
// The line of a compiled program that could not be packed, for `reason`.
QString programNotPacked(const QString& programName, const QString& reason);

// The reason of a region whose item refused it: the item's own words (`why`).
QString regionRefused(const QString& regionName, const QString& why);
// The reason of a region one of whose pages passes the controller's page buffer.
QString regionPageTooLarge(const QString& regionName, qint64 bufferBytes);
// The reason of a region that passes the controller's page buffer.
QString regionTooLarge(const QString& regionName);
// The reason of a subtitle region one of whose characters passes the controller's buffer.
QString regionCharactersTooLarge(const QString& regionName);

// The reasons of a program that cannot be compiled as it stands.
QString noScreenParameters();
QString tooManyRegions();
QString tooManyParts(int parts, int mostParts);
QString speechTooLong();

// The reasons of a part or program file that did not come out whole.
QString cannotCreate(const QString& path);
QString writeFailed(const QString& what);
QString lengthMismatch(const QString& path);
QString programFileDamaged(const QString& path);

} // namespace compile_messages
